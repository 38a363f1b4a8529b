#pragma once

// Writes records as an object graph of the save file: every record through
// its field list, shared objects once, equal texts as one string object.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/nrbf/Graph.h"
#include "framework/nrbf/ValueBuffer.h"
#include "model/散列表.h"
#include "model/记录布局.h"
#include "model/记录类型.h"

namespace gelhold::序列化细节 {

class 写入器 {
public:
    nrbf::Graph graph;

    template <class T>
    nrbf::Value 值(const T& v) {
        if constexpr (基本类型<T>) {
            if constexpr (std::is_same_v<T, int>) return nrbf::Value::ofInt32(v);
            else if constexpr (std::is_same_v<T, float>) return nrbf::Value::ofSingle(v);
            else return nrbf::Value::ofBool(v);
        } else if constexpr (文本类型<T>) {
            return nrbf::Value::ofReference(字符串(v));
        } else if constexpr (requires { typename T::element_type; v.get(); }) {  // smart pointers
            if (!v) return nrbf::Value::null();
            if constexpr (requires { v.use_count(); }) {
                const auto key = reinterpret_cast<std::uintptr_t>(v.get());
                if (const std::uint32_t* found = shared_.找(key, [](std::uint32_t) { return true; }))
                    return nrbf::Value::ofReference(static_cast<nrbf::ObjectId>(*found));
                const nrbf::ObjectId id = 对象(*v);
                shared_.放(key, static_cast<std::uint32_t>(id));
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
    static constexpr nrbf::LayoutIndex 无布局 = std::numeric_limits<nrbf::LayoutIndex>::max();

    template <class T>
    nrbf::LayoutIndex 布局() {
        const std::size_t slot = 类型序号<T>();
        if (slot >= layouts_.size()) layouts_.resize(slot + 1, 无布局);
        if (layouts_[slot] == 无布局) layouts_[slot] = graph.addLayout(*架构<T>().find(类型<T>::名称()));
        return layouts_[slot];
    }

    // Equal texts become one string object: the file would share them anyway,
    // and a save repeats the same few dozen names hundreds of thousands of times.
    nrbf::ObjectId 字符串(std::string_view text);

    // The values of the object being built sit on top of stack_ (nested
    // objects push theirs above and take them off again before it goes on),
    // so building a graph allocates nothing per object.
    void 压(nrbf::Value value) { stack_.push(value); }
    std::span<const nrbf::Value> 自(std::size_t start) const { return stack_.from(start); }

    template <class T>
    nrbf::ObjectId 对象(const T& v) {
        const std::size_t start = stack_.size();
        if constexpr (记录类<T>) {
            T::各字段(v, [&](const char*, const auto& field) { 压(值(field)); });
        } else if constexpr (requires { typename T::key_type; typename T::mapped_type; }) {
            // All the keys, then all the values. Which objects of the graph
            // are made first does not matter: the file numbers them as it meets them.
            for (const auto& entry : v) 压(值(entry.first));
            const nrbf::ObjectId keys = graph.addArray(元素类型<typename T::key_type>(), 自(start));
            stack_.cut(start);
            for (const auto& entry : v) 压(值(entry.second));
            const nrbf::ObjectId values = graph.addArray(元素类型<typename T::mapped_type>(), 自(start));
            stack_.cut(start);
            压(nrbf::Value::ofReference(keys));
            压(nrbf::Value::ofReference(values));
        } else if constexpr (requires { typename T::allocator_type; }) {
            for (std::size_t i = 0; i < v.size(); ++i) {
                预取后面的(v, i);
                压(值(v[i]));
            }
            const nrbf::ObjectId items = graph.addArray(元素类型<typename T::value_type>(), 自(start));
            stack_.cut(start);
            压(nrbf::Value::ofReference(items));
            压(nrbf::Value::ofInt32(static_cast<std::int32_t>(v.size())));
        } else {
            压(值(v.lower));
            压(值(v.upper));
        }
        const nrbf::ObjectId id = graph.addClassObject(布局<T>(), 自(start));
        stack_.cut(start);
        return id;
    }

    // The records of a list lie wherever they were made, each with blocks of
    // its own (a map's entries, a list's items), and walking them waits on
    // memory more than it computes. While item i is written, the blocks of
    // item i + 1 and the record i + 2 points to are fetched ahead.
    template <class T>
    static void 预取(const T& field) {
        if constexpr (requires { field.get(); typename T::element_type; }) {
            if (field) __builtin_prefetch(field.get());
        } else if constexpr (requires { field.begin(); field.empty(); } && !std::is_same_v<T, std::string>) {
            if (!field.empty()) __builtin_prefetch(&*field.begin());
        }
    }
    template <class E>
    static void 预取后面的(const std::vector<E>& v, std::size_t i) {
        if constexpr (记录类<E>) {
            if (i + 1 < v.size()) E::各字段(v[i + 1], [](const char*, const auto& field) { 预取(field); });
        } else if constexpr (requires { typename E::element_type; }) {
            using R = std::remove_const_t<typename E::element_type>;
            if constexpr (记录类<R>) {
                if (i + 2 < v.size()) 预取(v[i + 2]);
                if (i + 1 < v.size() && v[i + 1])
                    R::各字段(*v[i + 1], [](const char*, const auto& field) { 预取(field); });
            }
        }
    }

    template <class T, std::size_t N>
    nrbf::ObjectId 数组(const std::array<T, N>& v) {
        const std::size_t start = stack_.size();
        nrbf::ObjectId id = 0;
        if constexpr (requires { std::tuple_size<T>::value; }) {
            using E = typename T::value_type;
            for (const auto& row : v)
                for (const auto& item : row) 压(值(item));
            const std::int32_t lengths[] = {static_cast<std::int32_t>(N), static_cast<std::int32_t>(std::tuple_size_v<T>)};
            id = graph.addArray(元素类型<E>(), lengths, 自(start));
        } else {
            for (const auto& item : v) 压(值(item));
            id = graph.addArray(元素类型<T>(), 自(start));
        }
        stack_.cut(start);
        return id;
    }

    nrbf::ValueBuffer stack_;
    散列表 shared_;   // address of a shared object → its id
    散列表 strings_;  // hash of a text → its place in texts_ and stringIds_
    std::vector<std::string> texts_;
    std::vector<nrbf::ObjectId> stringIds_;
    std::vector<nrbf::LayoutIndex> layouts_;  // by 类型序号
};

}  // namespace gelhold::序列化细节
