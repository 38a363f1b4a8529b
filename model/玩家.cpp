/*
 * Runs a colony from day to day. A migration shifts exploration between terrains, lets a day pass
 * and deals new cards. A passing day ages the slimes, removes those past their lifespan, and then
 * feeds or starves the rest. Where the colony stands, its richness and its danger are stored
 * results that 选择所在地形 works out from the terrain table.
 */
#include "model/玩家.h"

#include <algorithm>
#include <cmath>

#include "framework/storage/DeviceClock.h"
#include "framework/scene/事件.h"
#include "framework/services/提示接收者.h"
#include "framework/utilities/方法.h"
#include "model/史莱姆.h"
#include "model/存档.h"
#include "model/深拷贝.h"
#include "model/资源.h"

namespace gelhold {

namespace {

// Small values round away: 1% of 99 is 0, so a slime with a maximum below 100 neither gains nor
// loses a daily point.
int floorTimes(int value, float factor) {
    return static_cast<int>(std::floor(static_cast<float>(value) * factor));
}

// A uniform pick among the terrains that pass the test, in table order; null
// when none does.
template <class Test>
std::shared_ptr<地形属性> pickTerrain(const OrderedMap<int, std::shared_ptr<地形属性>>& terrains, Test test) {
    std::vector<std::shared_ptr<地形属性>> candidates;
    for (const auto& [key, terrain] : terrains)
        if (test(key, *terrain)) candidates.push_back(terrain);
    // Without this the draw below would run from 0 to -1.
    if (candidates.empty()) return nullptr;
    const int i = 方法::单例().随机数(0, static_cast<int>(candidates.size()) - 1);
    return candidates[static_cast<std::size_t>(i)];
}

}  // namespace

玩家::玩家() {
    地形位置名称 = {"", "边缘", "外围", "之中", "深处", "中心"};
    解锁 = false;
    游戏时间 = 1;
    精华 = 100;
    宝石 = 腐蚀 = 腐蚀上限 = 所在地形索引 = 0;
    // The slot gets its own terrains, since migration changes their exploration degrees in place.
    地形字典 = 深拷贝(资源::单例().地形字典);
    for (int talent : {0, 2})
        for (int i = 0; i < 5; ++i) 队伍.push_back(std::make_shared<史莱姆>(talent, 1));
    // The cap is the sum of what the team carries, so the team has to be filled first.
    _食物 = 食物上限();
    选择所在地形();
    初始化卡牌数组();
    广告次数.insert(0, {});
    广告次数.insert(1, {});
}

int 玩家::食物() const { return std::clamp(_食物, 0, std::max(0, 食物上限())); }

int 玩家::食物上限() const {
    int cap = 0;
    for (const auto& s : 队伍)
        if (s) cap += s->负重();
    return cap;
}

int 玩家::消耗() const { return floorTimes(食物上限(), 0.01f); }

std::string 玩家::日期() { return DeviceClock::date(); }

std::string 玩家::当前位置() const {
    // A terrain raised past 1 sits at depth 6, which has no name of its own:
    // it reads as the centre, like depth 5.
    auto place = [this](const 地形属性& t) {
        return 地形位置名称[static_cast<std::size_t>(std::clamp(t.探索度索引(), 1, 5))];
    };
    return 所在地形->名称 + place(*所在地形) + "与" + 交界地形->名称 + place(*交界地形) + "交界处";
}

// Each terrain adds its degree times the upper bound at its current depth, rounded down on its
// own: 0.25 of 50 adds 12.
int 玩家::按深度求和(Range<int> gelhold::地形深入程度::*range) const {
    int sum = 0;
    for (const auto& [key, t] : 地形字典) {
        const int upper = (t->地形深入程度.at(t->探索度索引()).*range).upper;
        sum += static_cast<int>(std::floor(t->探索度 * static_cast<float>(upper)));
    }
    return sum;
}

int 玩家::计算富饶程度() const { return 按深度求和(&地形深入程度::奖励值范围); }

int 玩家::计算危险程度() const { return 按深度求和(&地形深入程度::敌人值范围); }

void 玩家::选择所在地形() {
    std::vector<std::shared_ptr<地形属性>> order;
    for (const auto& [key, t] : 地形字典) order.push_back(t);
    // Sorts a separate list, so the table keeps its order; terrains of equal degree stay in table
    // order. Fewer than two terrains make at() below throw.
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a->探索度 > b->探索度; });
    所在地形 = order.at(0);
    交界地形 = order.at(1);
    富饶程度 = 计算富饶程度();
    危险程度 = 计算危险程度();
}

