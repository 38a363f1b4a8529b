/*
 * Decides what happens in a battle: the terrain, who can reach whom, how hard a hit lands, where a
 * slime may go and what skills cost and yield. The functions keep no state of their own; the board
 * and the slime lists are passed in, and the answers are tiles or numbers for the caller to act
 * on. An attack goes from 计算可攻击地块 through 最受威胁目标 to 选择攻击方式, a move from 移动目的地 and 最近的敌人 to 最近目的地.
 * Ties go to the first one found, so scan order and list order are part of the result. Chance
 * enters only in 生成地形.
 */
#include "battle/战斗规则.h"

#include <algorithm>
#include <cmath>

#include "framework/core/Log.h"
#include "framework/utilities/方法.h"
#include "model/ckgz.h"
#include "model/史莱姆.h"
#include "model/地形属性.h"
#include "model/玩家.h"

namespace gelhold {

namespace {

// Board distances are taken in single precision, as the reach and the moves
// compare them with whole numbers.
float 距离(int x1, int y1, int x2, int y2) {
    const auto dx = static_cast<float>(x1 - x2);
    const auto dy = static_cast<float>(y1 - y2);
    return std::sqrt(dx * dx + dy * dy);
}

// Rounds down for negative values too, where a plain cast would round toward zero: -0.4 becomes
// -1, not 0.
int 向下取整(float value) { return static_cast<int>(std::floor(value)); }

// A battle modifier; a slime that never joined a battle has none.
int 加成(const 史莱姆& s, const std::string& key) {
    if (!s.临时状态) return 0;
    const int* value = s.临时状态->find(key);
    // A modifier that was never set counts as 0, and looking it up does not create it.
    return value != nullptr ? *value : 0;
}

// Shared by 移动目的地 and 是传送, so that a far tile offered as a destination is also recognised as a
// teleport.
bool 是蓝够的黑色(const 史莱姆& s) { return s.颜色 == "黑色" && s.蓝够(); }

// Free and enterable: where s may be put down or step to.
bool 可停留(const 地块& t, const 史莱姆& s) { return t.停留史莱姆 == nullptr && 可进入(t, s); }

// The tiles that pass keep, in scan order (x ascending, then y ascending).
template <class Keep>
std::vector<地块指针> 扫描(const 地图类型& 地图, Keep keep) {
    // Tiles are dereferenced without a test, so the board must be filled before it is scanned.
    std::vector<地块指针> found;
    for (const auto& row : 地图)
        for (const 地块指针& t : row)
            if (keep(*t)) found.push_back(t);
    return found;
}

}  // namespace

// ---- the board ----

bool 可进入(const 地块& t, const 史莱姆& s) {
    if (t.物体索引 == 地块::树 || t.物体索引 == 地块::石头) return false;
    return t.物体索引 != 地块::水池 || s.颜色 == "蓝色";
}

std::vector<std::shared_ptr<地块>> 生成地形(地图类型& 地图, const 地形属性& d) {
    地图 = 新地图();
    // The list shares its tiles with the board, so an object set through the list is on the board
    // at once.
    std::vector<地块指针> 地块列表 = 扫描(地图, [](const 地块&) { return true; });
    方法& random = 方法::单例();
    const int kinds = static_cast<int>(d.影响战斗属性最小值.size());
    for (int k = 0; k < kinds; ++k) {
        // k is both the row of the range tables and the object index written to the tile, so the
        // order of the tables must match the object constants of 地块.
        const int count = random.随机数(d.影响战斗属性最小值.at(k), d.影响战斗属性最大值.at(k));
        for (int n = 0; n < count; ++n) {
            const int i = random.随机数(0, static_cast<int>(地块列表.size()) - 1);
            地块列表[static_cast<std::size_t>(i)]->物体索引 = k;
        }
    }
    return 地块列表;
}

// The axes swap: x is the row and gives the height, y is the column and gives the horizontal
// place. Tile (2, 3) lies 3 spacings across and 2 up.
Vec2 地块中心(int x, int y) { return {static_cast<float>(y) * 地块间距, static_cast<float>(x) * 地块间距}; }

// ---- attacks ----

int 攻击距离(const 史莱姆& s) { return s.颜色 == "红色" && s.蓝够() ? 2 : 1; }

可攻击表 计算可攻击地块(const 地图类型& 地图, const std::vector<条目>& 攻击方) {
    可攻击表 表;
    for (const 条目& e : 攻击方) {
        const 史莱姆& s = *e.史莱姆;
        const 地块指针 a = 取地块(地图, s.x, s.y);
        // Skips an entry whose slime is off the board or whose tile has been emptied.
        if (a == nullptr || a->停留史莱姆 == nullptr) continue;
        const 史莱姆& p = *a->停留史莱姆;
        const int r = 攻击距离(p);
        for (int i = s.x - r; i <= s.x + r; ++i)
            for (int j = s.y - r; j <= s.y + r; ++j) {
                const 地块指针 t = 取地块(地图, i, j);
                if (t == nullptr || t->停留史莱姆 == nullptr) continue;
                if (t->停留史莱姆->史莱姆阵营 == p.史莱姆阵营) continue;
                // The square scan also visits corners, which this test drops: a diagonal neighbour
                // is about 1.41 away, beyond a reach of 1 but within 2, while a tile two rows and
                // one column off, about 2.24 away, is beyond both.
                if (static_cast<float>(r) >= 距离(s.x, s.y, i, j)) 表[t].push_back(a);
            }
    }
    return 表;
}

地块指针 最受威胁目标(const 可攻击表& 表) {
    // Stays null for an empty table. With counts 2, 3, 3 the second target wins, as a later one
    // must have strictly more attackers.
    地块指针 best;
    std::size_t most = 0;
    for (const auto& [target, attackers] : 表)
        if (best == nullptr || attackers.size() > most) {
            best = target;
            most = attackers.size();
        }
    return best;
}

int 普攻伤害(const 史莱姆& 攻击者, const 史莱姆& 目标) {
    const int damage = 攻击者.攻击 + 加成(攻击者, "攻击") - 目标.防御 - 加成(目标, "防御");
    // A hit costs at least 1 health. A chilled attacker has a negative modifier: attack 10,
    // modifier -4 and defence 5 leave 1, and with defence 9 the result of -3 is raised to 1.
    return damage < 2 ? 1 : damage;
}

// With a maximum of 101 the limit is 50, so a slime at 51 does not heal first.
bool 生命技能先行(const 史莱姆& s) { return s.血量() <= 向下取整(static_cast<float>(s.血量上限) * 0.5f); }

攻击方式 选择攻击方式(const 史莱姆& s) {
    // Tested before any colour, so the branches below can rely on the mana being there, and a
    // slime without a colour still makes a normal attack while it lacks mana.
    if (!s.蓝够()) return 攻击方式::普攻;
    if (s.颜色 == "红色") return 攻击方式::火焰;
    if (s.颜色 == "蓝色") return 攻击方式::寒冰后普攻;
    if (s.颜色 == "绿色") return 生命技能先行(s) ? 攻击方式::生命后普攻 : 攻击方式::普攻;
    // Purple, black, gold and white slimes use their skills elsewhere: when struck, when moving,
    // or at the end of the turn.
    for (const char* colour : {"紫色", "黑色", "金色", "白色", "彩色"})
        if (s.颜色 == colour) return 攻击方式::普攻;
    return 攻击方式::无;
}

// ---- moves and placement ----

std::vector<地块指针> 移动目的地(const 地图类型& 地图, int x, int y, const 史莱姆& s) {
    const bool 可传送 = 是蓝够的黑色(s);
    return 扫描(地图, [&](const 地块& t) {
        if (!可停留(t, s)) return false;
        const float d = 距离(x, y, t.x, t.y);
        // Comparing with exactly 1 works because the coordinates are whole numbers and the root of
        // 1 is exact. Diagonal tiles, at about 1.41, are open only to a teleport.
        return d == 1.0f || (d > 1.0f && 可传送);
    });
}

std::vector<地块指针> 可落子地块(const 地图类型& 地图, const 史莱姆& s) {
    return 扫描(地图, [&](const 地块& t) { return 可停留(t, s); });
}

地块指针 最近的敌人(const 地图类型& 地图, const std::vector<条目>& 对方, int x, int y) {
    const 史莱姆* nearest = nullptr;
    float best = 0;
    for (const 条目& e : 对方) {
        const 史莱姆& s = *e.史莱姆;
        if (s.x == -1 || s.y == -1) continue;
        const float d = 距离(x, y, s.x, s.y);
        if (nearest == nullptr || d < best) {
            nearest = &s;
            best = d;
        }
    }
    // Null when the other side has nobody on the board.
    return nearest != nullptr ? 取地块(地图, nearest->x, nearest->y) : nullptr;
}

地块指针 最近目的地(const std::vector<地块指针>& 目的地, const 地块& 目标) {
    // Stays null when there are no destinations, which the enemy's turn takes as having nowhere to
    // go.
    地块指针 nearest;
    float best = 0;
    for (const 地块指针& t : 目的地) {
        const float d = 距离(t->x, t->y, 目标.x, 目标.y);
        if (nearest == nullptr || d < best) {
            nearest = t;
            best = d;
        }
    }
    return nearest;
}

bool 是传送(const 史莱姆& s, int x, int y, const 地块& t) { return 是蓝够的黑色(s) && 距离(x, y, t.x, t.y) > 1.0f; }

落子观察 观察棋盘(const 地图类型& 地图, const 史莱姆& s) {
    落子观察 look;
    for (const auto& row : 地图)
        for (const 地块指针& t : row) {
            if (t->停留史莱姆 == nullptr && t->有孢子()) {
                if (t->孢子颜色() == s.颜色) {
                    look.同色孢子 = t;
                    // The scan stops here, so the other two lists may be incomplete; a caller must
                    // look at 同色孢子 first.
                    return look;
                }
                look.孢子.push_back(t);
            } else if (t->停留史莱姆 != nullptr && t->停留史莱姆->史莱姆阵营 == 我方) {
                look.玩家位置.emplace_back(t->x, t->y);
            }
        }
    return look;
}

std::vector<地块指针> 玩家旁落子地块(const 地图类型& 地图, int x, int y, const 史莱姆& s) {
    std::vector<std::pair<int, int>> around;
    // A slime on an edge row adds no neighbours along that axis: at (0, 4) only (0, 3) and (0, 5)
    // are considered.
    if (x >= 1 && x <= 棋盘边长 - 2) around.insert(around.end(), {{x - 1, y}, {x + 1, y}});
    if (y >= 1 && y <= 棋盘边长 - 2) around.insert(around.end(), {{x, y - 1}, {x, y + 1}});
    std::vector<地块指针> found;
    for (auto [i, j] : around)
        if (地块指针 t = 取地块(地图, i, j); t != nullptr && 可停留(*t, s)) found.push_back(t);
    return found;
}

// ---- skills ----

int 技能数值(const 史莱姆& 施法者, float 倍率) { return 向下取整(倍率 * static_cast<float>(施法者.元素力)); }

int 技能消耗(const 史莱姆& 施法者) { return 施法者.天赋技能->消耗蓝量(static_cast<float>(施法者.元素力)); }

const 条目* 治愈目标(const 史莱姆& 治愈者, const std::vector<条目>& 同伴) {
    if (治愈者.蓝量() < 技能消耗(治愈者) || 治愈者.血量() < 治愈自伤(治愈者)) return nullptr;
    const 条目* target = nullptr;
    for (const 条目& e : 同伴) {
        const 史莱姆& s = *e.史莱姆;
        if (s.血量() >= s.血量上限) continue;
        // The result points into the caller's list, so it must be used before that list changes.
        // Of slimes at 40, 70 and 100 out of 100, the one at 70 is chosen, as the full one is not
        // hurt.
        if (target == nullptr || s.血量() > target->史莱姆->血量()) target = &e;
    }
    return target;
}

int 治愈自伤(const 史莱姆& 治愈者) { return 向下取整(static_cast<float>(治愈者.血量上限) * 0.1f); }

std::pair<int, int> 火球所在格(Vec2 p, int tx, int ty) {
    const int h = 向下取整(p.y / 地块间距);
    const int g = 向下取整(p.x / 地块间距);
    return {std::abs(tx + h), std::abs(ty + g)};
}

Vec2 火球飞行(Vec2 p, float 帧时长) {
    const float step = 200.0f * 帧时长;
    const float squared = p.x * p.x + p.y * p.y;
    // Lands exactly on (0, 0) once the rest of the way fits in one step, which prevents
    // overshooting and a division by zero. At 0.02 seconds a frame the step is 4, so (0, 10) goes
    // to (0, 6), (0, 2) and then (0, 0).
    if (squared == 0.0f || squared <= step * step) return {0, 0};
    const float length = std::sqrt(squared);
    return p - p * (step / length);
}

// ---- set-up and result ----

int 选择敌人天赋(const ckgz& 卡池, float r) {
    float sum = 0;
    for (const auto& [talent, weight] : 卡池.dic) {
        sum += weight;
        // With weights 10, 20 and 30 the running sums are 10, 30 and 60, so r = 25 picks the
        // second talent.
        if (r <= sum) return talent;
    }
    return 0;
}

std::vector<std::shared_ptr<史莱姆>> 按等级排序(const std::vector<std::shared_ptr<史莱姆>>& 队伍) {
    std::vector<std::shared_ptr<史莱姆>> sorted = 队伍;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a->等级 > b->等级; });
    return sorted;
}

int 胜利精华(const std::vector<std::shared_ptr<史莱姆>>& 敌人队伍) {
    int sum = 0;
    for (const auto& s : 敌人队伍) sum += s->奖励精华;
    return sum;
}

int 清理队伍(玩家& wj) {
    int removed = 0;
    // Going backwards, an erase shifts only slimes already checked. The index is signed so that it
    // can pass below 0 and end the loop, and an empty team starts at -1.
    for (auto i = static_cast<std::ptrdiff_t>(wj.队伍.size()) - 1; i >= 0; --i) {
        if (wj.队伍[static_cast<std::size_t>(i)]->血量() > 0) continue;
        wj.队伍.erase(wj.队伍.begin() + i);
        Log::write("离队一个史莱姆");
        ++removed;
    }
    return removed;
}

void 敌人加入(玩家& wj, const std::shared_ptr<史莱姆>& 敌人) {
    // A beaten enemy has no health left, and 清理队伍 removes such slimes, so it is refilled before it
    // joins.
    敌人->血量(敌人->血量上限);
    敌人->蓝量(敌人->蓝量上限);
    wj.队伍.push_back(敌人);
}

}  // namespace gelhold
