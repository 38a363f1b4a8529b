#pragma once

// Turns the game's records into the save file's object graph and back. Every
// record lists its fields in declaration order through 各字段; from that list
// this file derives the class layouts (which also serve as the reader's
// allow-list), writes objects, and reads them back with sharing intact:
//
//   std::shared_ptr<T>   a shared object, written once and referenced after;
//   std::unique_ptr<T>   an owned object or null, referenced from one place only;
//   T (a record)         an owned object, never null;
//   std::optional<T>     T or null;
//   OrderedMap<K, V>     class "有序映射<K,V>" with the arrays 键 and 值;
//   std::vector<T>       class "列表<T>" with the array _items and _size;
//   Range<int>           class "范围<int>" with 下限 and 上限;
//   std::array<…, N>     an array of exactly N items (rank 2 for arrays of arrays).

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <fmt/format.h>

#include "framework/OrderedMap.h"
#include "framework/Range.h"
#include "framework/nrbf/Graph.h"
#include "framework/nrbf/Reader.h"
#include "framework/nrbf/Schema.h"
#include "framework/nrbf/Writer.h"
#include "model/记录访问.h"

namespace gelhold {

// The library every class of our files belongs to.
inline constexpr std::string_view 存档库名 = "gelhold";

// A file that is well formed but does not describe records the game can use.
class 存档内容错误 : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace 序列化细节 {

template <class T>
concept 记录类 = requires { T::类名; };

template <class T> struct 类型;

template <class T>
concept 基本类型 = std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, bool>;

template <class T>
constexpr nrbf::PrimitiveType 基本码() {
    if constexpr (std::is_same_v<T, int>) return nrbf::PrimitiveType::Int32;
    else if constexpr (std::is_same_v<T, float>) return nrbf::PrimitiveType::Single;
    else return nrbf::PrimitiveType::Boolean;
}

// What every field type tells about itself: a name for generic class names,
// its member type, and (for class-like types) its layout.
template <基本类型 T>
struct 类型<T> {
    static std::string 名称() { return std::string(nrbf::primitiveName(基本码<T>())); }
    static nrbf::MemberType 成员() { return nrbf::MemberType::ofPrimitive(基本码<T>()); }
    static nrbf::MemberType 数组成员() { return nrbf::MemberType::ofPrimitiveArray(基本码<T>()); }
    static nrbf::MemberType 元素() { return 成员(); }
};

template <>
struct 类型<std::string> {
    static std::string 名称() { return "String"; }
    static nrbf::MemberType 成员() { return nrbf::MemberType::ofString(); }
    static nrbf::MemberType 数组成员() { return nrbf::MemberType::ofStringArray(); }
    static nrbf::MemberType 元素() { return 成员(); }
};

// Types written as class objects of ours.
template <class T>
struct 类类型 {
    static nrbf::MemberType 成员() { return nrbf::MemberType::ofClass(类型<T>::名称()); }
    static nrbf::MemberType 数组成员() { return nrbf::MemberType::ofClass(类型<T>::名称() + "[]"); }
    static nrbf::MemberType 元素() { return 成员(); }
};

template <记录类 T>
struct 类型<T> : 类类型<T> {
    static std::string 名称() { return T::类名; }
};
template <class T>
struct 类型<std::shared_ptr<T>> : 类型<std::remove_const_t<T>> {};
template <class T>
struct 类型<std::unique_ptr<T>> : 类型<T> {};
template <class T>
struct 类型<std::optional<T>> : 类型<T> {};

template <class T>
struct 类型<Range<T>> : 类类型<Range<T>> {
    static std::string 名称() { return "范围<" + 类型<T>::名称() + ">"; }
};
template <class K, class V>
struct 类型<OrderedMap<K, V>> : 类类型<OrderedMap<K, V>> {
    static std::string 名称() { return "有序映射<" + 类型<K>::名称() + "," + 类型<V>::名称() + ">"; }
};
template <class T>
struct 类型<std::vector<T>> : 类类型<std::vector<T>> {
    static std::string 名称() { return "列表<" + 类型<T>::名称() + ">"; }
};

// Fixed-size arrays are arrays of the file, not classes.
template <class T, std::size_t N>
struct 类型<std::array<T, N>> {
    static nrbf::MemberType 成员() { return 类型<T>::数组成员(); }
};
template <class T, std::size_t N, std::size_t M>
struct 类型<std::array<std::array<T, M>, N>> {
    static nrbf::MemberType 成员() { return nrbf::MemberType::ofSystemClass("System." + 类型<T>::名称() + "[,]"); }
};

// ---- class layouts ---------------------------------------------------------

template <class T> struct 去包装 { using type = T; };
template <class T> struct 去包装<std::shared_ptr<T>> { using type = std::remove_const_t<T>; };
template <class T> struct 去包装<std::unique_ptr<T>> { using type = T; };
template <class T> struct 去包装<std::optional<T>> { using type = T; };
template <class T> using 去包装_t = typename 去包装<T>::type;

class 布局表 {
public:
    // Adds the layouts of T and of every class type it holds, once each.
    template <class T>
    void 收集() {
        using U = 去包装_t<T>;
        if constexpr (基本类型<U> || std::is_same_v<U, std::string>) {
            return;
        } else if constexpr (记录类<U>) {
            if (!开始(类型<U>::名称())) return;
            std::vector<nrbf::MemberInfo> members;
            auto blank = 记录访问::空白<U>();
            U::各字段(*blank, [&](const char* name, auto& field) {
                using F = std::decay_t<decltype(field)>;
                members.push_back({name, 类型<F>::成员()});
                收集<F>();
            });
            完成(类型<U>::名称(), std::move(members));
        } else if constexpr (requires { typename U::key_type; typename U::mapped_type; }) {
            if (!开始(类型<U>::名称())) return;
            using K = typename U::key_type;
            using V = typename U::mapped_type;
            完成(类型<U>::名称(), {{"键", 类型<K>::数组成员()}, {"值", 类型<V>::数组成员()}});
            收集<K>();
            收集<V>();
        } else if constexpr (requires { typename U::value_type; typename U::allocator_type; }) {
            if (!开始(类型<U>::名称())) return;
            using E = typename U::value_type;
            完成(类型<U>::名称(), {{"_items", 类型<E>::数组成员()},
                                   {"_size", nrbf::MemberType::ofPrimitive(nrbf::PrimitiveType::Int32)}});
            收集<E>();
        } else if constexpr (requires { U::lower; U::upper; }) {
            if (!开始(类型<U>::名称())) return;
            完成(类型<U>::名称(), {{"下限", 类型<decltype(U::lower)>::成员()}, {"上限", 类型<decltype(U::upper)>::成员()}});
        } else if constexpr (requires { std::tuple_size<U>::value; }) {
            收集<typename U::value_type>();
        }
    }

