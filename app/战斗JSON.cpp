/*
 * Describes a running battle as JSON without changing it. 转为JSON assembles the answer: snapshots
 * are reduced to their board and head counts, the enemy team is written in full, and the lists of
 * both sides go through 条目JSON. That one finds a slime by its address in either team and falls
 * back to a full description. Keys come out in the order they are inserted.
 */
#include "app/战斗JSON.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "battle/战斗.h"
#include "battle/玩家回合.h"
#include "model/史莱姆.h"
#include "model/玩家.h"

namespace gelhold {

namespace {

using json = nlohmann::ordered_json;

json 物体(const 地图类型& 地图) {
    json rows = json::array();
    for (const auto& row : 地图) {
        json line = json::array();
        // A null tile also gives −1, so a board that has not been made yet reads as free ground.
        for (const auto& t : row) line.push_back(t ? t->物体索引 : -1);
        rows.push_back(line);
    }
    return rows;
}

// Where s stands in list, or −1.
int 序号(const std::vector<std::shared_ptr<史莱姆>>& list, const 史莱姆& s) {
    const auto at = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &s; });
    return at == list.end() ? -1 : static_cast<int>(at - list.begin());
}

json 史莱姆概要(const 史莱姆& s) {
    json out{{"颜色", s.颜色},
             {"等级", s.等级},
             {"血量", s.血量()},
             {"血量上限", s.血量上限},
             {"蓝量", s.蓝量()},
             {"蓝量上限", s.蓝量上限},
             {"攻击", s.攻击},
             {"防御", s.防御},
             {"元素力", s.元素力},
             {"蓝够", s.蓝够()},
             {"史莱姆阵营", s.史莱姆阵营},
             {"x", s.x},
             {"y", s.y}};
    json modifiers = json::object();
    // The modifiers are unset until the slime is first listed in reserve. The key is written
    // either way, with an empty object in that case.
    if (s.临时状态)
        for (const auto& [key, value] : *s.临时状态) modifiers[key] = value;
    out["临时状态"] = modifiers;
    return out;
}

json 条目JSON(const 战斗& battle, const 史莱姆& s) {
    // The team is absent until the battle has been initialised. Place 0 is a valid answer, hence
    // the comparison with 0 rather than a plain truth test.
    if (battle.wj != nullptr)
        if (const int i = 序号(battle.wj->队伍, s); i >= 0) return {{"队伍序号", i}};
    if (const int i = 序号(battle.敌人队伍, s); i >= 0) return {{"敌人序号", i}};
    return 史莱姆概要(s);
}

json 双方(const 战斗& battle, const 双方条目& sides) {
    json out = json::object();
    for (const auto& [side, entries] : sides) {
        json list = json::array();
        for (const 条目& e : entries) list.push_back(条目JSON(battle, *e.史莱姆));
        out[std::to_string(side)] = list;
    }
    return out;
}

json 人数(const 双方条目& sides) {
    json out = json::object();
    // Head counts are enough here: a snapshot shares its slime objects with the live battle, so
    // their health would be today's and not that of the snapshot.
    for (const auto& [side, entries] : sides) out[std::to_string(side)] = entries.size();
    return out;
}

}  // namespace

json 转为JSON(const 战斗& battle) {
    json snapshots = json::array();
    for (const 战斗::快照& s : battle.悔棋存档)
        snapshots.push_back({{"物体", 物体(s.地图)}, {"双方队伍", 人数(s.双方队伍)}, {"上阵史莱姆", 人数(s.上阵史莱姆)}});
    json enemies = json::array();
    for (const auto& e : battle.敌人队伍) enemies.push_back(史莱姆概要(*e));
    json out{{"操作回合状态", battle.操作回合状态}, {"悔棋次数", battle.悔棋次数}, {"悔棋存档", snapshots},
             {"已结束", battle.已结束()},    {"物体", 物体(battle.地图)},      {"敌人队伍", enemies},
             {"双方队伍", 双方(battle, battle.双方队伍)}, {"上阵史莱姆", 双方(battle, battle.上阵史莱姆)}};
    // The key is left out altogether while no tile is chosen.
    if (const 玩家回合* turn = battle.wjhh; turn != nullptr && turn->落子地块 != nullptr)
        out["落子地块"] = {turn->落子地块->x, turn->落子地块->y};
    return out;
}

}  // namespace gelhold
