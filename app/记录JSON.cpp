#include "app/记录JSON.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/core/OrderedMap.h"
#include "framework/core/Range.h"
#include "model/史莱姆.h"
#include "model/存档数据.h"

namespace gelhold {

namespace {

// Any record or field as JSON, as the header describes.
template <class T>
nlohmann::ordered_json 记录JSON(const T& v) {
    using nlohmann::ordered_json;
    if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        return v;
    } else if constexpr (requires { typename T::element_type; v.get(); }) {
        return v ? 记录JSON(*v) : ordered_json(nullptr);
    } else if constexpr (requires { v.has_value(); }) {
        return v ? 记录JSON(*v) : ordered_json(nullptr);
    } else if constexpr (requires { T::类名; }) {
        ordered_json o = ordered_json::object();
        T::各字段(v, [&](const char* name, const auto& field) { o[name] = 记录JSON(field); });
        return o;
    } else if constexpr (requires { typename T::key_type; typename T::mapped_type; }) {
        ordered_json o = ordered_json::object();
        for (const auto& [key, value] : v) {
            if constexpr (std::is_same_v<typename T::key_type, std::string>) o[key] = 记录JSON(value);
            else o[std::to_string(key)] = 记录JSON(value);
        }
        return o;
    } else if constexpr (requires { v.lower; v.upper; }) {
        return ordered_json{{"下限", v.lower}, {"上限", v.upper}};
    } else {
        ordered_json a = ordered_json::array();
        for (const auto& item : v) a.push_back(记录JSON(item));
        return a;
    }
}

}  // namespace

nlohmann::ordered_json 转为JSON(const 存档数据& data) { return 记录JSON(data); }

nlohmann::ordered_json 转为JSON(const 玩家& slot) { return 记录JSON(slot); }

}  // namespace gelhold
