#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/OrderedMap.h"
#include "model/卡牌.h"
#include "model/地形属性.h"

namespace gelhold {

struct 记录访问;
class 史莱姆;

// One save slot: the colony, its stores, the day, the slot's own terrain table
// with its exploration progress, where the colony stands, the ten cards, and
// the daily counters for ad rewards and gift codes.
class 玩家 {
public:
    // A new slot: day 1, 100 essence, five green and five red level-1 slimes
    // with a full food store, and ten cards dealt.
    玩家();

private:
    int _食物 = 0;

public:
    bool 解锁 = false;
    std::string 存档时间;
    int 游戏时间 = 1;
    int 精华 = 0;
    int 腐蚀 = 0;
    int 腐蚀上限 = 0;
    int 宝石 = 0;
    int 所在地形索引 = 0;
    // The terrain with the highest exploration degree, and the runner-up.
    std::shared_ptr<地形属性> 所在地形;
    int 富饶程度 = 0;
    int 危险程度 = 0;
    std::shared_ptr<地形属性> 交界地形;
    std::vector<std::shared_ptr<史莱姆>> 队伍;
    std::array<std::unique_ptr<卡牌>, 10> 卡牌数组;
    // Ad kind (0 essence, 1 gems) → {date "yyyy-MM-dd" → views left}.
    OrderedMap<int, OrderedMap<std::string, int>> 广告次数;
    OrderedMap<std::string, bool> 一次性礼包码;
    // Gift code → date of its last redemption.
    OrderedMap<std::string, std::string> 每日礼包码;

private:
    std::array<std::string, 6> 地形位置名称;

public:
    OrderedMap<int, std::shared_ptr<地形属性>> 地形字典;

    // Read clamped to [0, 食物上限]; stored as given (it may go negative).
    int 食物() const;
    void 食物(int value) { _食物 = value; }
    int 食物上限() const;
    // ⌊食物上限 × 0.01⌋
    int 消耗() const;
    // Today, "yyyy-MM-dd".
    static std::string 日期();

    std::string 当前位置() const;
    int 计算富饶程度() const;
    int 计算危险程度() const;
    void 选择所在地形();
    void 初始化卡牌数组();
    void 迁徙(int 迁徙地形索引);
    void 任意地形探索度减百分之一(int 迁徙地形索引);
    void 增加一天();
    void 更新史莱姆寿命();
    void 扣除食物();
    void 史莱姆血量变化(int v);
    void 史莱姆恢复(int v, int 奖励);
    int 广告观看次数(int v);
    // Writes the save file; false (the player told) when the write failed.
    bool 保存();

    template <class S, class V>
    static void 各字段(S& s, V&& v) {
        v("_食物", s._食物);
        v("解锁", s.解锁);
        v("存档时间", s.存档时间);
        v("游戏时间", s.游戏时间);
        v("精华", s.精华);
        v("腐蚀", s.腐蚀);
        v("腐蚀上限", s.腐蚀上限);
        v("宝石", s.宝石);
        v("所在地形索引", s.所在地形索引);
        v("所在地形", s.所在地形);
        v("富饶程度", s.富饶程度);
        v("危险程度", s.危险程度);
        v("交界地形", s.交界地形);
        v("队伍", s.队伍);
        v("卡牌数组", s.卡牌数组);
        v("广告次数", s.广告次数);
        v("一次性礼包码", s.一次性礼包码);
        v("每日礼包码", s.每日礼包码);
        v("地形位置名称", s.地形位置名称);
        v("地形字典", s.地形字典);
    }
    static constexpr const char* 类名 = "玩家";

private:
    friend struct 记录访问;
    struct 读档用 {};
    explicit 玩家(读档用) {}

    int 按深度求和(Range<int> gelhold::地形深入程度::*range) const;
};

}  // namespace gelhold
