#pragma once

#include <string>

namespace gelhold {

// How hard a card is: drawn by weight, it multiplies the card's reward and
// names the card back picture "卡牌/背面/" + 名称.
struct 卡牌难度 {
    int 难度 = 0;
    std::string 名称;
    float 概率 = 0;
    int 奖励倍率 = 0;

    template <class S, class V>
    static void 各字段(S& s, V&& v) {
        v("难度", s.难度);
        v("名称", s.名称);
        v("概率", s.概率);
        v("奖励倍率", s.奖励倍率);
    }
    static constexpr const char* 类名 = "卡牌难度";
    bool operator==(const 卡牌难度&) const = default;
};

}  // namespace gelhold
