/*
 * Plays the enemy's turn as a chain of routines, each starting the next. While the enemy has
 * slimes waiting in 双方队伍 it tries to place one; otherwise, or when no tile is free, it attacks the
 * target most of its slimes can reach, and if none is in reach it moves one slime toward the
 * player's. Each path ends in 回合结束, which plays the white and gold skills and hands over to 玩家回合.
 * The board and the lists belong to 战斗 and can change during any wait, so tiles are checked again
 * afterwards.
 */
#include "battle/敌人回合.h"

#include "battle/战斗.h"
#include "battle/玩家回合.h"
#include "framework/core/Log.h"
#include "framework/utilities/方法.h"
#include "model/史莱姆.h"

namespace gelhold {

namespace {

template <class T>
const T& 随机一个(const std::vector<T>& list) {
    // The list must not be empty: the upper bound is its last index.
    return list[static_cast<std::size_t>(方法::单例().随机数(0, static_cast<int>(list.size()) - 1))];
}

}  // namespace

void 敌人回合::awake() {
    面板基类::awake();
    z = object().getComponent<战斗>();
    wjhh = object().getComponent<玩家回合>();
}

void 敌人回合::回合开始() {
    if (!z->已结束()) startRoutine(敌人回合开始());
}

Routine 敌人回合::敌人回合开始() {
    // Any value but 3 or 31 keeps 史莱姆提示 from sending the player back to choosing a slime during
    // this turn.
    z->操作回合状态 = 0;
    对象("蒙版0").setActive(true);
    对象("蒙版1").setActive(false);
    co_await waitSeconds(0.1f);
    if (!z->双方队伍.at(敌方).empty())
        startRoutine(选择落子地块());
    else
        计算其他操作();
}

void 敌人回合::计算可攻击地块() { 可攻击地块字典 = gelhold::计算可攻击地块(z->地图, z->上阵史莱姆.at(敌方)); }

void 敌人回合::计算其他操作() {
    计算可攻击地块();
    if (可攻击地块字典.empty())
        startRoutine(随机选择一个史莱姆移动());
    else
        startRoutine(攻击史莱姆地块携程(最受威胁目标(可攻击地块字典)));
}

// dk must be a key of 可攻击地块字典, since the lookup is dereferenced untested; the caller passes a
// target taken from that same table.
Routine 敌人回合::攻击史莱姆地块携程(地块指针 dk) {
    // Nothing is waited for: every attack and skill starts in this frame.
    const std::vector<地块指针> attackers = *可攻击地块字典.find(dk);
    for (const 地块指针& a : attackers) {
        if (a->停留史莱姆 == nullptr) continue;
        switch (选择攻击方式(*a->停留史莱姆)) {
            case 攻击方式::普攻: startRoutine(z->普攻(a, dk)); break;
            case 攻击方式::火焰: startRoutine(z->火焰技能(a, dk)); break;
            case 攻击方式::寒冰后普攻:
                startRoutine(z->寒冰技能(a, dk));
                startRoutine(z->普攻(a, dk));
                break;
            case 攻击方式::生命后普攻:
                startRoutine(z->生命技能(a));
                startRoutine(z->普攻(a, dk));
                break;
            case 攻击方式::无: break;
        }
    }
    co_await nextFrame();
    // The attacks are still under way at this point, so a hit can land after the hand-over to the
    // player.
    startRoutine(回合结束());
}

Routine 敌人回合::随机选择一个史莱姆移动() {
    const std::vector<条目>& mine = z->上阵史莱姆.at(敌方);
    if (mine.empty()) {
        startRoutine(回合结束());
        co_return;
    }
    std::shared_ptr<史莱姆> s = 随机一个(mine).史莱姆;
    co_await nextFrame();
    int x = s->x, y = s->y;
    地块指针 from = 取地块(z->地图, x, y);
    std::vector<地块指针> destinations = from != nullptr ? 移动目的地(z->地图, x, y, *s) : std::vector<地块指针>{};
    co_await nextFrame();
    地块指针 goal = 最近的敌人(z->地图, z->上阵史莱姆.at(我方), x, y);
    co_await waitSeconds(0.1f);
    // The slime may have died during the waits above, so its tile is checked before it is moved.
    // The retry picks from the current list and ends the turn if that is empty.
    if (from == nullptr || from->停留史莱姆 == nullptr || from->史莱姆对象.get() == nullptr) {
        Log::write("史莱姆不存在,重新选择");
        startRoutine(随机选择一个史莱姆移动());
        co_return;
    }
    if (destinations.empty() && goal != nullptr) {
        // Boxed in: another slime that can move goes instead.
        std::vector<条目> movable;
        for (const 条目& e : z->上阵史莱姆.at(敌方))
            if (!移动目的地(z->地图, e.史莱姆->x, e.史莱姆->y, *e.史莱姆).empty()) movable.push_back(e);
        if (!movable.empty()) {
            // The start tile, destinations and goal all depend on the slime, so they are worked
            // out anew with it.
            s = 随机一个(movable).史莱姆;
            x = s->x, y = s->y;
            from = 取地块(z->地图, x, y);
            destinations = 移动目的地(z->地图, x, y, *s);
            goal = 最近的敌人(z->地图, z->上阵史莱姆.at(我方), x, y);
        }
    }
    const 地块指针 to = goal != nullptr ? 最近目的地(destinations, *goal) : nullptr;
    // Nowhere to go, or nobody to go for: the turn ends without a move.
    if (to == nullptr) {
        startRoutine(回合结束());
        co_return;
    }
    if (是传送(*s, x, y, *to)) {
        // 黑暗技能 moves the slime itself partway through; waiting for it makes sure the slime stands
        // on the new tile before the spore check.
        co_await waitFor(startRoutine(z->黑暗技能(from, to)));
    } else {
        s->x = to->x;
        s->y = to->y;
        to->史莱姆移动(*from);
    }
    if (to->有孢子()) startRoutine(z->判断地块是否存在孢子(to));
    startRoutine(回合结束());
}

Routine 敌人回合::选择落子地块() {
    // Kept in a member, which also keeps the slime that s refers to alive across the waits below.
    落子史莱姆 = z->双方队伍.at(敌方).front();
    const 史莱姆& s = *落子史莱姆.史莱姆;
    const 落子观察 look = 观察棋盘(z->地图, s);
    if (look.同色孢子 != nullptr) {
        落子于(look.同色孢子);
        co_return;
    }
    if (!look.孢子.empty()) {
        落子于(随机一个(look.孢子));
        co_return;
    }
    co_await nextFrame();
    // Takes the first player slime in scan order that has a free neighbour, not the closest or
    // weakest.
    for (const auto& [x, y] : look.玩家位置) {
        const std::vector<地块指针> near = 玩家旁落子地块(z->地图, x, y, s);
        if (!near.empty()) {
            落子于(随机一个(near));
            co_return;
        }
    }
    co_await nextFrame();
    const std::vector<地块指针> free = 可落子地块(z->地图, s);
    co_await nextFrame();
    if (free.empty())
        计算其他操作();
    else
        落子于(随机一个(free));
}

void 敌人回合::落子于(const 地块指针& t) {
    落子地块 = t;
    startRoutine(z->生成战斗史莱姆(敌方, t, 落子史莱姆));
    startRoutine(回合结束());
}

Routine 敌人回合::回合结束() {
    // A copy, because the healer's own damage can kill it and 史莱姆提示 then erases it from the live
    // list.
    const std::vector<条目> slimes = z->上阵史莱姆.at(敌方);
    for (const 条目& e : slimes) {
        const 地块指针 t = 取地块(z->地图, e.史莱姆->x, e.史莱姆->y);
        if (t == nullptr || t->停留史莱姆 != e.史莱姆) continue;
        if (e.史莱姆->颜色 == "白色") startRoutine(z->治愈技能(t));
        // Gold needs the mana test here because 光明技能 makes none; for white, 治愈目标 checks the cost.
        if (e.史莱姆->颜色 == "金色" && e.史莱姆->蓝够()) startRoutine(z->光明技能(t));
    }
    co_await waitSeconds(0.1f);
    wjhh->回合开始(0);
}

}  // namespace gelhold