    std::vector<nrbf::ClassLayout> 取出() { return std::move(layouts_); }
    const nrbf::ClassLayout& 查找(const std::string& name) const { return layouts_.at(index_.at(name)); }

private:
    bool 开始(const std::string& name) {
        if (index_.contains(name)) return false;
        index_[name] = layouts_.size();
        layouts_.push_back({name, {}});
        return true;
    }
    void 完成(const std::string& name, std::vector<nrbf::MemberInfo> members) {
        layouts_[index_.at(name)].members = std::move(members);
    }

    std::vector<nrbf::ClassLayout> layouts_;
    std::unordered_map<std::string, std::size_t> index_;
};

// The allow-list for files rooted at T: T's classes and nothing else.
template <class T>
const nrbf::Schema& 架构() {
    static const nrbf::Schema schema = [] {
        布局表 table;
        table.收集<T>();
        return nrbf::Schema(std::string(存档库名), table.取出());
    }();
    return schema;
}

// ---- writing ---------------------------------------------------------------

class 写入器 {
public:
    nrbf::Graph graph;

    template <class T>
    nrbf::Value 值(const T& v) {
        if constexpr (基本类型<T>) {
            if constexpr (std::is_same_v<T, int>) return nrbf::Value::ofInt32(v);
            else if constexpr (std::is_same_v<T, float>) return nrbf::Value::ofSingle(v);
            else return nrbf::Value::ofBool(v);
        } else if constexpr (std::is_same_v<T, std::string>) {
            return nrbf::Value::ofReference(graph.addString(v));
        } else if constexpr (requires { typename T::element_type; v.get(); }) {  // smart pointers
            if (!v) return nrbf::Value::null();
            if constexpr (requires { v.use_count(); }) {
                const void* key = v.get();
                if (const auto found = shared_.find(key); found != shared_.end())
                    return nrbf::Value::ofReference(found->second);
                const nrbf::ObjectId id = 对象(*v);
                shared_.emplace(key, id);
                return nrbf::Value::ofReference(id);
            } else {
                return nrbf::Value::ofReference(对象(*v));
            }
        } else if constexpr (requires { v.has_value(); }) {
            return v ? 值(*v) : nrbf::Value::null();
        } else if constexpr (requires { std::tuple_size<T>::value; }) {
            return nrbf::Value::ofReference(数组(v));
        } else {
            return nrbf::Value::ofReference(对象(v));
        }
    }

private:
    template <class T>
    nrbf::LayoutIndex 布局() {
        const std::type_index key(typeid(T));
        if (const auto found = layouts_.find(key); found != layouts_.end()) return found->second;
        const nrbf::LayoutIndex index = graph.addLayout(*架构<T>().find(类型<T>::名称()));
        layouts_.emplace(key, index);
        return index;
    }

