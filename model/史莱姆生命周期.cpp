// The events of a slime's life that change the colony by themselves: births,
// the end of life, and the mutations children inherit.
#include <fmt/format.h>

#include "framework/services/提示接收者.h"
#include "framework/utilities/方法.h"
#include "model/史莱姆.h"
#include "model/玩家.h"
#include "model/资源.h"

namespace gelhold {

// Only the value just stored is tested: going from 99 to 101 skips a birth, and storing 100 twice
// gives two.
void 史莱姆::寿命(int value) {
    _寿命 = value;
    // Mothers give birth on the days their age reaches 100, 200, 300 …
    if (形态技能 && value % 100 == 0 && 形态技能->索引 == 2) {
        显示提示(fmt::format("等级{}的{}母体史莱姆诞出一个新成员", 等级, 颜色));
        诞生史莱姆(1);
    }
}

void 史莱姆::下课() {
    const int L = 等级;
    const int F = 形态技能 ? 形态技能->索引 : 0;
    // A level 15 slime pays 225 essence. From level 20, a slime without a form splits into two and
    // pays nothing.
    if (L < 20 || F >= 1) {
        资源::单例().玩家().精华 += L * L;
        if (F == 2)
            显示提示(fmt::format("等级{}的母体史莱姆寿命已耗尽，史莱姆精华+{}", L, L * L));
        else if (F == 1)
            显示提示(fmt::format("等级{}的战士史莱姆寿命已耗尽，史莱姆精华+{}", L, L * L));
        else if (F == 0)
            显示提示(fmt::format("等级{}的{}史莱姆寿命已耗尽，史莱姆精华+{}", L, 颜色, L * L));
        return;
    }
    显示提示(fmt::format("等级{}的{}史莱姆寿命已耗尽，分裂成两个", L, 颜色));
    诞生史莱姆(2);
}

void 史莱姆::诞生史莱姆(int v) {
    if (v <= 0) return;
    std::vector<int> indices;
    indices.reserve(static_cast<std::size_t>(10 * v));
    // Every pass mutates the parent's talents anew. Two children share a pool of twenty, so either
    // may receive talents from both passes.
    for (int pass = 0; pass < v; ++pass)
        for (const 天赋& t : 天赋索引列表) indices.push_back(天赋突变(t.索引));
    for (int child = 0; child < v; ++child) 生成史莱姆(indices);
}

// The pool must hold at least ten entries; drawn ones are removed so that siblings cannot reuse
// them.
void 史莱姆::生成史莱姆(std::vector<int>& l) {
    std::vector<int> talents;
    talents.reserve(10);
    for (int i = 0; i < 10; ++i) {
        const int pick = 方法::单例().随机数(0, static_cast<int>(l.size()) - 1);
        talents.push_back(l.at(static_cast<std::size_t>(pick)));
        l.erase(l.begin() + pick);
    }
    auto child = std::make_shared<史莱姆>(talents);
    const std::string colour = child->颜色;
    // This may reallocate the colony, so callers must not keep iterators or references into it
    // across a birth.
    资源::单例().玩家().队伍.push_back(std::move(child));
    显示提示(colour + "史莱姆加入了队伍");
}

// Steps of 7 change the tier but keep the element. Talent 9 becomes 16 at a draw of 0.05, 2 at
// 0.5, and stays 9 at 0.8.
int 史莱姆::天赋突变(int t) {
    const float r = 方法::单例().随机数(0.0f, 1.0f);
    if (t <= 6) return r <= 0.1f ? t + 7 : t;
    if (t <= 13) {
        if (r <= 0.1f) return t + 7;
        if (r <= 0.6f) return t - 7;
        return t;
    }
    if (r <= 0.4f) return t - 7;
    if (r <= 0.7f) return t - 14;
    return t;
}

}  // namespace gelhold
