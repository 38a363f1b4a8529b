#pragma once

namespace gelhold {

// One enemy strength band: the card enemy values up to 敌人最终值 get this
// many enemies of this level, drawn from gacha offer 卡池.
struct 敌人生成规则 {
    int 索引 = 0;
    int 敌人最终值 = 0;
    int 卡池 = 0;
    int 数量范围1 = 0;
    int 数量范围2 = 0;
    int 等级范围1 = 0;
    int 等级范围2 = 0;
    int 精华奖励1 = 0;
    int 精华奖励2 = 0;

    // Each draws anew, both bounds included.
    int 数量() const;
    int 等级() const;
    int 奖励() const;
};

}  // namespace gelhold
