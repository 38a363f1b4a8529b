#include "规则测试.h"

#include "framework/storage/PackagedResources.h"
#include "framework/core/Random.h"
#include "model/资源.h"

namespace gelhold {

void 规则测试::载入表(const std::filesystem::path& root) {
    资源::单例().object().destroy();
    Scene::current().endFrame();
    PackagedResources::setRoot(root);
    资源::单例().读取数据表();
}

void 规则测试::SetUp() {
    engineRandom().seed(20261222);
    载入表(GELHOLD_TEST_FIXTURES);
}

}  // namespace gelhold
