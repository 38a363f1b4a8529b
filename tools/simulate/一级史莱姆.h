#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace gelhold {

// One attribute over many slimes.
struct 取值范围 {
    double 平均 = 0;
    int 最小 = 0;
    int 最大 = 0;
};

// Level-1 slimes made of ten copies of one talent, as the starting colony
// and every enemy are made, measured over many of them.
struct 一级史莱姆 {
    int 天赋索引 = 0;
    std::string 天赋名称;
    std::string 颜色;
    // Health, mana, attack, defence, element power, lifespan cap.
    std::array<取值范围, 6> 属性;
    std::string 技能名称;
    // The talent skill's mana cost at the mean element power.
    int 技能耗蓝 = 0;
};

// Every talent of the table, 数量 slimes each, the generator seeded with 种子.
std::vector<一级史莱姆> 测量一级史莱姆(int 数量, std::uint64_t 种子);

}  // namespace gelhold
