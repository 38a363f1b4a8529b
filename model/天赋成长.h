#pragma once

#include <array>
#include <string>

namespace gelhold {

// The growths of every talent, in this order: the slime rules read them by
// name, and the six element growths (from 生命元素 on) by position.
inline constexpr std::array<const char*, 11> 天赋成长名称{"生命成长", "蓝量成长", "攻击成长", "防御成长", "智力",
                                                        "生命元素", "寒冰元素", "火焰元素", "雷电元素", "光明元素",
                                                        "黑暗元素"};
inline constexpr std::size_t 第一个元素成长 = 5;

// The range one growth of a talent is rolled from.
struct 天赋成长 {
    天赋成长() = default;
    天赋成长(std::string 成长名称, float 成长最小值, float 成长最大值);

    std::string 成长名称;
    float 成长最小值 = 0;
    float 成长最大值 = 0;

    // Uniform in [成长最小值, 成长最大值], both ends reachable.
    float 生成成长值() const;

    template <class S, class V>
    static void 各字段(S& s, V&& v) {
        v("成长名称", s.成长名称);
        v("成长最小值", s.成长最小值);
        v("成长最大值", s.成长最大值);
    }
    static constexpr const char* 类名 = "天赋成长";
    bool operator==(const 天赋成长&) const = default;
};

}  // namespace gelhold
