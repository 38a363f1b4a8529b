#pragma once

#include <string>

namespace gelhold {

// A skill row of the table. Group 0 holds the forms (0 undifferentiated,
// 1 warrior, 2 mother); group 1 the talent skills, one per element (0 life,
// 1 ice, 2 fire, 3 thunder, 4 light, 5 dark, 6 healing, 7 rainbow).
// Slimes share these rows; they never change.
struct 技能 {
    技能() = default;
    explicit 技能(int 类别_) : 类别(类别_) {}

    int 类别 = 0;
    int 索引 = 0;
    std::string 名称;
    // The letter "n" stands for the computed strength.
    std::string 介绍;
    int 寿命 = 0;
    float 攻防血 = 0;
    float 耗蓝倍率 = 0;
    float 恢复倍率 = 0;
    float 降攻倍率 = 0;
    float 伤害倍率 = 0;
    float 增防倍率 = 0;
    float 治疗倍率 = 0;
    // The fixed cost of the rainbow skill (索引 7).
    int 耗蓝 = 0;

    // ⌊耗蓝倍率 × 元素力⌋, or 耗蓝 for the rainbow skill.
    int 消耗蓝量(float 元素力) const;
    // 介绍 with every "n" replaced by ⌊factor × 元素力⌋, the factor chosen by 索引.
    std::string 技能介绍(float 元素力) const;

    template <class S, class V>
    static void 各字段(S& s, V&& v) {
        v("类别", s.类别);
        v("索引", s.索引);
        v("名称", s.名称);
        v("介绍", s.介绍);
        v("寿命", s.寿命);
        v("攻防血", s.攻防血);
        v("耗蓝倍率", s.耗蓝倍率);
        v("恢复倍率", s.恢复倍率);
        v("降攻倍率", s.降攻倍率);
        v("伤害倍率", s.伤害倍率);
        v("增防倍率", s.增防倍率);
        v("治疗倍率", s.治疗倍率);
        v("耗蓝", s.耗蓝);
    }
    static constexpr const char* 类名 = "技能";
    bool operator==(const 技能&) const = default;
};

}  // namespace gelhold
