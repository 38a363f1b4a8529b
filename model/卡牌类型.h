#pragma once

#include <string>

namespace gelhold {

// The kind of a card (0 to 6 have fixed meanings in the card rules), drawn by
// weight; its multiplier scales the card's reward or enemy.
struct 卡牌类型 {
    int 索引 = 0;
    std::string 名称;
    int 倍率 = 0;
    float 概率 = 0;

    template <class S, class V>
    static void 各字段(S& s, V&& v) {
        v("索引", s.索引);
        v("名称", s.名称);
        v("倍率", s.倍率);
        v("概率", s.概率);
    }
    static constexpr const char* 类名 = "卡牌类型";
    bool operator==(const 卡牌类型&) const = default;
};

}  // namespace gelhold
