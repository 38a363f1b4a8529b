/*
 * Works out the colony screens' orders, prices, rolls and chart values from the slimes, talents
 * and tables passed in. 支付 changes the player and 抽取天赋 advances the random generator; the rest
 * only read. The cost of a level, 2 × level², is written out separately in 升到满级所需经验, 计算升级经验 and
 * 融合提供经验, and has to stay the same in all three.
 */
#include "manage/管理规则.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "model/加权抽取.h"
#include "model/史莱姆.h"
#include "model/天赋.h"
#include "model/天赋生成规则.h"
#include "model/玩家.h"

namespace gelhold {

namespace {

// Sorts by ascending key, so callers negate the key for highest first. The copy holds the same
// slimes as l, not clones.
template <class Key>
史莱姆列表 stableSorted(const 史莱姆列表& l, Key key) {
    史莱姆列表 sorted = l;
    std::stable_sort(sorted.begin(), sorted.end(), [&](const auto& a, const auto& b) { return key(*a) < key(*b); });
    return sorted;
}

// Both the number of rolls in a draw and the factor in 成长上限, so the charts follow when it changes.
constexpr int kTalentsPerSlime = 10;

// The comparison's lines: label, then how to read the value of a talent.
struct 对比行 {
    const char* 标签;
    const char* 成长;  // nullptr for the lifespan
};
// The second entry has to be a key of 属性成长; the label is free to differ, as 智慧 does from 智力.
constexpr std::array<对比行, 12> kCompared{{
    {">寿命：", nullptr},
    {">生命成长：", "生命成长"},
    {">蓝量成长：", "蓝量成长"},
    {">攻击成长：", "攻击成长"},
    {">防御成长：", "防御成长"},
    {">智慧：", "智力"},
    {">生命元素：", "生命元素"},
    {">寒冰元素：", "寒冰元素"},
    {">火焰元素：", "火焰元素"},
    {">雷电元素：", "雷电元素"},
    {">光明元素：", "光明元素"},
    {">黑暗元素：", "黑暗元素"},
}};
constexpr const char* kNotBetter = "#000000";
constexpr const char* kBetter = "#009403";

float valueOf(const 天赋& t, const 对比行& line) {
    return line.成长 == nullptr ? static_cast<float>(t.寿命) : t.属性成长.at(line.成长);
}

// This order decides which corner each value of 元素雷达值 lands on.
constexpr std::array<const char*, 6> kElementAxes{"生命元素", "火焰元素", "寒冰元素", "黑暗元素", "光明元素", "雷电元素"};

float share(float value, float most) { return most > 0 ? value / most : 0; }

}  // namespace

史莱姆列表 队伍按颜色(const 史莱姆列表& l) {
    // The own element is the colour's row in the colour table.
    return stableSorted(l, [](const 史莱姆& s) { return s.代表元素(); });
}

史莱姆列表 队伍按等级(const 史莱姆列表& l) {
    return stableSorted(l, [](const 史莱姆& s) { return -s.等级; });
}

史莱姆列表 队伍按天赋(const 史莱姆列表& l) {
    return stableSorted(l, [](const 史莱姆& s) { return -s.元素天赋和; });
}

int 队伍位置(const 史莱姆列表& 队伍, const 史莱姆* s) {
    // Compares addresses, so two slimes with equal values stay distinct.
    const auto it = std::find_if(队伍.begin(), 队伍.end(), [&](const auto& x) { return x.get() == s; });
    return it == 队伍.end() ? -1 : static_cast<int>(it - 队伍.begin());
}

int 分解精华(const 史莱姆& s) { return s.等级 * s.等级 + 50; }

int 升到满级所需经验(int 等级) {
    // Adds up the levels already passed: level 3 has 2 + 8 = 10 behind it, which leaves 5293390.
    int reached = 0;
    for (int i = 1; i < 等级; ++i) reached += 2 * i * i;
    return 史莱姆满级所需经验 - reached;
}

升级结果 计算升级经验(int 等级, int 经验, int 消耗精华) {
    // Experience already held counts too. Level 1 with 1 experience and 10 spent starts at 11,
    // pays 2 and 8, and stops at level 3 with 1 left, since the next level costs 18.
    int a = 消耗精华 + 经验;
    升级结果 r{a, 0};
    // At 最高等级 the loop does not run, and whatever is left stays in 剩余经验.
    for (int L = 等级; L < 最高等级; ++L) {
        const int c = 2 * L * L;
        if (a < c) break;
        a -= c;
        r.剩余经验 = a;
        r.升级数量 += 1;
    }
    return r;
}

int 融合提供经验(const 史莱姆& 伙伴) { return 2 * 伙伴.等级 * 伙伴.等级; }

std::string 天赋对比(const 天赋& t, const 天赋& other) {
    std::string text;
    for (const 对比行& line : kCompared) {
        const float mine = valueOf(t, line);
        // Each line after the first closes the tag of the line before it; the return closes the
        // last one.
        text += text.empty() ? "<color=" : "</color>\n<color=";
        // Compares the unrounded values, so 1.004 is green against 1.001 though both print as
        // 1.00.
        text += fmt::format("{}{}{:.2f}", mine > valueOf(other, line) ? kBetter : kNotBetter, line.标签, mine);
    }
    return text + "</color>";
}

bool 抽卡价格::付得起(const 玩家& wj) const { return (用精华 ? wj.精华 : wj.宝石) >= 数量; }

// The conditional yields the player's field itself, not a copy, so the subtraction reaches the
// player.
void 抽卡价格::支付(玩家& wj) const { (用精华 ? wj.精华 : wj.宝石) -= 数量; }

const char* 抽卡价格::不足提示() const { return 用精华 ? "精华不足,抽卡失败" : "宝石不足,抽卡失败"; }

抽卡价格 计算抽卡价格(int 卡池, int 次数) {
    // Ten draws cost 1000 essence here, and 10 gems from another offer.
    if (卡池 == 0) return {true, 100 * 次数};
    return {false, 次数};
}

std::optional<int> 掷天赋(const ckgz& 卡池, float r) {
    const auto* entry = 加权抽取(卡池.dic, r, [](float w) { return w; });
    // No entry means the roll landed on no talent; 抽取天赋 then adds nothing for it.
    if (entry == nullptr) return std::nullopt;
    return entry->first;
}

std::vector<int> 抽取天赋(const ckgz& 卡池) {
    std::vector<int> talents;
    for (int i = 0; i < kTalentsPerSlime; ++i)
        if (const auto t = 掷天赋(卡池, 方法::单例().随机数(0.0f, 1.0f))) talents.push_back(*t);
    return talents;
}

// Any number but 1 gets the mother form's price.
int 分化价格(int 形态) { return 形态 == 1 ? 100 : 10000; }

float 成长上限(const 天赋规则表& rules, std::string_view 成长) {
    // Starting at 0 means a growth found in no rule gives 0, which share turns into an empty axis
    // instead of dividing by it.
    float most = 0;
    for (const auto& [index, rule] : rules)
        for (const 天赋成长& g : rule->天赋成长列表)
            if (g.成长名称 == 成长) most = std::max(most, g.成长最大值);
    // A largest bound of 1.5 gives 15.
    return static_cast<float>(kTalentsPerSlime) * most;
}

std::vector<float> 元素雷达值(const 史莱姆& s, const 天赋规则表& rules) {
    std::vector<float> values;
    for (const char* axis : kElementAxes) values.push_back(share(s.属性成长.at(axis), 成长上限(rules, axis)));
    return values;
}

std::vector<float> 基础雷达值(const 史莱姆& s, const 天赋规则表& rules) {
    auto axis = [&](const char* name) { return share(s.属性成长.at(name), 成长上限(rules, name)); };
    return {axis("生命成长"), axis("蓝量成长"), s.纯度, axis("智力"), axis("防御成长"), axis("攻击成长")};
}

}  // namespace gelhold
