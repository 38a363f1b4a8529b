#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "一级史莱姆.h"
#include "模拟玩家.h"

namespace gelhold {

struct 模拟设置 {
    int 殖民地数 = 200;
    int 天数 = 60;
    std::uint64_t 种子 = 7;
    // Slimes measured per talent.
    int 史莱姆样本 = 200;
    // Where the tables are read from; the battle panel's templates always come
    // from the game's own data directory, which alone holds them.
    std::string 资源目录;
    std::string 模板目录;
    // Ten minutes of game time: far more than any battle of the shipped tables takes.
    int 战斗帧数上限 = 60 * 60 * 10;
};

// What a simulation found, and everything it needs to print it.
struct 模拟结果 {
    std::vector<std::string> 警告;
    std::vector<一级史莱姆> 史莱姆;
    std::vector<殖民地记录> 殖民地;
};

// The plain-text report: table warnings, level-1 slimes, then the colonies day
// by day, their cards, the enemy cards they met and the battles they fought. Same settings and tables,
// same text.
void 打印报告(std::ostream& os, const 模拟设置& 设置, const 模拟结果& 结果);

}  // namespace gelhold
