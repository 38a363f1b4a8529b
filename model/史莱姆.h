#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/OrderedMap.h"
#include "model/天赋.h"
#include "model/技能.h"

namespace gelhold {

struct 记录访问;

// The unit of the colony and of every battle. Its ten talents decide its
// colour, purity, lifespan cap, growths and talent skill; level, purity and
// growths give its attributes, and the form skill adjusts them.
class 史莱姆 {
public:
    // Ten talents rolled from the given talent indices; level 1.
    explicit 史莱姆(const std::vector<int>& 天赋列表);
    // Ten talents of index v, at level v1.
    史莱姆(int v, int v1);

    std::string 颜色;
    OrderedMap<成长名, float> 属性成长;
    float 元素力成长 = 0;

private:
    int _寿命 = 0;

public:
    int 寿命上限 = 0;

private:
    int _血量 = 0;

public:
    int 血量上限 = 0;

private:
    int _蓝量 = 0;

public:
    int 蓝量上限 = 0;
    int 攻击 = 0;
    int 防御 = 0;
    int 元素力 = 0;
    float 纯度 = 0;
    int 等级 = 0;

private:
    int _经验 = 0;

public:
    std::shared_ptr<const 技能> 形态技能;
    std::shared_ptr<const 技能> 天赋技能;
    bool 新获得 = true;
    std::vector<天赋> 天赋索引列表;
    // Element 0–6 → summed talent weight (tier + 1), in first-seen order.
    OrderedMap<int, int> 天赋索引_数量;

private:
    // Awakened talent index (≥ 7) → how many the slime has.
    OrderedMap<int, int> 激发天赋;

public:
    int 元素天赋和 = 0;

private:
    // 0 to 6, or 7 for a rainbow slime.
    int 自身代表元素 = 0;

public:
    int 奖励精华 = 0;
    // In battle: 1 the player's side, 0 the enemy's.
    int 史莱姆阵营 = 0;
    int x = 0;
    int y = 0;

private:
    std::array<std::string, 8> 史莱姆颜色名称;

public:
    // Battle-only modifiers ("攻击", "防御", "血量", "蓝量"); absent outside battle.
    std::optional<OrderedMap<std::string, int>> 临时状态;

    // ---- guarded values ----
    int 寿命() const { return _寿命; }
    void 寿命(int value);
    // Read clamped to [0, cap]; stored as given.
    int 血量() const;
    void 血量(int value) { _血量 = value; }
    int 蓝量() const;
    void 蓝量(int value) { _蓝量 = value; }
    int 经验() const { return _经验; }
    // Stores the experience, then levels up as far as it reaches.
    void 经验(int value);

    int 经验上限() const { return 2 * 等级 * 等级; }
    // The slime's share of the colony's food cap: ⌈等级 ÷ 10⌉ × 100.
    int 负重() const { return (等级 + 9) / 10 * 100; }
    bool 蓝够() const;
    int 代表元素() const { return 自身代表元素; }
    const OrderedMap<int, int>& 激发天赋表() const { return 激发天赋; }

    // ---- attribute rules ----
    void 计算天赋列表();
    std::string 判断史莱姆颜色();
    void 初始化属性(int v);
    void 选择初始技能();
    void 计算寿命上限();
    void 计算元素力();
    void 更新基础属性();
    void 判断形态技能();
    void 分化();
    void 升级();
    void 重新计算属性();

    // ---- life cycle ----
    // The day step calls this when the age has passed the cap; the caller
    // then removes the slime from the colony.
    void 下课();
    void 诞生史莱姆(int v);
    // Takes ten entries out of l and adds the child to the colony in use.
    void 生成史莱姆(std::vector<int>& l);
    static int 天赋突变(int t);

    template <class S, class V>
    static void 各字段(S& s, V&& v) {
        v("颜色", s.颜色);
        v("属性成长", s.属性成长);
        v("元素力成长", s.元素力成长);
        v("_寿命", s._寿命);
        v("寿命上限", s.寿命上限);
        v("_血量", s._血量);
        v("血量上限", s.血量上限);
        v("_蓝量", s._蓝量);
        v("蓝量上限", s.蓝量上限);
        v("攻击", s.攻击);
        v("防御", s.防御);
        v("元素力", s.元素力);
        v("纯度", s.纯度);
        v("等级", s.等级);
        v("_经验", s._经验);
        v("形态技能", s.形态技能);
        v("天赋技能", s.天赋技能);
        v("新获得", s.新获得);
        v("天赋索引列表", s.天赋索引列表);
        v("天赋索引_数量", s.天赋索引_数量);
        v("激发天赋", s.激发天赋);
        v("元素天赋和", s.元素天赋和);
        v("自身代表元素", s.自身代表元素);
        v("奖励精华", s.奖励精华);
        v("史莱姆阵营", s.史莱姆阵营);
        v("x", s.x);
        v("y", s.y);
        v("史莱姆颜色名称", s.史莱姆颜色名称);
        v("临时状态", s.临时状态);
    }
    static constexpr const char* 类名 = "史莱姆";

private:
    friend struct 记录访问;
    史莱姆();
    // The ten talents, built from rule indices.
    void 生成天赋(const std::vector<int>& indices);
};

}  // namespace gelhold