    template <class T>
    nrbf::ObjectId 对象(const T& v) {
        std::vector<nrbf::Value> members;
        if constexpr (记录类<T>) {
            T::各字段(v, [&](const char*, const auto& field) { members.push_back(值(field)); });
        } else if constexpr (requires { typename T::key_type; typename T::mapped_type; }) {
            std::vector<nrbf::Value> keys, values;
            keys.reserve(v.size());
            values.reserve(v.size());
            for (const auto& [key, value] : v) {
                keys.push_back(值(key));
                values.push_back(值(value));
            }
            members.push_back(nrbf::Value::ofReference(graph.addArray(类型<typename T::key_type>::元素(), keys)));
            members.push_back(nrbf::Value::ofReference(graph.addArray(类型<typename T::mapped_type>::元素(), values)));
        } else if constexpr (requires { typename T::allocator_type; }) {
            std::vector<nrbf::Value> items;
            items.reserve(v.size());
            for (const auto& item : v) items.push_back(值(item));
            members.push_back(nrbf::Value::ofReference(graph.addArray(类型<typename T::value_type>::元素(), items)));
            members.push_back(nrbf::Value::ofInt32(static_cast<std::int32_t>(v.size())));
        } else {
            members = {值(v.lower), 值(v.upper)};
        }
        return graph.addClassObject(布局<T>(), members);
    }

    template <class T, std::size_t N>
    nrbf::ObjectId 数组(const std::array<T, N>& v) {
        std::vector<nrbf::Value> items;
        if constexpr (requires { std::tuple_size<T>::value; }) {
            using E = typename T::value_type;
            for (const auto& row : v)
                for (const auto& item : row) items.push_back(值(item));
            const std::int32_t lengths[] = {static_cast<std::int32_t>(N), static_cast<std::int32_t>(std::tuple_size_v<T>)};
            return graph.addArray(类型<E>::元素(), lengths, items);
        } else {
            for (const auto& item : v) items.push_back(值(item));
            return graph.addArray(类型<T>::元素(), items);
        }
    }

    std::unordered_map<const void*, nrbf::ObjectId> shared_;
    std::unordered_map<std::type_index, nrbf::LayoutIndex> layouts_;
};

// ---- reading ---------------------------------------------------------------

class 读取器 {
public:
    explicit 读取器(const nrbf::Graph& g) : graph(g) {}

