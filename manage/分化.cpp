/*
 * Sells a slime one of two permanent forms. 初始化 fills in the prices and enables the buttons the
 * player can afford, 点击 passes the form number on, and 分化为 checks again, pays, sets the form's
 * skill and tells the detail page and the listeners of "属性". 初始化 has to come before a purchase,
 * because 分化为 uses wj and s without a null check.
 */
#include "manage/分化.h"

#include <fmt/format.h>

#include "framework/panels/UI.h"
#include "framework/panels/界面工具.h"
#include "framework/scene/事件.h"
#include "framework/ui/Button.h"
#include "manage/管理规则.h"
#include "manage/详情.h"
#include "model/史莱姆.h"
#include "model/资源.h"

namespace gelhold {

namespace {
constexpr int kWarrior = 1;
constexpr int kMother = 2;
}  // namespace

void 分化::初始化(std::shared_ptr<史莱姆> slime, 详情& page) {
    wj = &资源::单例().玩家();
    s = std::move(slime);
    sq = page;
    设文本(对象("战士_消耗精华"), "", fmt::format("消耗史莱姆精华　　{}/{}", 分化价格(kWarrior), wj->精华));
    设文本(对象("母体_消耗精华"), "", fmt::format("消耗史莱姆精华　　{}/{}", 分化价格(kMother), wj->精华));
    // Exact change is enough: 100 essence enables the warrior button, 99 does not.
    if (auto* warrior = 获取UI<Button>("1")) warrior->interactable = wj->精华 >= 分化价格(kWarrior);
    if (auto* mother = 获取UI<Button>("2")) mother->interactable = wj->精华 >= 分化价格(kMother);
}

void 分化::start() {
    if (!s) UI::单例().隐藏面板(object().name());
}

void 分化::点击(const std::string& 名称) {
    if (名称 == "0")
        UI::单例().隐藏面板(object().name());
    else if (名称 == "1")
        分化为(kWarrior);
    else if (名称 == "2")
        分化为(kMother);
}

void 分化::分化为(int 形态) {
    // The buttons wait for the price; a slime takes one form only.
    if (wj->精华 < 分化价格(形态) || s->形态技能->索引 != 0) return;
    wj->精华 -= 分化价格(形态);
    // The guard above reads this skill's index, where 0 stands for a slime still without a form.
    s->形态技能 = 资源::单例().技能字典.at(0).at(形态);
    s->分化();
    if (详情* page = sq.get()) page->初始化详情页面();
    事件::单例().触发事件("属性");
    UI::单例().隐藏面板(object().name());
}

}  // namespace gelhold
