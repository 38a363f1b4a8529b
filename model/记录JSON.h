#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/OrderedMap.h"
#include "framework/core/Range.h"

namespace gelhold {

// Any record of the game as JSON, every field under its own name in
// declaration order (private ones included), objects written out in full
// wherever they stand. Maps keep their order; integer keys become strings.
template <class T>
nlohmann::ordered_json 转为JSON(const T& v) {
    using nlohmann::ordered_json;
    if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        return v;
    } else if constexpr (requires { typename T::element_type; v.get(); }) {
        return v ? 转为JSON(*v) : ordered_json(nullptr);
    } else if constexpr (requires { v.has_value(); }) {
        return v ? 转为JSON(*v) : ordered_json(nullptr);
    } else if constexpr (requires { T::类名; }) {
        ordered_json o = ordered_json::object();
        T::各字段(v, [&](const char* name, const auto& field) { o[name] = 转为JSON(field); });
        return o;
    } else if constexpr (requires { typename T::key_type; typename T::mapped_type; }) {
        ordered_json o = ordered_json::object();
        for (const auto& [key, value] : v) {
            if constexpr (std::is_same_v<typename T::key_type, std::string>) o[key] = 转为JSON(value);
            else o[std::to_string(key)] = 转为JSON(value);
        }
        return o;
    } else if constexpr (requires { v.lower; v.upper; }) {
        return ordered_json{{"下限", v.lower}, {"上限", v.upper}};
    } else {
        ordered_json a = ordered_json::array();
        for (const auto& item : v) a.push_back(转为JSON(item));
        return a;
    }
}

}  // namespace gelhold
