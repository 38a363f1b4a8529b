#include "framework/panels/提示.h"

#include <algorithm>

#include "framework/core/Log.h"
#include "framework/core/Time.h"
#include "framework/scene/Engine.h"
#include "framework/panels/UI.h"
#include "framework/panels/加载资源.h"
#include "framework/ui/ComponentRegistry.h"
#include "framework/ui/LayoutGroup.h"
#include "framework/ui/Text.h"

namespace gelhold {

void 提示::awake() {
    面板基类::awake();
    设置提示接收者(this);
}

提示::~提示() { 设置提示接收者(nullptr); }

void 提示::初始化() { UI::单例().置于最上(object()); }

void 提示::提示日志(const std::string& str) {
    if (保留) 记录.push_back(str);
    // A bar asked for while the game closes would never be drawn.
    if (Engine::instance().closing()) {
        Log::write(str);
        return;
    }
    加载资源::单例().异步加载(*this, "UI/提示/提示条", [this, str](std::unique_ptr<SceneObject> copy) {
        SceneObject& bar = object().adoptChild(std::move(copy));
        bar.rect.localScale = {1, 1};
        if (auto* b = bar.getComponent<提示条>()) b->初始化(str);
        腾出位置();
    });
}

void 提示::腾出位置() {
    const auto* column = object().getComponent<LayoutGroup>();
    // Not laid out yet: nothing to measure against.
    if (column == nullptr || object().worldRect.h <= 0 || object().worldScale.y == 0) return;
    const float room = object().worldRect.h / object().worldScale.y - column->padTop - column->padBottom;
    std::vector<SceneObject*> bars;
    float used = -column->spacing;
    for (const auto& child : object().children()) {
        if (!child->activeSelf() || child->destroyed()) continue;
        bars.push_back(child.get());
        used += child->rect.sizeDelta.y + column->spacing;
    }
    // The newest always shows, even alone in a host too short for it.
    for (std::size_t oldest = 0; used > room && oldest + 1 < bars.size(); ++oldest) {
        used -= bars[oldest]->rect.sizeDelta.y + column->spacing;
        bars[oldest]->destroy();
    }
}

std::vector<std::string> 提示::取出记录() { return std::exchange(记录, {}); }

void 提示::保留记录(bool on) {
    保留 = on;
    if (!on) 记录.clear();
}

void 提示条::初始化(const std::string& str) {
    if (auto* label = 获取UI<Text>("提示文本")) label->text = str;
    倒计时 = 3;
    开始倒计时 = true;
}

void 提示条::update() {
    if (!开始倒计时) return;
    if (倒计时 >= 0) {
        倒计时 -= Time::deltaTime();
        // A window at rest wakes to take the bar away when its time is up.
        Engine::instance().wakeWithin(std::max(0.0f, 倒计时) + 0.001);
    } else {
        object().destroy();
    }
}

void 注册提示组件() {
    ComponentRegistry::instance().add<提示>("提示");
    ComponentRegistry::instance().add<提示条>("提示条");
}

}  // namespace gelhold
