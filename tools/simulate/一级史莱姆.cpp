/*
 * Builds many level-1 slimes for each talent in the table and reduces them to mean, minimum and
 * maximum per attribute.
 */
#include "一级史莱姆.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "framework/core/Random.h"
#include "model/史莱姆.h"
#include "model/天赋生成规则.h"
#include "model/技能.h"
#include "model/资源.h"

namespace gelhold {

namespace {

// The order is fixed by the header's 属性 comment; measure relies on index 4 being element power.
std::array<int, 6> attributes(const 史莱姆& s) {
    return {s.血量上限, s.蓝量上限, s.攻击, s.防御, s.元素力, s.寿命上限};
}

// count must be at least 1, since the means divide by it.
一级史莱姆 measure(int talent, int count) {
    一级史莱姆 m;
    m.天赋索引 = talent;
    m.天赋名称 = 资源::单例().天赋生成规则字典.at(talent)->名称;
    std::array<long long, 6> sums{};
    std::shared_ptr<const 技能> skill;
    for (int i = 0; i < count; ++i) {
        const 史莱姆 s(talent, 1);
        const std::array<int, 6> values = attributes(s);
        for (std::size_t k = 0; k < values.size(); ++k) {
            取值范围& range = m.属性[k];
            // The first slime sets both bounds, so the initial 0 never passes for a minimum.
            range.最小 = i == 0 ? values[k] : std::min(range.最小, values[k]);
            range.最大 = i == 0 ? values[k] : std::max(range.最大, values[k]);
            sums[k] += values[k];
        }
        m.颜色 = s.颜色;
        skill = s.天赋技能;
    }
    for (std::size_t k = 0; k < sums.size(); ++k)
        m.属性[k].平均 = static_cast<double>(sums[k]) / count;
    if (skill) {
        m.技能名称 = skill->名称;
        // The mean is rounded to a whole number first: 12.5 is costed as 13.
        m.技能耗蓝 = skill->消耗蓝量(static_cast<float>(std::round(m.属性[4].平均)));
    }
    return m;
}

}  // namespace

std::vector<一级史莱姆> 测量一级史莱姆(int 数量, std::uint64_t 种子) {
    // Seeded once for the whole table, not per talent, so the draws run on from one talent to the
    // next.
    engineRandom().seed(种子);
    std::vector<一级史莱姆> out;
    for (const auto& [key, rule] : 资源::单例().天赋生成规则字典) out.push_back(measure(key, 数量));
    return out;
}

}  // namespace gelhold
