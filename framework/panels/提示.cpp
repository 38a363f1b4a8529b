#include "framework/panels/提示.h"

#include "framework/core/Log.h"
#include "framework/core/Time.h"
#include "framework/scene/Engine.h"
#include "framework/panels/加载资源.h"
#include "framework/ui/Text.h"

namespace gelhold {

void 提示::awake() {
    面板基类::awake();
    设置提示接收者(this);
}

提示::~提示() { 设置提示接收者(nullptr); }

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
    });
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
    if (倒计时 >= 0)
        倒计时 -= Time::deltaTime();
    else
        object().destroy();
}

}  // namespace gelhold
