#include "explore/广告.h"

#include <fmt/format.h>

#include "framework/panels/界面工具.h"
#include "framework/panels/UI.h"
#include "framework/scene/事件.h"
#include "framework/ui/Button.h"
#include "model/存档.h"
#include "model/激励广告.h"
#include "model/资源.h"

namespace gelhold {

void 广告::start() {
    wj = &资源::单例().玩家();
    更新精华按钮();
    更新宝石按钮();
}

void 广告::点击(const std::string& 名称) {
    if (名称 == "0") UI::单例().隐藏面板(object().name());
    else if (名称 == "1") 资源::单例().gg->播放广告(激励广告::精华奖励);
    else if (名称 == "2") 资源::单例().gg->播放广告(激励广告::宝石奖励);
    存档::尝试存储();
    事件::单例().触发事件("属性");
}

namespace {
void 更新按钮(广告& panel, int kind, const char* label, const char* button) {
    const int n = panel.wj->广告观看次数(kind);
    设文本(panel.对象(label), "", fmt::format("看广告({}/5)", n));
    if (auto* b = panel.获取UI<Button>(button)) b->interactable = n > 0;
}
}  // namespace

void 广告::更新精华按钮() { 更新按钮(*this, 0, "精华次数", "1"); }
void 广告::更新宝石按钮() { 更新按钮(*this, 1, "宝石次数", "2"); }

void 广告::发放奖励(玩家& p, int v) {
    const int kind = v != 0 ? 1 : 0;
    // A reward after midnight finds no counter for the new day yet; asking
    // for it starts the day's count, which the reward then lowers.
    p.广告观看次数(kind);
    p.广告次数[kind][玩家::日期()] -= 1;
    if (kind == 1)
        p.宝石 += 10;
    else
        p.精华 += 10000;
    事件::单例().触发事件("属性");
}

void 广告::ggb(int v) {
    // A video asked for by an earlier copy of this panel may pay out before
    // this copy's start step has run.
    if (wj == nullptr) wj = &资源::单例().玩家();
    发放奖励(*wj, v);
    if (v != 0)
        更新宝石按钮();
    else
        更新精华按钮();
}

}  // namespace gelhold
