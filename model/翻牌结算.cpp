/*
 * Settles one turned card: it is marked, a day passes, and the index of its type decides between
 * gems, a resource and an enemy. Rewards are applied to the player at once, and the result reports
 * what was given; for an enemy it carries only the value and the rule.
 */
#include "model/翻牌结算.h"

#include <algorithm>
#include <cmath>

#include "model/资源.h"

namespace gelhold {

namespace {

int floorTimes(int value, float factor) { return static_cast<int>(std::floor(static_cast<float>(value) * factor)); }

翻牌结果 resourceCard(玩家& wj, const 卡牌& card, int P) {
    翻牌结果 result;
    switch (card.奖励类型) {
        case 1:
            result = {翻牌结果::种类::食物, 20 * P};
            // Adds to the clamped reading, so a stored -4 plus 40 gives 40.
            wj.食物(wj.食物() + result.数量);
            break;
        case 2:
            result = {翻牌结果::种类::精华, floorTimes(P, 0.1f)};
            wj.精华 += result.数量;
            break;
        case 3:
            result = {翻牌结果::种类::回血, floorTimes(P, 0.5f)};
            wj.史莱姆恢复(0, result.数量);
            break;
        case 4:
            result = {翻牌结果::种类::回蓝, P};
            wj.史莱姆恢复(1, P);
            break;
        default: break;
    }
    return result;
}

}  // namespace

翻牌结果 翻开卡牌(玩家& wj, 卡牌& card) {
    if (card.翻开) return {};
    card.翻开 = true;
    // Hunger and deaths come before the payout, so a healing card reaches only the slimes left
    // after the day.
    wj.增加一天();
    if (!card.类型 || !card.难度 || !card.d) return {};
    const int P = card.d->奖励随机数() * card.类型->倍率 * card.难度->奖励倍率;
    const int index = card.类型->索引;
    if (index >= 4 && index <= 6) {
        翻牌结果 result{翻牌结果::种类::敌人};
        result.敌人值 = card.d->敌人随机数() * card.类型->倍率 * card.难度->奖励倍率;
        result.敌人规则 = &确定敌人生成规则(result.敌人值);
        return result;
    }
    if (index == 0) {
        // A gem card pays at least one: a P of 20 gives 0.6, which rounds down to 0.
        const int n = std::max(1, floorTimes(P, 0.03f));
        wj.宝石 += n;
        return {翻牌结果::种类::宝石, n};
    }
    if (index <= 3) return resourceCard(wj, card, P);
    return {};
}

const 敌人生成规则& 确定敌人生成规则(int 敌人总价值) {
    const auto& rules = 资源::单例().敌人生成规则字典;
    // The first match wins, so the table must run in ascending order: with limits 10 and 20, a
    // value of 15 takes the second.
    for (const auto& [key, rule] : rules)
        if (rule.敌人最终值 >= 敌人总价值) return rule;
    // Finds the last rule by key, which needs keys numbered from 0 without gaps.
    return rules.at(static_cast<int>(rules.size()) - 1);
}

}  // namespace gelhold
