#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/棋盘.h"
#include "framework/core/Geometry.h"

namespace gelhold {

class 史莱姆;
struct ckgz;
struct 地形属性;
class 玩家;

// The choices and formulas of a battle, as plain functions of the board and
// the slimes. The battle panel and the two turn controllers own the timing;
// everything they decide is decided here.

// ---- the board ----

// Whether s may stand on t: anything but a tree or a stone, and a water pool
// only for a blue slime. Whether t is free is the caller's question.
bool 可进入(const 地块& t, const 史莱姆& s);
// Fills a fresh board with the terrain's objects: for each object kind k in
// table order, a count drawn from its range, each on a tile drawn with
// replacement from the 100 (so a later kind overwrites an earlier one).
// Returns the tiles in creation order (row 0 column 0 … row 9 column 9).
std::vector<std::shared_ptr<地块>> 生成地形(地图类型& 地图, const 地形属性& d);
// Where a tile's centre lies relative to the centre of tile (0, 0), in canvas units.
Vec2 地块中心(int x, int y);

// ---- attacks ----

// 2 for a red slime with mana enough for its skill, otherwise 1.
int 攻击距离(const 史莱姆& s);
// Target tile → the tiles of the attacking side whose slimes reach it, in
// the order found: the attackers in list order, each scanning its reach
// square row by row (x, then y ascending). Distance is Euclidean in single
// precision; a target holds a slime of the other side.
using 可攻击表 = OrderedMap<地块指针, std::vector<地块指针>>;
可攻击表 计算可攻击地块(const 地图类型& 地图, const std::vector<条目>& 攻击方);
// The target reached by the most attackers; the first found among equals.
地块指针 最受威胁目标(const 可攻击表& 表);
// Attack plus bonus minus defence minus bonus, and 1 when that is below 2.
int 普攻伤害(const 史莱姆& 攻击者, const 史莱姆& 目标);
// Whether a green slime is hurt enough to heal itself first: health at most
// ⌊maximum × 0.5⌋.
bool 生命技能先行(const 史莱姆& s);

// What an attacker does: a normal attack while it lacks the mana for its
// skill; with the mana, what its colour calls for.
enum class 攻击方式 {
    普攻,       // a normal attack
    火焰,       // the fireball alone
    寒冰后普攻, // chill, then a normal attack
    生命后普攻, // heal itself, then a normal attack (a hurt green slime)
    无,         // a slime without a colour does nothing
};
攻击方式 选择攻击方式(const 史莱姆& s);

// ---- moves and placement ----

// The free tiles s may enter from (x, y), in scan order: the four neighbours,
// or any free enterable tile for a black slime with mana enough.
std::vector<地块指针> 移动目的地(const 地图类型& 地图, int x, int y, const 史莱姆& s);
// Every free tile s may be placed on, in scan order.
std::vector<地块指针> 可落子地块(const 地图类型& 地图, const 史莱姆& s);
// The board slime of that list nearest to (x, y), ignoring those off the
// board; the earliest among equals.
地块指针 最近的敌人(const 地图类型& 地图, const std::vector<条目>& 对方, int x, int y);
// Of the destinations, the one nearest to the goal; the earliest among equals.
地块指针 最近目的地(const std::vector<地块指针>& 目的地, const 地块& 目标);
// Whether a move from (x, y) to t is a teleport of a black slime.
bool 是传送(const 史莱姆& s, int x, int y, const 地块& t);

// The enemy's first look at the board before placing s: a free spore of its
// own colour (the first in scan order), else every free spore, and the
// player's slimes by position.
struct 落子观察 {
    地块指针 同色孢子 = nullptr;
    std::vector<地块指针> 孢子;
    std::vector<std::pair<int, int>> 玩家位置;
};
落子观察 观察棋盘(const 地图类型& 地图, const 史莱姆& s);
// The free enterable neighbours of a player slime at (x, y) where s may be
// placed: (x − 1, y), (x + 1, y) when 1 ≤ x ≤ 8, then (x, y − 1), (x, y + 1)
// when 1 ≤ y ≤ 8.
std::vector<地块指针> 玩家旁落子地块(const 地图类型& 地图, int x, int y, const 史莱姆& s);

// ---- skills ----

// ⌊倍率 × 元素力⌋.
int 技能数值(const 史莱姆& 施法者, float 倍率);
// The mana the caster's talent skill costs.
int 技能消耗(const 史莱姆& 施法者);
// The healer's ally to heal: among the hurt slimes of its side (itself
// included), the one with the most health, the earliest among equals; none
// when the healer lacks the mana or the health to pay, or nobody is hurt.
const 条目* 治愈目标(const 史莱姆& 治愈者, const std::vector<条目>& 同伴);
// ⌊血量上限 × 0.1⌋, what healing costs the healer.
int 治愈自伤(const 史莱姆& 治愈者);
// The board indices (row, column) under a fireball at p, relative to the
// centre of the target tile (tx, ty).
std::pair<int, int> 火球所在格(Vec2 p, int tx, int ty);
// One frame of flight toward (0, 0) at 200 units a second.
Vec2 火球飞行(Vec2 p, float 帧时长);

// ---- set-up and result ----

// The first talent whose running weight reaches r; 0 when none does.
int 选择敌人天赋(const ckgz& 卡池, float r);
// Highest level first; equal levels keep their order.
std::vector<std::shared_ptr<史莱姆>> 按等级排序(const std::vector<std::shared_ptr<史莱姆>>& 队伍);
// The essence a won battle pays: every enemy's, dead or alive.
int 胜利精华(const std::vector<std::shared_ptr<史莱姆>>& 敌人队伍);
// Removes the slimes without health, last first; returns how many left.
int 清理队伍(玩家& wj);
// The enemy joins the team with full health and mana, dead or alive.
void 敌人加入(玩家& wj, const std::shared_ptr<史莱姆>& 敌人);

}  // namespace gelhold
