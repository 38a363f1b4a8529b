#pragma once

#include <string>

#include "framework/core/OrderedMap.h"
#include "model/地形深入程度.h"

namespace gelhold {

// A terrain the colony can live in. Every save slot has its own copy of the
// terrain table, because exploration progress belongs to the slot.
struct 地形属性 {
    地形属性() = default;
    地形属性(int 索引, std::string 名称, float 探索度);

    int 索引 = 0;
    // Display name; also names the terrain picture "地形素材/" + 名称.
    std::string 名称;
    // 0 to 1 (slightly above after the last migration step); decides the depth level.
    float 探索度 = 0;
    OrderedMap<int, gelhold::地形深入程度> 地形深入程度;
    // Battle object kind → how many of it the battle board gets, at least and at most.
    OrderedMap<int, int> 影响战斗属性最小值;
    OrderedMap<int, int> 影响战斗属性最大值;

    // max(1, ⌈探索度 ÷ 0.2⌉): level 1 up to 0.2, level 2 up to 0.4, …
    int 探索度索引() const;
    int 奖励随机数() const;
    int 敌人随机数() const;
    std::string 卡牌类型() const;

    template <class S, class V>
    static void 各字段(S& s, V&& v) {
        v("索引", s.索引);
        v("名称", s.名称);
        v("探索度", s.探索度);
        v("地形深入程度", s.地形深入程度);
        v("影响战斗属性最小值", s.影响战斗属性最小值);
        v("影响战斗属性最大值", s.影响战斗属性最大值);
    }
    static constexpr const char* 类名 = "地形属性";
    bool operator==(const 地形属性&) const = default;

private:
    const gelhold::地形深入程度& 当前深度() const;
};

}  // namespace gelhold
