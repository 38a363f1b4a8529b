#pragma once

#include <string>

#include "framework/core/OrderedMap.h"

namespace gelhold {

// A gacha offer: the texts the gacha screen shows, and the talent weights
// its draws (and the enemies made from it) use.
struct ckgz {
    int id = 0;
    std::string a;
    std::string b;
    std::string c;
    std::string d;
    // Talent index → weight, in table order.
    OrderedMap<int, float> dic;
};

}  // namespace gelhold
