/*
 * Prepares the shared engine for a test with the fixture resources, the test components and
 * recorded toasts, and clears its panels and toast records away afterwards.
 */
#include "引擎夹具.h"

#include "framework/scene/Engine.h"
#include "framework/storage/PackagedResources.h"
#include "framework/panels/UI.h"
#include "framework/panels/提示.h"
#include "framework/ui/ComponentRegistry.h"

namespace gelhold {

void 引擎测试::SetUp() {
    PackagedResources::setRoot(GELHOLD_TEST_FIXTURES);
    ComponentRegistry::instance().add<测试面板>("测试面板");
    注册提示组件();
    提示::保留记录(true);
    UI::单例();
}

void 引擎测试::TearDown() {
    // The paths are copied first, because hiding a panel may change the dictionary that is being
    // walked.
    std::vector<std::string> shown;
    for (const auto& [path, panel] : UI::单例().面板字典) shown.push_back(path);
    for (const auto& path : shown) UI::单例().隐藏面板(path);
    帧(2);
    提示::取出记录();
}

void 引擎测试::帧(int n) {
    for (int i = 0; i < n; ++i) Engine::instance().frame(1.0f / 60, {}, nullptr);
}

}  // namespace gelhold
