#pragma once

#include <string>
#include <vector>

#include "model/天赋成长.h"

namespace gelhold {

// One talent kind. Index mod 7 is the element (0 green/life, 1 blue/ice,
// 2 red/fire, 3 purple/thunder, 4 gold/light, 5 black/dark, 6 white) and index
// div 7 the tier (0, 1, 2).
struct 天赋生成规则 {
    int 索引 = 0;
    std::string 名称;
    int 寿命1 = 0;
    int 寿命2 = 0;
    // Eleven growths; the slime rules take the element growths by position 5 to 10.
    std::vector<天赋成长> 天赋成长列表;

    // Uniform from 寿命1 to 寿命2, both included.
    int 寿命加成() const;

    template <class S, class V>
    static void 各字段(S& s, V&& v) {
        v("索引", s.索引);
        v("名称", s.名称);
        v("寿命1", s.寿命1);
        v("寿命2", s.寿命2);
        v("天赋成长列表", s.天赋成长列表);
    }
    static constexpr const char* 类名 = "天赋生成规则";
    bool operator==(const 天赋生成规则&) const = default;
};

}  // namespace gelhold
