#pragma once

#include <nlohmann/json.hpp>

namespace gelhold {

class 存档数据;
class 玩家;

// The save data, and one slot, as JSON for the driver's `state`: every field
// of every record under its own name in declaration order (private ones
// included), objects written out in full wherever they stand. Maps keep
// their order; integer keys become strings.
nlohmann::ordered_json 转为JSON(const 存档数据& data);
nlohmann::ordered_json 转为JSON(const 玩家& slot);

}  // namespace gelhold
