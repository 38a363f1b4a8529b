#pragma once

#include <nlohmann/json.hpp>

namespace gelhold {

class 战斗;

// The open battle for the driver's `state`: the turn state, undos left and
// the snapshots, the board's objects (rows x = 0 … 9, each the object index
// of columns y = 0 … 9, −1 for free ground), the enemy's slimes with what a
// battle changes in them ("敌人队伍"), and both sides' reserves and slimes on
// the board. A slime there is named, not repeated: ours by its place in the
// team ({"队伍序号": i}, its record in the slot in use), the enemy's by its
// place in 敌人队伍 ({"敌人序号": i}); one that is in neither (ours, struck
// from the team as the battle ends) is written out as an enemy is.
nlohmann::ordered_json 转为JSON(const 战斗& battle);

}  // namespace gelhold
