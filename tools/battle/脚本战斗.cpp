#include "tools/battle/脚本战斗.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <limits>
#include <optional>
#include <tuple>
#include <vector>

#include "battle/战斗.h"
#include "battle/战斗规则.h"
#include "battle/玩家回合.h"
#include "framework/panels/UI.h"
#include "framework/scene/Engine.h"
#include "framework/ui/Button.h"
#include "model/史莱姆.h"

namespace gelhold {

namespace {

// A tap on a button: only one the player can see and operate does anything.
bool 按(const 战斗& b, const char* name) {
    Button* button = b.获取UI<Button>(name);
    if (button == nullptr || !button->interactable || !button->object().activeInHierarchy()) return false;
    button->click();
    return true;
}

// A tap on the target the most own slimes reach among those marked: the
// markers were set when the turn opened, and an enemy hit landing after that
// leaves them (and the attack button) as they were, so they are what counts.
bool 攻击(战斗& b) {
    if (!按(b, "0")) return false;
    b.地块点击(最受威胁目标(b.wjhh->可攻击地块字典));
    return true;
}

// The game chooses the slime (the first of the reserve) and a free tile for it.
bool 落子(战斗& b) { return 按(b, "2") && 按(b, "5"); }

float 距离(const 地块& a, const 地块& b) {
    return std::hypot(static_cast<float>(a.x - b.x), static_cast<float>(a.y - b.y));
}

constexpr int 走不到 = std::numeric_limits<int>::max();
using 步数表 = std::array<std::array<int, 棋盘边长>, 棋盘边长>;

std::array<地块指针, 4> 四邻(const 地图类型& 地图, const 地块& t) {
    return {取地块(地图, t.x - 1, t.y), 取地块(地图, t.x + 1, t.y), 取地块(地图, t.x, t.y - 1), 取地块(地图, t.x, t.y + 1)};
}

// The steps s needs from each tile to stand beside an enemy slime, walking
// over the free tiles it may enter; 走不到 where it cannot get there.
步数表 到敌人的步数(const 战斗& b, const 史莱姆& s) {
    步数表 steps;
    for (auto& row : steps) row.fill(走不到);
    const auto walkable = [&](const 地块指针& t) {
        return t != nullptr && 可进入(*t, s) && (t->停留史莱姆 == nullptr || t->停留史莱姆.get() == &s) &&
               steps[t->x][t->y] == 走不到;
    };
    std::deque<地块指针> queue;
    for (const 条目& e : b.上阵史莱姆.at(敌方))
        if (const 地块指针 at = 取地块(b.地图, e.史莱姆->x, e.史莱姆->y))
            for (const 地块指针& t : 四邻(b.地图, *at))
                if (walkable(t)) {
                    steps[t->x][t->y] = 0;
                    queue.push_back(t);
                }
    for (; !queue.empty(); queue.pop_front()) {
        const 地块& t = *queue.front();
        for (const 地块指针& n : 四邻(b.地图, t))
            if (walkable(n)) {
                steps[n->x][n->y] = steps[t.x][t.y] + 1;
                queue.push_back(n);
            }
    }
    return steps;
}

// A move of one own slime, and how near it ends to the enemy: in steps still
// to walk, then as the crow flies to the enemy nearest to where it started.
struct 一步 {
    地块指针 from, to;
    int 剩余步数;
    float 直线距离;
    bool operator<(const 一步& o) const { return std::tie(剩余步数, 直线距离) < std::tie(o.剩余步数, o.直线距离); }
};

// Of every move of every own slime, the one that ends nearest to an enemy
// slime (the first among equals: slimes in board-list order, destinations in
// scan order). Counting the steps around trees, stones and water keeps two
// slimes from dancing on both sides of a wall for ever; the straight line
// decides only where no enemy can be walked to.
bool 移动(战斗& b) {
    std::optional<一步> best;
    for (const 条目& e : b.上阵史莱姆.at(我方)) {
        const 史莱姆& s = *e.史莱姆;
        const 地块指针 goal = 最近的敌人(b.地图, b.上阵史莱姆.at(敌方), s.x, s.y);
        if (goal == nullptr) continue;
        const 步数表 steps = 到敌人的步数(b, s);
        for (const 地块指针& to : 移动目的地(b.地图, s.x, s.y, s)) {
            const 一步 move{取地块(b.地图, s.x, s.y), to, steps[to->x][to->y], 距离(*to, *goal)};
            if (!best || move < *best) best = move;
        }
    }
    if (!best || !按(b, "1")) return false;
    b.地块点击(best->from);
    b.地块点击(best->to);
    return true;
}

bool 全倒下(const std::vector<std::shared_ptr<史莱姆>>& team) {
    return std::all_of(team.begin(), team.end(), [](const auto& s) { return s->血量() <= 0; });
}

}  // namespace

bool 脚本战斗::行动(战斗& b) {
    if (b.已结束() || b.操作回合状态 != 1 || b.回合进行中()) return false;
    return 攻击(b) || 落子(b) || 移动(b);
}

void 脚本战斗::开战(const 敌人生成规则& rule, std::shared_ptr<地形属性> terrain) {
    UI::单例().显示面板<战斗>(战斗::路径, UI层级::上层,
                              [&rule, terrain](战斗& battle) { battle.初始化(rule, terrain); });
}

脚本战斗::结果 脚本战斗::打一场(const 敌人生成规则& rule, std::shared_ptr<地形属性> terrain, int 最多帧数) {
    开战(rule, std::move(terrain));
    UI& ui = UI::单例();
    // The panel forgets its enemies when it goes; the battle was won when all of them fell.
    std::vector<std::shared_ptr<史莱姆>> enemies;
    结果 r;
    while (r.帧数 < 最多帧数) {
        Engine::instance().frame(1.0f / 60, {}, nullptr);
        ++r.帧数;
        战斗* b = ui.获取面板<战斗>(战斗::路径);
        if (b == nullptr && !ui.已请求(战斗::路径)) {
            r.结局 = 全倒下(enemies) ? 战果::胜利 : 战果::失败;
            return r;
        }
        if (b == nullptr) continue;
        enemies = b->敌人队伍;
        行动(*b);
    }
    ui.隐藏面板(战斗::路径);
    Engine::instance().frame(1.0f / 60, {}, nullptr);
    return r;
}

}  // namespace gelhold
