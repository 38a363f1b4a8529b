#include "model/地形属性.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

namespace gelhold {

地形属性::地形属性(int 索引_, std::string 名称_, float 探索度_)
    : 索引(索引_), 名称(std::move(名称_)), 探索度(探索度_) {}

int 地形属性::探索度索引() const {
    // Single precision on purpose: 0.4 must give level 2, 0.41 level 3.
    const float level = std::ceil(探索度 / 0.2f);
    // A degree read from a damaged save may be anything; keep the cast defined.
    if (!(level >= 1.0f)) return 1;
    if (level > 1000.0f) return 1000;
    return static_cast<int>(level);
}

const gelhold::地形深入程度& 地形属性::当前深度() const {
    const int level = 探索度索引();
    if (const auto* depth = 地形深入程度.find(level)) return *depth;
    throw std::out_of_range(fmt::format("地形“{}”没有深度 {}（探索度 {}）", 名称, level, 探索度));
}

int 地形属性::奖励随机数() const { return 当前深度().奖励随机数(); }
int 地形属性::敌人随机数() const { return 当前深度().敌人随机数(); }
std::string 地形属性::卡牌类型() const { return 当前深度().卡牌类型(); }

}  // namespace gelhold
