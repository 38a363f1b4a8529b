#pragma once

// Reads records back from the index of a save file's objects, depth first
// from the root, checking every object against the record it is read as; a
// problem is thrown as 存档内容错误 naming the path to it
// ("存档数据.存档数组[0].队伍[2]"). Each object's values are decoded from the
// bytes as it is filled, onto a stack that holds only those of the objects
// on the way from the root. Files are read front to back (记录顺序读取器.h);
// this reader takes those the other gives up on, to say what is wrong.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "framework/nrbf/IdIndex.h"
#include "framework/nrbf/RecordIndex.h"
#include "framework/nrbf/ValueBuffer.h"
#include "model/存档内容错误.h"
#include "model/记录类型.h"
#include "model/记录访问.h"
#include "model/记录读取共用.h"

namespace gelhold::序列化细节 {

class 读取器 {
public:
    explicit 读取器(const nrbf::RecordIndex& g);

    template <class T>
    void 读(const nrbf::Value& v, T& out, const std::string& where) {
        const 进入 at(*this, 段::起点(where));
        读入(v, out);
    }

private:
    // One step of the path to the value being read. Only an error needs the
    // path as text ("存档数据.存档数组[0].队伍[2].天赋索引列表"), so the steps are
    // kept as they are and put into words when one is thrown.
    struct 段 {
        enum class 种类 : std::uint8_t { 起点, 字段, 下标, 二维下标, 键 };
        种类 kind;
        std::string_view text;  // 起点 and 字段
        std::size_t first = 0;
        std::size_t second = 0;
        const void* key = nullptr;
        std::string (*keyText)(const void*) = nullptr;

        static 段 起点(std::string_view where) { return {种类::起点, where}; }
        static 段 字段(std::string_view name) { return {种类::字段, name}; }
        static 段 下标(std::size_t i) { return {种类::下标, {}, i}; }
        static 段 二维下标(std::size_t r, std::size_t c) { return {种类::二维下标, {}, r, c}; }
        template <class K>
        static 段 键(const K& key) {
            return {种类::键, {}, 0, 0, &key, [](const void* k) { return fmt::format("{}", *static_cast<const K*>(k)); }};
        }
    };

    // Pushes a step for as long as it lives.
    class 进入 {
    public:
        进入(读取器& reader, const 段& step) : reader_(reader) { reader_.path_.push_back(step); }
        ~进入() { reader_.path_.pop_back(); }
        进入(const 进入&) = delete;
        进入& operator=(const 进入&) = delete;

    private:
        读取器& reader_;
    };

    const nrbf::RecordIndex& graph;
    nrbf::ValueBuffer values_;  // of the objects being filled
    std::vector<段> path_;
    // Objects already made for shared references, and ids already taken by an owner.
    nrbf::IdIndex sharedIndex_;  // id → position in shared_
    std::vector<共享对象> shared_;
    nrbf::IdIndex taken_;
    布局缓存 layouts_;
    样板库 样板_;

    std::string 路径() const;
    [[noreturn]] void 错误(const std::string& what) const;

    template <class T>
    void 读入(const nrbf::Value& v, T& out) {
        if constexpr (基本类型<T>) {
            读基本值(v, out);
        } else if constexpr (文本类型<T>) {
            out = T(graph.string(引用(v)));
        } else if constexpr (requires { typename T::element_type; out.get(); }) {
            using E = std::remove_const_t<typename T::element_type>;
            if (v.isNull()) {
                out = nullptr;
            } else if constexpr (requires { out.use_count(); }) {
                out = 共享<E>(引用(v));
            } else {
                out = 新对象<E>(独占(引用(v)));
            }
        } else if constexpr (requires { out.has_value(); }) {
            if (v.isNull()) {
                out.reset();
            } else {
                out.emplace();
                读入(v, *out);
            }
        } else if constexpr (requires { std::tuple_size<T>::value; }) {
            数组(独占(引用(v)), out);
        } else {
            填(独占(引用(v)), out);
        }
    }

    // A value one step further down the path; a primitive cannot fail, so it needs no step.
    template <class T>
    void 读入(const nrbf::Value& v, T& out, const 段& step) {
        if constexpr (基本类型<T>) {
            读入(v, out);
        } else {
            const 进入 at(*this, step);
            读入(v, out);
        }
    }

    nrbf::ObjectId 引用(const nrbf::Value& v) const;
    // An owned object may stand in one place only.
    nrbf::ObjectId 独占(nrbf::ObjectId id);

    template <class E>
    std::unique_ptr<E> 新对象(nrbf::ObjectId id) {
        auto object = 记录访问::空白<E>();
        填(id, *object);
        return object;
    }

    template <class E>
    std::shared_ptr<E> 共享(nrbf::ObjectId id) {
        if (const std::uint32_t found = sharedIndex_.find(id); found != nrbf::IdIndex::none) {
            if (shared_[found].type != 类型序号<E>()) 错误(fmt::format("对象 {} 已作为另一种记录使用", id));
            return std::static_pointer_cast<E>(shared_[found].object);
        }
        if (taken_.contains(id)) 错误(fmt::format("对象 {} 被多处引用，但只能属于一处", id));
        std::shared_ptr<E> object = 新对象<E>(id);
        taken_.insert(id, 0);
        sharedIndex_.insert(id, static_cast<std::uint32_t>(shared_.size()));
        shared_.push_back({类型序号<E>(), object});
        return object;
    }

