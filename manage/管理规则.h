#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/OrderedMap.h"
#include "model/ckgz.h"

namespace gelhold {

class 史莱姆;
class 天赋;
class 玩家;
struct 天赋生成规则;

// The rules of the colony screens that need no scene: the list's sorts,
// decomposition, the level-up arithmetic, the gacha's prices and rolls, the
// radar charts' values and the fusion's talent comparison.

using 史莱姆列表 = std::vector<std::shared_ptr<史莱姆>>;
using 天赋规则表 = OrderedMap<int, std::shared_ptr<const 天赋生成规则>>;

// ---- the list ----

// Sorted copies; slimes that compare equal keep their order in l. Colours
// follow the colour table (绿色, 蓝色, 红色, 紫色, 金色, 黑色, 白色, 彩色):
// a fixed order a player can learn, unlike the byte order of the names.
// Levels and talent weight totals go highest first.
史莱姆列表 队伍按颜色(const 史莱姆列表& l);
史莱姆列表 队伍按等级(const 史莱姆列表& l);
史莱姆列表 队伍按天赋(const 史莱姆列表& l);

// The slime's position in the colony, or −1 when it is not in it.
int 队伍位置(const 史莱姆列表& 队伍, const 史莱姆* s);

// What decomposing the slime pays: 等级² + 50.
int 分解精华(const 史莱姆& s);

// ---- level-up ----

inline constexpr int 最高等级 = 200;
// The sum of 2·n² for n = 1 … 199: from level 1 to the highest level.
inline constexpr int 史莱姆满级所需经验 = 5293400;

// From the start of level 等级 to the highest level (0 at level 200).
int 升到满级所需经验(int 等级);

struct 升级结果 {
    // The experience into the level reached.
    int 剩余经验 = 0;
    int 升级数量 = 0;
};
// What spending 消耗精华 on a slime of that level and experience buys.
升级结果 计算升级经验(int 等级, int 经验, int 消耗精华);

// ---- fusion ----

// A partner gives what takes a slime of its own level to the next: 2 × 等级².
int 融合提供经验(const 史莱姆& 伙伴);

// Twelve rich-text lines of t's lifespan and growths, each green where t's
// value is strictly greater than other's and black otherwise.
std::string 天赋对比(const 天赋& t, const 天赋& other);

// ---- the gacha ----

struct 抽卡价格 {
    // Essence for offer 0, gems for every other offer.
    bool 用精华 = true;
    int 数量 = 0;

    bool 付得起(const 玩家& wj) const;
    // Takes the price; the caller has checked that the player can pay.
    void 支付(玩家& wj) const;
    // "精华不足,抽卡失败" or "宝石不足,抽卡失败".
    const char* 不足提示() const;
};
// 100 essence a draw from offer 0, 1 gem a draw from any other.
抽卡价格 计算抽卡价格(int 卡池, int 次数);

// The talent a roll r of [0, 1] lands on: the first whose running weight sum
// reaches r. The tables refuse offers a roll could miss.
std::optional<int> 掷天赋(const ckgz& 卡池, float r);
// The ten talent indices of one draw, from the engine's random generator.
std::vector<int> 抽取天赋(const ckgz& 卡池);

// ---- differentiation ----

// 100 essence for the warrior form (1), 10000 for the mother form (2).
int 分化价格(int 形态);

// ---- the detail page's radar charts ----

// The most a slime's ten talents can add up to in a growth: ten times the
// largest upper bound any talent rule gives it (0 when no rule gives any).
float 成长上限(const 天赋规则表& rules, std::string_view 成长);

// Corner values, 0 to 1 of the chart's radius, each axis against its
// 成长上限 so that the strongest slime the talents allow fills the chart.
// Elements: 生命, 火焰, 寒冰, 黑暗, 光明, 雷电.
std::vector<float> 元素雷达值(const 史莱姆& s, const 天赋规则表& rules);
// Growths: 生命成长, 蓝量成长, 纯度 (already 0 to 1), 智力, 防御成长, 攻击成长.
std::vector<float> 基础雷达值(const 史莱姆& s, const 天赋规则表& rules);

}  // namespace gelhold
