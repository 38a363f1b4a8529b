#pragma once

#include <array>
#include <string>

#include "framework/core/OrderedMap.h"
#include "framework/core/Range.h"

namespace gelhold {

// The card kinds a depth row weighs, in the order of the card-face table.
inline constexpr std::array<const char*, 4> 卡牌种类{"食物牌概率", "精华牌概率", "回血牌概率", "回蓝牌概率"};

// One depth level of a terrain: how likely each card kind is there, and the
// ranges that the card rewards and enemy strength are rolled from.
struct 地形深入程度 {
    // Card kind name ("食物牌概率", "精华牌概率", "回血牌概率", "回蓝牌概率") → weight.
    OrderedMap<std::string, float> 卡牌类型概率;
    Range<int> 奖励值范围;
    Range<int> 敌人值范围;

    // Each call draws anew, both bounds included.
    int 奖励随机数() const;
    int 敌人随机数() const;
    // A weighted draw over 卡牌类型概率; empty when the weights run out first.
    std::string 卡牌类型() const;

    template <class S, class V>
    static void 各字段(S& s, V&& v) {
        v("卡牌类型概率", s.卡牌类型概率);
        v("奖励值范围", s.奖励值范围);
        v("敌人值范围", s.敌人值范围);
    }
    static constexpr const char* 类名 = "地形深入程度";
    bool operator==(const 地形深入程度&) const = default;
};

}  // namespace gelhold
