#pragma once

#include <memory>
#include <string>

#include "framework/core/OrderedMap.h"
#include "model/成长名.h"
#include "model/天赋生成规则.h"

namespace gelhold {

struct 记录访问;

// One of a slime's ten talents: a lifespan share and eleven growth values,
// rolled once from its rule and fixed from then on.
class 天赋 {
public:
    explicit 天赋(std::shared_ptr<const 天赋生成规则> rule);

    int 索引 = 0;
    std::string 名称;
    int 寿命 = 0;
    // Growth name → rolled value, in the rule's order.
    OrderedMap<成长名, float> 属性成长;

    const 天赋生成规则& 规则() const { return *t; }

    template <class S, class V>
    static void 各字段(S& s, V&& v) {
        v("索引", s.索引);
        v("名称", s.名称);
        v("寿命", s.寿命);
        v("属性成长", s.属性成长);
        v("t", s.t);
    }
    static constexpr const char* 类名 = "天赋";

private:
    friend struct 记录访问;
    天赋() = default;

    std::shared_ptr<const 天赋生成规则> t;
};

}  // namespace gelhold
