#pragma once

#include <nlohmann/json.hpp>

namespace gelhold {

class 战斗;

// The open battle for the driver's `state`: the turn state, undos left and
// the snapshots, the board's objects (rows x = 0 … 9, each the object index
// of columns y = 0 … 9, −1 for free ground), and both sides' reserves and
// slimes on the board with what a battle changes in them. A player's slime
// names its place in the team ("队伍序号"), so the full record is one lookup
// away in the slot.
nlohmann::ordered_json 转为JSON(const 战斗& battle);

}  // namespace gelhold