    template <class T>
    nrbf::ClassView 类对象(nrbf::ObjectId id) {
        if (const auto object = graph.tryClassObject(id, values_)) {
            if (object->layout == layouts_.布局<T>() && object->layout != nullptr) return *object;
        }
        错误(fmt::format("应为 {} 的对象，得到{}", 类型<T>::名称(), graph.describe(id)));
    }

    template <class T>
    void 填(nrbf::ObjectId id, T& out) {
        const 栈位 keep(values_);
        const nrbf::ClassView object = 类对象<T>(id);
        if constexpr (记录类<T>) {
            std::size_t i = 0;
            T::各字段(out, [&](const char* name, auto& field) { 读入(object.members[i++], field, 段::字段(name)); });
        } else if constexpr (requires { typename T::key_type; typename T::mapped_type; }) {
            const nrbf::ArrayView keys = 独占数组(object.members[0], "键");
            const nrbf::ArrayView values = 独占数组(object.members[1], "值");
            if (keys.items.size() != values.items.size())
                错误(fmt::format("键有 {} 个，值有 {} 个", keys.items.size(), values.items.size()));
            if constexpr (可照样板<T>) {
                if (样板_.照样板(graph.valueBytesAt(graph.position(keys.id)), out)) {
                    std::size_t i = 0;
                    for (auto& [key, value] : out) 读入(values.items[i++], value, 段::键(key));
                    return;
                }
            }
            out.reserve(keys.items.size());
            for (std::size_t i = 0; i < keys.items.size(); ++i) {
                typename T::key_type key{};
                if constexpr (基本类型<typename T::key_type>) {
                    读入(keys.items[i], key);
                } else {
                    const 进入 at(*this, 段::字段("键"));
                    读入(keys.items[i], key, 段::下标(i));
                }
                typename T::mapped_type value{};
                读入(values.items[i], value, 段::键(key));
                if (!out.insert(key, std::move(value))) 错误(fmt::format("键 {} 重复", key));
            }
            if constexpr (可照样板<T>) 样板_.存样板(graph.valueBytesAt(graph.position(keys.id)), out);
        } else if constexpr (requires { typename T::allocator_type; }) {
            using E = typename T::value_type;
            const nrbf::ArrayView items = 独占数组(object.members[0], "_items");
            if (object.members[1].asInt32() != static_cast<std::int64_t>(items.items.size()))
                错误(fmt::format("_size 为 {}，但有 {} 项", object.members[1].asInt32(), items.items.size()));
            out.reserve(items.items.size());
            if constexpr (记录类<E>) {
                if (items.items.empty()) return;
                // Each item starts as a copy of one blank record rather than a blank of its own.
                const auto blank = 记录访问::空白<E>();
                for (std::size_t i = 0; i < items.items.size(); ++i) {
                    if constexpr (std::is_copy_constructible_v<E>) {
                        E item(*blank);
                        读入(items.items[i], item, 段::下标(i));
                        out.push_back(std::move(item));
                    } else {
                        auto item = 记录访问::空白<E>();
                        读入(items.items[i], *item, 段::下标(i));
                        out.push_back(std::move(*item));
                    }
                }
            } else {
                for (std::size_t i = 0; i < items.items.size(); ++i) {
                    out.emplace_back();
                    读入(items.items[i], out.back(), 段::下标(i));
                }
            }
        } else {
            读入(object.members[0], out.lower, 段::字段("下限"));
            读入(object.members[1], out.upper, 段::字段("上限"));
        }
    }

    nrbf::ArrayView 独占数组(const nrbf::Value& v, std::string_view field);

    template <class T, std::size_t N>
    void 数组(nrbf::ObjectId id, std::array<T, N>& out) {
        const 栈位 keep(values_);
        const auto found = graph.tryArray(id, values_);
        if (!found) 错误("应为数组，得到" + graph.describe(id));
        const nrbf::ArrayView& array = *found;
        if constexpr (requires { std::tuple_size<T>::value; }) {
            constexpr std::size_t M = std::tuple_size_v<T>;
            if (array.rank() != 2 || array.lengths[0] != static_cast<std::int32_t>(N) ||
                array.lengths[1] != static_cast<std::int32_t>(M))
                错误(fmt::format("应为 {} × {} 的数组", N, M));
            for (std::size_t r = 0; r < N; ++r)
                for (std::size_t c = 0; c < M; ++c) 读入(array.items[r * M + c], out[r][c], 段::二维下标(r, c));
        } else {
            if (array.rank() != 1 || array.items.size() != N)
                错误(fmt::format("应为 {} 项的数组，得到 {} 项", N, array.items.size()));
            for (std::size_t i = 0; i < N; ++i) 读入(array.items[i], out[i], 段::下标(i));
        }
    }
};

}  // namespace gelhold::序列化细节
