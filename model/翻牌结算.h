#pragma once

#include "model/卡牌.h"
#include "model/敌人生成规则.h"
#include "model/玩家.h"

namespace gelhold {

// What turning one card over gave the colony.
struct 翻牌结果 {
    enum class 种类 { 宝石, 食物, 精华, 回血, 回蓝, 敌人, 无 };

    种类 结果 = 种类::无;
    // Gems, food or essence gained, or the health or mana pool shared.
    int 数量 = 0;
    // An enemy card's value and the rule it picks; the battle is not played.
    int 敌人值 = 0;
    const 敌人生成规则* 敌人规则 = nullptr;
};

// Turning a card over as the main page does it, without the screen: a day
// passes, then the card pays its reward (the reward roll is drawn for every
// card, enemies included), or an enemy card picks its enemy rule. A card that
// is already turned gives nothing and lets no day pass.
//
// The main page shows the result; the balance tool plays many of them.
翻牌结果 翻开卡牌(玩家& wj, 卡牌& card);

// The first enemy rule whose 敌人最终值 reaches the value, else the last one.
const 敌人生成规则& 确定敌人生成规则(int 敌人总价值);

}  // namespace gelhold
