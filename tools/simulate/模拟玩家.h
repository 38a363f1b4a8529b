#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "model/翻牌结算.h"

namespace gelhold {

// A colony as it stands at the end of one day.
struct 当日状况 {
    int 史莱姆数 = 0;
    int 食物 = 0;
    int 食物上限 = 0;
    int 精华 = 0;
    int 宝石 = 0;
    // The terrain the colony lives in, its exploration degree and depth level.
    std::string 所在地形;
    float 探索度 = 0;
    int 深度 = 0;
};

// Everything one simulated colony did.
struct 殖民地记录 {
    // The colony on the days of 报告日 while it has slimes; the simulation of
    // a colony stops when its last slime is gone.
    std::map<int, 当日状况> 报告日状况;
    std::map<翻牌结果::种类, int> 翻牌次数;
    // What the cards of each kind gave in all.
    std::map<翻牌结果::种类, long long> 翻牌数量;
    // Enemy cards by card type index and by the enemy rule they picked.
    std::map<int, int> 敌人牌类型;
    std::map<int, int> 敌人规则;
    long long 敌人值总和 = 0;
    int 敌人值最小 = 0;
    int 敌人值最大 = 0;
    int 行动次数 = 0;
    int 迁徙次数 = 0;
    int 饥饿天数 = 0;
    // Slimes gone of old age, and born.
    int 离队 = 0;
    int 新成员 = 0;
    // The battles of the enemy cards, by how they ended, what they cost and
    // paid, and the frames of those that ended.
    int 战斗 = 0;
    int 胜利 = 0;
    int 失败 = 0;
    int 中止 = 0;
    int 阵亡 = 0;
    long long 战斗精华 = 0;
    long long 战斗帧数 = 0;
};

// The days the report shows: day 1 (the new slot), the first weeks, the
// first months, and the last day.
std::vector<int> 报告日(int 天数);

// A simple player on a new save slot, in the slot data of 资源: it turns the
// ten cards in order, then migrates to the terrain the colony lives in, which
// explores it further and deals ten new cards. It takes every reward, and
// fights the battle of every enemy card on the game's battle panel with the
// scripted player (which needs the battle components and templates ready,
// 无窗口战斗). It has nothing to spend essence or gems on yet (no team or
// gacha screen), watches no videos and types no gift codes. The battles save
// wherever the data directory points; nothing else is saved.
class 模拟玩家 {
public:
    // Plays a new slot up to day 天数, the generator seeded with 种子; a
    // battle still going after 战斗帧数上限 frames is cut off, and the colony
    // goes on as the battle found it, as after quitting the game in it.
    static 殖民地记录 玩(int 天数, std::uint64_t 种子, int 战斗帧数上限);
};

}  // namespace gelhold
