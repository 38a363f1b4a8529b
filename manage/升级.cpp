/*
 * Keeps one amount, 消耗精华, in step between the input box, the slider and the preview, and spends it
 * on confirmation. Each control's handler stores the amount and writes it to the other control.
 * 初始化 has to set the player and the slime first, since the page's setup reads both.
 */
#include "manage/升级.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "framework/panels/UI.h"
#include "framework/panels/界面工具.h"
#include "framework/scene/事件.h"
#include "framework/storage/XmlTable.h"
#include "framework/ui/InputField.h"
#include "framework/ui/Slider.h"
#include "manage/管理规则.h"
#include "manage/详情.h"
#include "model/史莱姆.h"
#include "model/存档.h"
#include "model/资源.h"

namespace gelhold {

void 升级::初始化(std::shared_ptr<史莱姆> slime, 详情& page) {
    wj = &资源::单例().玩家();
    s = std::move(slime);
    sq = page;
    初始化升级页面();
}

void 升级::start() {
    if (!s) UI::单例().隐藏面板(object().name());
}

void 升级::初始化升级页面() {
    消耗精华 = 0;
    // Comes before 初始化滑动条, which takes the slider's upper end from the 当前最大值 computed here.
    计算当前史莱姆升到满级所需经验();
    更新玩家拥有精华数量(wj->精华);
    初始化输入框();
    初始化滑动条();
}

void 升级::计算当前史莱姆升到满级所需经验() {
    当前史莱姆升到满级所需经验 = 升到满级所需经验(s->等级);
    // The smaller of what the player owns and what the slime can use. With 255 essence and a
    // larger need the maximum is 255 and the step 25; below 10 the step is 0.
    当前最大值 = std::min(wj->精华, 当前史莱姆升到满级所需经验);
    十分之一精华 = static_cast<int>(std::floor(static_cast<float>(当前最大值) * 0.1f));
}

void 升级::更新玩家拥有精华数量(int v) { 设文本(对象("剩余精华数量"), "", fmt::format("剩余史莱姆精华：{}", v)); }

// The values are set before the handlers are attached, so nothing fires
// while the page opens and the preview keeps the template's text.
void 升级::初始化输入框() {
    auto* box = 获取UI<InputField>("输入框");
    box->setText("0");
    // Without this, opening the page again would attach a second handler beside the first.
    box->onValueChanged.removeAllListeners();
    box->onValueChanged.addListener([this](const std::string& f) { 输入改变(f); });
}

void 升级::初始化滑动条() {
    auto* slider = 获取UI<Slider>("滑动框");
    slider->minValue = 0;
    slider->maxValue = static_cast<float>(当前最大值);
    slider->setValue(0);
    slider->onValueChanged.removeAllListeners();
    slider->onValueChanged.addListener([this](float f) { 滑动改变(f); });
}

void 升级::输入改变(const std::string& f) {
    // Text that is not a number counts as 0, and the box is rewritten to match.
    if (!parseNumber(f, 消耗精华)) {
        消耗精华 = 0;
        设输入框(0);
    }
    if (消耗精华 > 当前最大值) {
        消耗精华 = 当前最大值;
        设输入框(消耗精华);
    } else if (消耗精华 < 0) {
        消耗精华 = 0;
        设输入框(0);
    }
    // Moving the slider also refreshes the remaining essence through 滑动改变; this handler does not
    // write that text itself.
    获取UI<Slider>("滑动框")->setValue(static_cast<float>(消耗精华));
    更新升级提示();
}

void 升级::滑动改变(float f) {
    // The cast drops the fraction, so a slider at 12.9 spends 12.
    const int v = static_cast<int>(f);
    更新输入框(v);
    更新玩家拥有精华数量(wj->精华 - v);
    更新升级提示();
}

void 升级::更新输入框(int v) {
    消耗精华 = v;
    设输入框(v);
}

// The box tells its handler only when its text changes, so the box and the
// slider settle after one exchange.
void 升级::设输入框(int v) { 获取UI<InputField>("输入框")->setText(std::to_string(v)); }

void 升级::更新升级提示() {
    计算升级经验();
    std::string text = fmt::format("提供{}经验", 消耗精华);
    if (升级数量 > 0) text += fmt::format("　　等级+{}级", 升级数量);
    设文本(对象("消耗经验提示"), "", text);
}

void 升级::计算升级经验() {
    // The qualifier is needed because the member of the same name hides the free function.
    const 升级结果 r = gelhold::计算升级经验(s->等级, s->经验(), 消耗精华);
    剩余经验 = r.剩余经验;
    升级数量 = r.升级数量;
}

void 升级::点击(const std::string& 名称) {
    if (名称 == "减" || 名称 == "加") {
        const int step = 名称 == "减" ? -十分之一精华 : 十分之一精华;
        // With a maximum of 255 and a step of 25, plus at 240 stops at 255. The box's handler then
        // stores the amount.
        设输入框(std::clamp(消耗精华 + step, 0, 当前最大值));
    } else if (名称 == "0") {
        UI::单例().隐藏面板(object().name());
    } else if (名称 == "1") {
        确定();
    }
}

void 升级::确定() {
    // Confirming an untouched page has had no preview, so 剩余经验 may not belong to this slime yet;
    // without this call it would overwrite the slime's experience.
    计算升级经验();
    wj->精华 -= 消耗精华;
    s->等级 += 升级数量;
    s->经验(剩余经验);
    if (升级数量 > 0) s->更新基础属性();
    if (详情* page = sq.get()) page->初始化详情页面();
    存档::尝试存储();
    事件::单例().触发事件("属性");
    UI::单例().隐藏面板(object().name());
}

}  // namespace gelhold
