/*
 * Computes a skill's mana cost and fills its strength into the description, both rounded down by
 * one helper.
 */
#include "model/技能.h"

#include <cmath>

namespace gelhold {

namespace {
int strength(float factor, float 元素力) { return static_cast<int>(std::floor(factor * 元素力)); }
}  // namespace

int 技能::消耗蓝量(float 元素力) const {
    if (索引 == 7) return 耗蓝;
    return strength(耗蓝倍率, 元素力);
}

std::string 技能::技能介绍(float 元素力) const {
    float factor = 0;
    switch (索引) {
        case 0: factor = 恢复倍率; break;
        case 1: factor = 降攻倍率; break;
        case 2:
        case 3: factor = 伤害倍率; break;
        case 4: factor = 增防倍率; break;
        case 6: factor = 治疗倍率; break;
        // Indices 5 and 7 have no factor here, so their text comes back unchanged.
        default: return 介绍;
    }
    const std::string value = std::to_string(strength(factor, 元素力));
    std::string text;
    text.reserve(介绍.size());
    for (char c : 介绍) {
        // Comparing single bytes is enough in UTF-8, where no byte of a Chinese character equals
        // an ASCII letter.
        if (c == 'n')
            text += value;
        else
            text += c;
    }
    return text;
}

}  // namespace gelhold