    template <class T>
    void 读(const nrbf::Value& v, T& out, const std::string& where) {
        if constexpr (基本类型<T>) {
            if constexpr (std::is_same_v<T, int>) out = v.asInt32();
            else if constexpr (std::is_same_v<T, float>) out = v.asSingle();
            else out = v.asBool();
        } else if constexpr (std::is_same_v<T, std::string>) {
            out = std::string(graph.string(引用(v, where)));
        } else if constexpr (requires { typename T::element_type; out.get(); }) {
            using E = std::remove_const_t<typename T::element_type>;
            if (v.isNull()) {
                out = nullptr;
            } else if constexpr (requires { out.use_count(); }) {
                out = 共享<E>(引用(v, where), where);
            } else {
                out = 新对象<E>(独占(引用(v, where), where), where);
            }
        } else if constexpr (requires { out.has_value(); }) {
            if (v.isNull()) {
                out.reset();
            } else {
                out.emplace();
                读(v, *out, where);
            }
        } else if constexpr (requires { std::tuple_size<T>::value; }) {
            数组(独占(引用(v, where), where), out, where);
        } else {
            填(独占(引用(v, where), where), out, where);
        }
    }

private:
    const nrbf::Graph& graph;
    // Objects already made for shared references, and ids already taken by an owner.
    std::unordered_map<nrbf::ObjectId, std::pair<std::type_index, std::shared_ptr<void>>> shared_;
    std::unordered_map<nrbf::ObjectId, bool> taken_;

    [[noreturn]] static void 错误(const std::string& where, const std::string& what) {
        throw 存档内容错误(fmt::format("存档内容错误：{}：{}", where, what));
    }

    nrbf::ObjectId 引用(const nrbf::Value& v, const std::string& where) {
        if (!v.isReference()) 错误(where, "此处不能为空");
        return v.reference();
    }

    // An owned object may stand in one place only.
    nrbf::ObjectId 独占(nrbf::ObjectId id, const std::string& where) {
        if (taken_.contains(id)) 错误(where, fmt::format("对象 {} 被多处引用，但只能属于一处", id));
        taken_.emplace(id, true);
        return id;
    }

    template <class E>
    std::unique_ptr<E> 新对象(nrbf::ObjectId id, const std::string& where) {
        auto object = 记录访问::空白<E>();
        填(id, *object, where);
        return object;
    }

    template <class E>
    std::shared_ptr<E> 共享(nrbf::ObjectId id, const std::string& where) {
        if (const auto found = shared_.find(id); found != shared_.end()) {
            if (found->second.first != std::type_index(typeid(E)))
                错误(where, fmt::format("对象 {} 已作为另一种记录使用", id));
            return std::static_pointer_cast<E>(found->second.second);
        }
        if (taken_.contains(id)) 错误(where, fmt::format("对象 {} 被多处引用，但只能属于一处", id));
        std::shared_ptr<E> object = 新对象<E>(id, where);
        taken_.emplace(id, false);
        shared_.emplace(id, std::pair{std::type_index(typeid(E)), object});
        return object;
    }

    template <class T>
    nrbf::ClassView 类对象(nrbf::ObjectId id, const std::string& where) {
        if (graph.kind(id) != nrbf::ObjectKind::Class ||
            graph.classObject(id).className() != 类型<T>::名称())
            错误(where, fmt::format("应为 {} 的对象，得到{}", 类型<T>::名称(), graph.describe(id)));
        return graph.classObject(id);
    }

