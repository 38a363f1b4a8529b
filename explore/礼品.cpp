/*
 * Redeems gift codes for the slot in use. A tap on "1" takes the text from the input field, and 兑换
 * looks it up in the gift table, records the claim in the slot, pays the reward and returns the
 * message to show. The slot is then saved, after a refusal too.
 */
#include "explore/礼品.h"

#include <functional>
#include <memory>
#include <stdexcept>

#include <fmt/format.h>

#include "framework/storage/Settings.h"
#include "framework/panels/UI.h"
#include "framework/scene/事件.h"
#include "framework/panels/提示.h"
#include "framework/ui/InputField.h"
#include "model/史莱姆.h"
#include "model/存档.h"
#include "model/资源.h"

namespace gelhold {

namespace {

struct 礼包 {
    std::string code;
    bool daily;
    std::function<void(玩家&)> reward;
    const char* granted;
    const char* refused;
};

// The two codes the settings choose: the daily one, then the newcomer's.
struct 设置礼包码 {
    std::string 每日;
    std::string 新手;
};
// The start check and the gift table both read the codes here, so they compare the same settings.
设置礼包码 设置的礼包码() {
    const Settings& s = Settings::instance();
    return {s.digits("礼包码一", 3), s.digits("礼包码二", 3)};
}

// Built anew for each redemption. 兑换 stops at the first entry that matches, so the order decides
// between equal codes.
std::vector<礼包> table() {
    const 设置礼包码 codes = 设置的礼包码();
    return {
        {"wpxk358", false, [](玩家& p) { p.队伍.push_back(std::make_shared<史莱姆>(7, 1)); }, "一只绿色史莱姆加入了队伍", "该礼包只能领取一次"},
        {"wpxk469", false, [](玩家& p) { p.队伍.push_back(std::make_shared<史莱姆>(9, 1)); }, "一只红色史莱姆加入了队伍", "该礼包只能领取一次"},
        {"wpxk570", true, [](玩家& p) { p.食物(p.食物() + 10000); }, "食物+10000", "今天已经领取过了每日礼包了"},
        {"wpxk681", true, [](玩家& p) { p.宝石 += 10; }, "宝石+10", "今天已经领取过了每日礼包了"},
        {"wpxk792", false, [](玩家& p) { p.精华 += 5000; }, "礼包领取成功,史莱姆精华+5000", "该礼包只能领取一次"},
        {"wpxk803", false, [](玩家& p) { p.宝石 += 50; }, "礼包领取成功,宝石+50", "该礼包只能领取一次"},
        {codes.每日, true, [](玩家& p) { p.宝石 += 5; }, "每日礼包领取成功,史莱姆宝石+5", "今天已经领取过了每日礼包了"},
        {codes.新手, false,
         [](玩家& p) {
             p.精华 += 500;
             事件::单例().触发事件("属性");
         },
         "新手礼包领取成功,史莱姆精华+500", "新手礼包只能领取一次"},
    };
}

}  // namespace

void 礼品::start() { wj = &资源::单例().玩家(); }

// With equal codes the daily entry would match first each time, and the newcomer's gift could
// never be claimed.
void 礼品::检查设置() {
    const 设置礼包码 codes = 设置的礼包码();
    if (codes.每日 == codes.新手)
        throw std::runtime_error(fmt::format("设置中 礼包码一 与 礼包码二 都是“{}”：两个礼包码应当不同", codes.每日));
}

void 礼品::点击(const std::string& 名称) {
    if (名称 == "0") UI::单例().隐藏面板(object().name());
    else if (名称 == "1") 领取礼包();
    事件::单例().触发事件("属性");
}

std::string 礼品::兑换(玩家& p, const std::string& code) {
    for (const 礼包& gift : table()) {
        // An entry without a code matches nothing, not even an empty input field.
        if (gift.code.empty() || gift.code != code) continue;
        if (gift.daily) {
            // A first claim creates an empty record, which equals no date and so passes. A second
            // claim on the same day finds that day's date and is refused; the next day's date
            // differs and passes again.
            std::string& last = p.每日礼包码[code];
            if (last == 玩家::日期()) return gift.refused;
            last = 玩家::日期();
        } else {
            if (p.一次性礼包码.contains(code)) return gift.refused;
            p.一次性礼包码.insert(code, true);
        }
        gift.reward(p);
        return gift.granted;
    }
    return "当前输入的礼包码不存在";
}

void 礼品::领取礼包() {
    InputField* field = 获取UI<InputField>("输入框");
    const std::string code = field ? field->text() : std::string();
    // Cleared before the code is judged, so a refused code must be typed again.
    if (field) field->setText("");
    const std::string message = 兑换(*wj, code);
    if (auto* host = UI::单例().获取面板<提示>("UI/提示/提示")) host->提示日志(message);
    存档::尝试存储();
}

}  // namespace gelhold
