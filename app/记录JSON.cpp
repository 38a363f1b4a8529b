#include "app/记录JSON.h"

#include <array>
#include <charconv>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <fmt/format.h>

#include "framework/core/OrderedMap.h"
#include "framework/core/Range.h"
#include "model/卡牌.h"
#include "model/卡牌类型.h"
#include "model/卡牌难度.h"
#include "model/史莱姆.h"
#include "model/存档数据.h"

namespace gelhold {

namespace {

using json = nlohmann::ordered_json;

// The table a shared row is written to, and the key it is named by.
template <class Row>
struct 共享行;

template <>
struct 共享行<天赋生成规则> {
    static constexpr const char* 表名 = "天赋表";
    static std::string 键(const 天赋生成规则& row) { return std::to_string(row.索引); }
};

template <>
struct 共享行<技能> {
    static constexpr const char* 表名 = "技能表";
    static std::string 键(const 技能& row) { return fmt::format("{}-{}", row.类别, row.索引); }
};

template <>
struct 共享行<卡牌类型> {
    static constexpr const char* 表名 = "卡牌类型表";
    static std::string 键(const 卡牌类型& row) { return std::to_string(row.索引); }
};

template <>
struct 共享行<卡牌难度> {
    static constexpr const char* 表名 = "卡牌难度表";
    static std::string 键(const 卡牌难度& row) { return std::to_string(row.难度); }
};

using 地形表 = OrderedMap<int, std::shared_ptr<地形属性>>;

// A float as the shortest decimal that reads back as the same float, not as
// the double it widens to: 0.4696399, not 0.4696398973464966.
double 短小数(float v) {
    const std::string text = fmt::format("{}", v);
    double out = v;
    std::from_chars(text.data(), text.data() + text.size(), out);
    return out;
}

// An empty object with room for n entries. Growing an object copies the
// entries it holds (their keys are const, so they cannot be moved), each with
// its whole subtree, so every object is sized before it is filled.
json 对象(std::size_t n) {
    json o = json::object();
    o.get_ref<json::object_t&>().reserve(n);
    return o;
}

// One answer's worth of writing: the records, and the shared rows met on the way.
class 记录JSON写入器 {
public:
    json 写出(const 存档数据& data) {
        // One entry more for the battle part that the driver's answer adds.
        json out = 对象(1 + std::tuple_size_v<decltype(表_)> + 1);
        out["存档数据"] = 写(data);
        std::apply([&](auto&... tables) { ((out[tables.表名] = std::move(tables.行)), ...); }, 表_);
        return out;
    }

private:
    template <class Row>
    struct 表 {
        static constexpr const char* 表名 = 共享行<Row>::表名;
        json 行 = json::object();
        // Rows are shared objects: each is compared with the table once.
        std::unordered_map<const Row*, std::string> 已写;
    };

    // Any record or field, as the header describes.
    template <class T>
    json 写(const T& v) {
        if constexpr (std::is_same_v<T, float>) {
            return 短小数(v);
        } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
            return v;
        } else if constexpr (std::is_same_v<T, std::shared_ptr<地形属性>>) {
            return 地形键(v);
        } else if constexpr (requires { typename T::element_type; v.get(); }) {
            using Row = std::remove_const_t<typename T::element_type>;
            if (!v) return nullptr;
            if constexpr (requires { 共享行<Row>::表名; }) return 行键(*v);
            else return 写(*v);
        } else if constexpr (requires { v.has_value(); }) {
            return v ? 写(*v) : json(nullptr);
        } else if constexpr (requires { T::类名; }) {
            return 字段(v);
        } else if constexpr (requires { typename T::key_type; typename T::mapped_type; }) {
            json o = 对象(v.size());
            for (const auto& [key, value] : v) {
                if constexpr (std::is_arithmetic_v<typename T::key_type>) o[std::to_string(key)] = 写(value);
                else o[std::string(std::string_view(key))] = 写(value);
            }
            return o;
        } else if constexpr (requires { v.lower; v.upper; }) {
            return json{{"下限", v.lower}, {"上限", v.upper}};
        } else {
            json a = json::array();
            for (const auto& item : v) a.push_back(写(item));
            return a;
        }
    }

    template <class T>
    json 字段(const T& record) {
        std::size_t count = 0;
        T::各字段(record, [&](const char*, const auto&) { ++count; });
        json o = 对象(count);
        T::各字段(record, [&](const char* name, const auto& field) { o[name] = 写(field); });
        return o;
    }

    // A slot: its terrains are what its other terrain fields name.
    json 写(const 玩家& slot) {
        地形字典_ = &slot.地形字典;
        return 字段(slot);
    }

    // The slot's own terrains, the one place they are written in full.
    json 写(const 地形表& terrains) {
        json o = 对象(terrains.size());
        for (const auto& [key, terrain] : terrains) o[std::to_string(key)] = terrain ? 字段(*terrain) : json(nullptr);
        return o;
    }

    json 地形键(const std::shared_ptr<地形属性>& terrain) const {
        if (!terrain) return nullptr;
        if (地形字典_ != nullptr)
            for (const auto& [key, own] : *地形字典_)
                if (own == terrain) return std::to_string(key);
        throw std::runtime_error(fmt::format("地形“{}”不在所属存档的地形字典中", terrain->名称));
    }

    template <class Row>
    std::string 行键(const Row& row) {
        表<Row>& table = std::get<表<Row>>(表_);
        if (const auto seen = table.已写.find(&row); seen != table.已写.end()) return seen->second;
        json written = 字段(row);
        const std::string base = 共享行<Row>::键(row);
        std::string key = base;
        for (int n = 2; table.行.contains(key) && table.行[key] != written; ++n) key = fmt::format("{}#{}", base, n);
        if (!table.行.contains(key)) table.行[key] = std::move(written);
        return table.已写[&row] = key;
    }

    std::tuple<表<天赋生成规则>, 表<技能>, 表<卡牌类型>, 表<卡牌难度>> 表_;
    const 地形表* 地形字典_ = nullptr;
};

}  // namespace

nlohmann::ordered_json 转为JSON(const 存档数据& data) { return 记录JSON写入器().写出(data); }

}  // namespace gelhold