    template <class T>
    void 填(nrbf::ObjectId id, T& out, const std::string& where) {
        const nrbf::ClassView object = 类对象<T>(id, where);
        if constexpr (记录类<T>) {
            std::size_t i = 0;
            T::各字段(out, [&](const char* name, auto& field) {
                读(object.members[i++], field, where + "." + name);
            });
        } else if constexpr (requires { typename T::key_type; typename T::mapped_type; }) {
            const nrbf::ArrayView keys = 独占数组(object.members[0], where + ".键");
            const nrbf::ArrayView values = 独占数组(object.members[1], where + ".值");
            if (keys.items.size() != values.items.size())
                错误(where, fmt::format("键有 {} 个，值有 {} 个", keys.items.size(), values.items.size()));
            out.reserve(keys.items.size());
            for (std::size_t i = 0; i < keys.items.size(); ++i) {
                typename T::key_type key{};
                读(keys.items[i], key, fmt::format("{}.键[{}]", where, i));
                typename T::mapped_type value{};
                读(values.items[i], value, fmt::format("{}[{}]", where, key));
                if (!out.insert(key, std::move(value))) 错误(where, fmt::format("键 {} 重复", key));
            }
        } else if constexpr (requires { typename T::allocator_type; }) {
            const nrbf::ArrayView items = 独占数组(object.members[0], where + "._items");
            if (object.members[1].asInt32() != static_cast<std::int64_t>(items.items.size()))
                错误(where, fmt::format("_size 为 {}，但有 {} 项", object.members[1].asInt32(), items.items.size()));
            out.reserve(items.items.size());
            for (std::size_t i = 0; i < items.items.size(); ++i) {
                if constexpr (记录类<typename T::value_type>) {
                    auto item = 记录访问::空白<typename T::value_type>();
                    读(items.items[i], *item, fmt::format("{}[{}]", where, i));
                    out.push_back(std::move(*item));
                } else {
                    out.emplace_back();
                    读(items.items[i], out.back(), fmt::format("{}[{}]", where, i));
                }
            }
        } else {
            读(object.members[0], out.lower, where + ".下限");
            读(object.members[1], out.upper, where + ".上限");
        }
    }

    nrbf::ArrayView 独占数组(const nrbf::Value& v, const std::string& where) {
        const nrbf::ObjectId id = 独占(引用(v, where), where);
        if (graph.kind(id) != nrbf::ObjectKind::Array) 错误(where, "应为数组，得到" + graph.describe(id));
        return graph.array(id);
    }

    template <class T, std::size_t N>
    void 数组(nrbf::ObjectId id, std::array<T, N>& out, const std::string& where) {
        if (graph.kind(id) != nrbf::ObjectKind::Array) 错误(where, "应为数组，得到" + graph.describe(id));
        const nrbf::ArrayView array = graph.array(id);
        if constexpr (requires { std::tuple_size<T>::value; }) {
            constexpr std::size_t M = std::tuple_size_v<T>;
            if (array.rank() != 2 || array.lengths[0] != static_cast<std::int32_t>(N) ||
                array.lengths[1] != static_cast<std::int32_t>(M))
                错误(where, fmt::format("应为 {} × {} 的数组", N, M));
            for (std::size_t r = 0; r < N; ++r)
                for (std::size_t c = 0; c < M; ++c)
                    读(array.items[r * M + c], out[r][c], fmt::format("{}[{},{}]", where, r, c));
        } else {
            if (array.rank() != 1 || array.items.size() != N)
                错误(where, fmt::format("应为 {} 项的数组，得到 {} 项", N, array.items.size()));
            for (std::size_t i = 0; i < N; ++i) 读(array.items[i], out[i], fmt::format("{}[{}]", where, i));
        }
    }
};

}  // namespace 序列化细节

// The records reachable from root as an MS-NRBF byte stream.
template <class T>
std::vector<std::uint8_t> 序列化(const T& root) {
    序列化细节::写入器 writer;
    const nrbf::Value top = writer.值(root);
    writer.graph.setRoot(top.reference());
    return nrbf::writeGraph(writer.graph, 存档库名);
}

// Reads records of type T back; shared objects come back shared. Throws
// nrbf::FormatError (with the byte offset) for a malformed stream and
// 存档内容错误 for one that does not hold a T.
template <class T>
T 反序列化(std::span<const std::uint8_t> bytes) {
    const nrbf::Graph graph = nrbf::readGraph(bytes, 序列化细节::架构<T>());
    序列化细节::读取器 reader(graph);
    T root = [] {
        if constexpr (序列化细节::记录类<T>) return std::move(*记录访问::空白<T>());
        else return T{};
    }();
    reader.读(nrbf::Value::ofReference(graph.root()), root, 序列化细节::类型<T>::名称());
    return root;
}

}  // namespace gelhold
