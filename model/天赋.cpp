/*
 * Rolls a talent's values once from its shared rule, which must not be null.
 */
#include "model/天赋.h"

namespace gelhold {

天赋::天赋(std::shared_ptr<const 天赋生成规则> rule) : t(std::move(rule)) {
    索引 = t->索引;
    名称 = t->名称;
    寿命 = t->寿命加成();
    属性成长.reserve(t->天赋成长列表.size());
    for (const 天赋成长& g : t->天赋成长列表) 属性成长[g.成长名称] = g.生成成长值();
}

}  // namespace gelhold
