#pragma once

#include <array>
#include <memory>
#include <vector>

#include "battle/地块.h"
#include "framework/core/OrderedMap.h"
#include "framework/core/Weak.h"
#include "framework/scene/SceneObject.h"

namespace gelhold {

class 史莱姆;

constexpr int 棋盘边长 = 10;
// Canvas units between the centres of neighbouring tiles; column y grows to
// the right, row x upward.
constexpr float 地块间距 = 93;

using 地块指针 = std::shared_ptr<地块>;

// 地图[x][y]: the tile of row x and column y.
using 地图类型 = std::array<std::array<std::shared_ptr<地块>, 棋盘边长>, 棋盘边长>;

// A slime of one side with its scene object: its button in the reserve list
// (none until the list entry is built) or its display on the board.
struct 条目 {
    std::shared_ptr<gelhold::史莱姆> 史莱姆;
    Weak<SceneObject> 对象;
};

// Side key (0 the enemy, 1 the player) → its slimes, keys 0 and 1 in that order.
using 双方条目 = OrderedMap<int, std::vector<条目>>;

constexpr int 敌方 = 0;
constexpr int 我方 = 1;

inline 双方条目 空双方条目() { return {{敌方, {}}, {我方, {}}}; }

// A fresh board of free ground, every tile in place.
地图类型 新地图();
// The tile at (x, y), or nullptr off the board.
地块指针 取地块(const 地图类型& 地图, int x, int y);

}  // namespace gelhold