void 玩家::初始化卡牌数组() {
    for (auto& card : 卡牌数组) {
        // Every slot draws independently, so one terrain may fill several cards; with nothing
        // explored the slots become null.
        auto terrain = pickTerrain(地形字典, [](int, const 地形属性& t) { return t.探索度 > 0; });
        card = terrain ? std::make_unique<卡牌>(std::move(terrain)) : nullptr;
    }
}

void 玩家::迁徙(int 迁徙地形索引) {
    地形属性& d = *地形字典.at(迁徙地形索引);
    // A terrain already at 1 gains nothing and no other terrain pays, yet the day passes and the
    // cards are dealt again. A degree of 0.995 still passes and ends at about 1.005.
    if (d.探索度 < 1.0f) {
        d.探索度 += 0.01f;
        选择所在地形();
        任意地形探索度减百分之一(迁徙地形索引);
    }
    增加一天();
    初始化卡牌数组();
}

void 玩家::任意地形探索度减百分之一(int 迁徙地形索引) {
    auto other = pickTerrain(地形字典, [&](int key, const 地形属性& t) {
        // The lower limit keeps a degree from going negative; if no other terrain has 0.01 to
        // give, nothing is taken.
        return key != 迁徙地形索引 && t.探索度 >= 0.01f;
    });
    if (other) other->探索度 -= 0.01f;
}

void 玩家::增加一天() {
    游戏时间 += 1;
    // Ageing precedes the meal, so the food cap and the day's consumption count only the slimes
    // still in the team.
    更新史莱姆寿命();
    事件::单例().触发事件("属性");
    扣除食物();
}

void 玩家::更新史莱姆寿命() {
    // Last to first over the colony as it stood, so children born today are
    // neither aged nor tested until tomorrow.
    for (std::size_t i = 队伍.size(); i-- > 0;) {
        const std::shared_ptr<史莱姆> slime = 队伍[i];
        slime->寿命(slime->寿命() + 1);
        // The limit itself is survived: with a limit of 10, a slime goes on the day it turns 11.
        if (slime->寿命上限 < slime->寿命()) {
            slime->下课();
            // Walking down makes this safe for the loop: erasing shifts only places above i, which
            // are not visited again.
            队伍.erase(队伍.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void 玩家::扣除食物() {
    if (食物() > 0) {
        // Starts from the clamped reading, so a store of 130 under a cap of 100 becomes 99. Food 1
        // under a cap of 500 pays 5 and stores -4, which reads as 0 and means hunger the next day.
        _食物 = 食物() - 消耗();
        史莱姆血量变化(1);
    } else {
        史莱姆血量变化(0);
    }
}

void 玩家::史莱姆血量变化(int v) {
    if (v != 0) {
        for (const auto& s : 队伍) {
            s->血量(s->血量() + floorTimes(s->血量上限, 0.01f));
            s->蓝量(s->蓝量() + floorTimes(s->蓝量上限, 0.01f));
        }
        显示提示("全队恢复血蓝1");
        return;
    }
    // Hunger never takes a slime below about a tenth of its maximum.
    for (const auto& s : 队伍) {
        // With a maximum of 200 the threshold is 22 and the loss 2, so health stops falling at 20
        // or 21.
        if (s->血量() >= floorTimes(s->血量上限, 0.11f)) s->血量(s->血量() - floorTimes(s->血量上限, 0.01f));
        if (s->蓝量() >= floorTimes(s->蓝量上限, 0.11f)) s->蓝量(s->蓝量() - floorTimes(s->蓝量上限, 0.01f));
    }
    显示提示("食物不足");
    显示提示("全队损失血蓝1%");
}

// Spends 奖励 as one pool in team order, on health for 0 and mana for 1: 30 points over slimes
// missing 20 and 15 give 20 and 10. What nobody needs is lost.
void 玩家::史莱姆恢复(int v, int 奖励) {
    for (const auto& s : 队伍) {
        if (奖励 <= 0) break;
        if (!s) continue;
        if (v == 0 && s->血量() < s->血量上限) {
            const int a = std::min(s->血量上限 - s->血量(), 奖励);
            s->血量(s->血量() + a);
            奖励 -= a;
        } else if (v == 1 && s->蓝量() < s->蓝量上限) {
            const int a = std::min(s->蓝量上限 - s->蓝量(), 奖励);
            s->蓝量(s->蓝量() + a);
            奖励 -= a;
        }
    }
}

int 玩家::广告观看次数(int v) {
    const std::string d = 日期();
    OrderedMap<std::string, int>& views = 广告次数[v];
    // The first call on a new date drops the older entry and starts again at 5, so one date is
    // kept per kind.
    if (!views.contains(d)) {
        views.clear();
        views.insert(d, 5);
    }
    return views.at(d);
}

bool 玩家::保存() { return 存档::尝试存储(); }

}  // namespace gelhold
