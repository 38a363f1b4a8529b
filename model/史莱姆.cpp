/*
 * Derives a slime's attributes from its ten talents, level and form skill. Talents are first
 * summed into growths, colour, purity and leading element; these select the talent skill and feed
 * the lifespan cap, element power and battle attributes. Later steps read fields set by earlier
 * ones, so the order in the constructors, 初始化属性 and 重新计算属性 matters.
 */
#include "model/史莱姆.h"

#include <algorithm>
#include <cmath>

#include "model/资源.h"

namespace gelhold {

namespace {

constexpr std::array<const char*, 8> kColourNames{"绿色", "蓝色", "红色", "紫色", "金色", "黑色", "白色", "彩色"};
constexpr int kRainbow = 7;
constexpr int kMaxLevel = 200;

int ceilTimes(int value, float factor) {
    return static_cast<int>(std::ceil(static_cast<float>(value) * factor));
}

}  // namespace

史莱姆::史莱姆() {
    for (std::size_t i = 0; i < kColourNames.size(); ++i) 史莱姆颜色名称[i] = kColourNames[i];
}

史莱姆::史莱姆(const std::vector<int>& 天赋列表) : 史莱姆() {
    生成天赋(天赋列表);
    计算天赋列表();
    初始化属性(1);
}

史莱姆::史莱姆(int v, int v1) : 史莱姆() {
    生成天赋(std::vector<int>(10, v));
    计算天赋列表();
    初始化属性(v1);
}

// Appends to the talent list, so it must start empty. Fewer than ten indices throw, and extra ones
// are ignored.
void 史莱姆::生成天赋(const std::vector<int>& indices) {
    const auto& rules = 资源::单例().天赋生成规则字典;
    天赋索引列表.reserve(10);
    for (std::size_t i = 0; i < 10; ++i) 天赋索引列表.emplace_back(rules.at(indices.at(i)));
}

// The inner max keeps the clamp's bounds in order even if the cap is negative.
int 史莱姆::血量() const { return std::clamp(_血量, 0, std::max(0, 血量上限)); }

int 史莱姆::蓝量() const { return std::clamp(_蓝量, 0, std::max(0, 蓝量上限)); }

void 史莱姆::经验(int value) {
    _经验 = value;
    升级();
}

bool 史莱姆::蓝够() const { return 蓝量() >= 天赋技能->消耗蓝量(static_cast<float>(元素力)); }

void 史莱姆::计算天赋列表() {
    寿命上限 = 0;
    元素天赋和 = 0;
    天赋索引_数量.clear();
    属性成长.clear();
    激发天赋.clear();
    for (const 天赋& t : 天赋索引列表) {
        寿命上限 += t.寿命;
        if (t.索引 > 6) 激发天赋[t.索引] += 1;
        const int element = t.索引 % 7;
        // Talent 15 belongs to element 15 % 7 = 1 and weighs 15 / 7 + 1 = 3.
        const int weight = t.索引 / 7 + 1;
        元素天赋和 += weight;
        天赋索引_数量[element] += weight;
        for (const auto& [name, value] : t.属性成长) 属性成长[name] += value;
    }
    颜色 = 判断史莱姆颜色();
}

std::string 史莱姆::判断史莱姆颜色() {
    // Seven different awakened talents make a rainbow slime.
    if (激发天赋.size() > 6) {
        纯度 = 1;
        自身代表元素 = kRainbow;
        return 史莱姆颜色名称[kRainbow];
    }
    // Weight decides, not count: four talents of index 8 weigh 8 and beat six of index 0, giving
    // blue with purity 8 / 14, about 0.57.
    int best = 0;
    std::string colour;
    for (int e = 0; e <= 6; ++e) {
        const int* weight = 天赋索引_数量.find(e);
        if (weight == nullptr || *weight <= best) continue;  // ties go to the lower element
        best = *weight;
        colour = 史莱姆颜色名称[static_cast<std::size_t>(e)];
        自身代表元素 = e;
        纯度 = static_cast<float>(*weight) / static_cast<float>(元素天赋和);
    }
    return colour;
}

void 史莱姆::初始化属性(int v) {
    等级 = v;
    寿命(1);
    选择初始技能();
    计算寿命上限();
    计算元素力();
    更新基础属性();
}

void 史莱姆::选择初始技能() {
    const auto& skills = 资源::单例().技能字典;
    形态技能 = skills.at(0).at(0);
    天赋技能 = skills.at(1).at(自身代表元素);
}

void 史莱姆::计算寿命上限() {
    // Summing afresh keeps the rainbow factor from compounding when this runs again.
    寿命上限 = 0;
    for (const 天赋& t : 天赋索引列表) 寿命上限 += t.寿命;
    if (自身代表元素 == kRainbow) 寿命上限 *= 5;
}

void 史莱姆::计算元素力() {
    if (颜色 == 史莱姆颜色名称[6] || 颜色 == 史莱姆颜色名称[kRainbow]) {
        元素力成长 = 0;
        // White and rainbow slimes use the sum of the six element growths.
        for (std::size_t i = 第一个元素成长; i < 天赋成长名称.size(); ++i) 元素力成长 += 属性成长.at(天赋成长名称[i]);
    } else {
        // Picks by position, so the growths must have been inserted in the order of 天赋成长名称.
        元素力成长 = 属性成长.entryAt(static_cast<std::size_t>(自身代表元素) + 第一个元素成长).second;
    }
}

void 史莱姆::更新基础属性() {
    const float I = 属性成长.at("智力");
    const float P = 纯度;
    // At level 1 this is 21; growth 2, intelligence 1.5 and purity 0.5 then give 31.5, stored as
    // 31. Health and mana are refilled as well.
    const float L = static_cast<float>(等级 + 20);
    // Left to right in single precision, then floored.
    auto g = [&](float x) { return static_cast<int>(std::floor(x * L * I * P)); };
    血量上限 = g(属性成长.at("生命成长"));
    _血量 = 血量上限;
    蓝量上限 = g(属性成长.at("蓝量成长"));
    _蓝量 = 蓝量上限;
    攻击 = g(属性成长.at("攻击成长"));
    防御 = g(属性成长.at("防御成长"));
    元素力 = g(元素力成长);
    判断形态技能();
}

// Scales the current values in place, so it must follow freshly computed ones; a second call would
// compound. A warrior's attack of 15 becomes 17.
void 史莱姆::判断形态技能() {
    if (!形态技能) return;
    float factor = 0;
    switch (形态技能->索引) {
        case 1: factor = 1.1f; break;  // warrior
        case 2: factor = 0.5f; break;  // mother
        default: return;
    }
    攻击 = ceilTimes(攻击, factor);
    防御 = ceilTimes(防御, factor);
    血量上限 = ceilTimes(血量上限, factor);
    _血量 = 血量上限;
}

void 史莱姆::分化() {
    if (!形态技能) return;
    if (形态技能->索引 == 1) 寿命上限 *= 10;
    if (形态技能->索引 == 2) 寿命上限 *= 50;
    判断形态技能();
}

void 史莱姆::升级() {
    while (等级 < kMaxLevel && _经验 >= 经验上限()) {
        // The cap depends on the level, so it is subtracted before the level rises. At level 1, 12
        // experience pays 2, then 8, and leaves 2 at level 3.
        _经验 -= 经验上限();
        等级 += 1;
        更新基础属性();
    }
}

// Returns the slime to form skill 0 and drops the form's lifespan factor, while level, age and
// experience stay.
void 史莱姆::重新计算属性() {
    计算天赋列表();
    选择初始技能();
    计算寿命上限();
    计算元素力();
    更新基础属性();
}

}  // namespace gelhold
