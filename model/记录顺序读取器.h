#pragma once

// Reads records back from the index of a save file's objects in the order
// their records lie in the file. The file lists objects breadth first, so a
// reader that fills depth first from the root (读取器) jumps all over the
// bytes; here a reference met in a member only notes where its object goes
// and how to fill it, and the object is filled in place when the walk
// through the file reaches it: the bytes are read front to back, once. An
// object whose record lies behind the walk (no file of ours has one) is
// filled at once, from a stack rather than by recursion.
//
// It checks what 读取器 checks but puts nothing into words: at the first
// problem it gives up, and the caller reads the same index with 读取器,
// which finds a problem again and names its path. The two refuse the same
// files, as every check holds or fails for the file as a whole, whatever
// order the objects are taken in: an object is of the record it is read as,
// an owned object stands in one place only, a shared one is one record.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/memory/LargeBlocks.h"
#include "framework/nrbf/IdIndex.h"
#include "framework/nrbf/RecordIndex.h"
#include "framework/nrbf/ValueBuffer.h"
#include "model/记录类型.h"
#include "model/记录访问.h"
#include "model/记录读取共用.h"

namespace gelhold::序列化细节 {

class 顺序读取器 {
public:
    explicit 顺序读取器(const nrbf::RecordIndex& index);

    // Fills root from the file's root object; false when the file does not
    // hold a T, or holds something else 读取器 would refuse.
    template <class T>
    bool 读(T& root) {
        try {
            读入(nrbf::Value::ofReference(index_.root()), root);
            走完();
            return true;
        } catch (const 放弃&) {
            return false;
        } catch (const std::length_error&) {
            // More growth names than the process keeps: no reading again
            // would take them either.
            throw;
        } catch (const std::logic_error&) {
            // A value asked for as what it is not: 读取器 lets the same
            // error through when it reads the file again.
            return false;
        }
    }

private:
    struct 放弃 {};
    [[noreturn]] static void 放弃读取() { throw 放弃{}; }

    // How to fill the object at a position into `out`; `extra` is what the
    // filler was told when it was noted (a length, another position).
    using 填法 = void (*)(顺序读取器&, std::uint32_t position, void* out, std::uint32_t extra);
    struct 待填 {
        void* out = nullptr;
        填法 fill = nullptr;
        std::uint32_t extra = 0;
    };
    struct 回头填 {
        std::uint32_t position;
        待填 due;
    };

    // What is known of each position: nothing yet, taken by an owner, or
    // shared, as the object shared_[state - 已共享].
    static constexpr std::uint32_t 未用 = 0;
    static constexpr std::uint32_t 已占 = 1;
    static constexpr std::uint32_t 已共享 = 2;
    // Per position: how it is taken and, ahead of the walk, how to fill it.
    // One entry, as an object is taken where it is noted to be filled.
    struct 位置状态 {
        待填 due;
        std::uint32_t state = 未用;
    };

    const nrbf::RecordIndex& index_;
    布局缓存 layouts_;
    样板库 样板_;
    nrbf::ValueBuffer values_;      // of the object being filled
    LargeBlocks::Vector<位置状态> positions_;
    std::vector<回头填> behind_;    // to fill behind the walk
    std::uint32_t next_ = 0;        // the next position the walk looks at
    std::vector<共享对象> shared_;

    void 走完();

    void 登记(std::uint32_t position, void* out, 填法 fill, std::uint32_t extra = 0) {
        if (position >= next_) {
            positions_[position].due = {out, fill, extra};
        } else {
            behind_.push_back({position, {out, fill, extra}});
        }
    }

    std::uint32_t 位置(const nrbf::Value& v) const {
        if (!v.isReference()) 放弃读取();
        const std::uint32_t at = index_.position(v.reference());
        if (at == nrbf::IdIndex::none) 放弃读取();
        return at;
    }

    // An owned object may stand in one place only.
    std::uint32_t 独占(std::uint32_t at) {
        std::uint32_t& state = positions_[at].state;
        if (state != 未用) 放弃读取();
        state = 已占;
        return at;
    }

    template <class T>
    static void 填入(顺序读取器& reader, std::uint32_t at, void* out, std::uint32_t) {
        reader.填(at, *static_cast<T*>(out));
    }

    template <class T>
    void 读入(const nrbf::Value& v, T& out) {
        if constexpr (基本类型<T>) {
            读基本值(v, out);
        } else if constexpr (文本类型<T>) {
            const std::uint32_t at = 位置(v);
            if (index_.kindAt(at) != nrbf::ObjectKind::String) 放弃读取();
            out = T(index_.stringAt(at));
        } else if constexpr (requires { typename T::element_type; out.get(); }) {
            using E = std::remove_const_t<typename T::element_type>;
            if (v.isNull()) {
                out = nullptr;
            } else if constexpr (requires { out.use_count(); }) {
                out = 共享<E>(位置(v));
            } else {
                auto object = 记录访问::空白<E>();
                登记(独占(位置(v)), object.get(), &填入<E>);
                out = std::move(object);
            }
        } else if constexpr (requires { out.has_value(); }) {
            if (v.isNull()) {
                out.reset();
            } else {
                out.emplace();
                读入(v, *out);
            }
        } else {
            登记(独占(位置(v)), &out, &填入<T>);
        }
    }

    template <class E>
    std::shared_ptr<E> 共享(std::uint32_t at) {
        std::uint32_t& state = positions_[at].state;
        if (state >= 已共享) {
            const 共享对象& found = shared_[state - 已共享];
            if (found.type != 类型序号<E>()) 放弃读取();
            return std::static_pointer_cast<E>(found.object);
        }
        if (state != 未用) 放弃读取();
        std::shared_ptr<E> object = 记录访问::空白<E>();
        登记(at, object.get(), &填入<E>);
        state = 已共享 + static_cast<std::uint32_t>(shared_.size());
        shared_.push_back({类型序号<E>(), object});
        return object;
    }

    template <class T>
    void 填(std::uint32_t at, T& out) {
        if constexpr (requires { std::tuple_size<T>::value; }) {
            数组(at, out);
        } else {
            const nrbf::ClassLayout* layout = layouts_.布局<T>();
            if (index_.kindAt(at) != nrbf::ObjectKind::Class || layout == nullptr || index_.layoutAt(at) != layout)
                放弃读取();
            const 栈位 keep(values_);
            const nrbf::ClassView object = index_.classAt(at, values_);
            if constexpr (记录类<T>) {
                std::size_t i = 0;
                T::各字段(out, [&](const char*, auto& field) { 读入(object.members[i++], field); });
            } else if constexpr (requires { typename T::key_type; typename T::mapped_type; }) {
                // The keys first: the values go into the entries they make.
                const std::uint32_t keys = 独占(位置(object.members[0]));
                const std::uint32_t values = 独占(位置(object.members[1]));
                登记(keys, &out, &填键<T>, values);
            } else if constexpr (requires { typename T::allocator_type; }) {
                const std::uint32_t items = 独占(位置(object.members[0]));
                登记(items, &out, &填项<T>, static_cast<std::uint32_t>(object.members[1].asInt32()));
            } else {
                读入(object.members[0], out.lower);
                读入(object.members[1], out.upper);
            }
        }
    }

    // The keys of a map, with the position of its values.
    template <class T>
    static void 填键(顺序读取器& reader, std::uint32_t at, void* out, std::uint32_t valuesAt) {
        reader.键(at, *static_cast<T*>(out), valuesAt);
    }
    template <class T>
    void 键(std::uint32_t at, T& out, std::uint32_t valuesAt) {
        using K = typename T::key_type;
        static_assert(基本类型<K> || 文本类型<K>, "map keys are read in place");
        if (index_.kindAt(at) != nrbf::ObjectKind::Array || index_.kindAt(valuesAt) != nrbf::ObjectKind::Array ||
            index_.countAt(at) != index_.countAt(valuesAt))
            放弃读取();
        bool copied = false;
        if constexpr (可照样板<T>) copied = 样板_.照样板(index_.valueBytesAt(at), out);
        if (!copied) {
            const 栈位 keep(values_);
            const nrbf::ArrayView keys = index_.arrayAt(at, values_);
            out.reserve(keys.items.size());
            for (const nrbf::Value& item : keys.items) {
                K key{};
                读入(item, key);
                if (!out.insert(std::move(key), typename T::mapped_type{})) 放弃读取();
            }
            if constexpr (可照样板<T>) 样板_.存样板(index_.valueBytesAt(at), out);
        }
        登记(valuesAt, &out, &填值<T>);
    }

    // The values of a map over the entries its keys made.
    template <class T>
    static void 填值(顺序读取器& reader, std::uint32_t at, void* out, std::uint32_t) {
        T& map = *static_cast<T*>(out);
        const 栈位 keep(reader.values_);
        const nrbf::ArrayView values = reader.index_.arrayAt(at, reader.values_);
        std::size_t i = 0;
        for (auto& entry : map) reader.读入(values.items[i++], entry.second);
    }

    // The items of a list, with the size its _size gives.
    template <class T>
    static void 填项(顺序读取器& reader, std::uint32_t at, void* out, std::uint32_t size) {
        reader.项(at, *static_cast<T*>(out), size);
    }
    template <class T>
    void 项(std::uint32_t at, T& out, std::uint32_t size) {
        using E = typename T::value_type;
        if (index_.kindAt(at) != nrbf::ObjectKind::Array || index_.countAt(at) != size) 放弃读取();
        const 栈位 keep(values_);
        const nrbf::ArrayView items = index_.arrayAt(at, values_);
        // Exactly as many as there will be: the entries are filled in place
        // later and must not move.
        out.reserve(items.items.size());
        if constexpr (记录类<E>) {
            if (items.items.empty()) return;
            // Each item starts as a copy of one blank record rather than a blank of its own.
            const auto blank = 记录访问::空白<E>();
            for (const nrbf::Value& item : items.items) {
                if constexpr (std::is_copy_constructible_v<E>) {
                    out.push_back(*blank);
                } else {
                    out.push_back(std::move(*记录访问::空白<E>()));
                }
                读入(item, out.back());
            }
        } else {
            for (const nrbf::Value& item : items.items) {
                out.emplace_back();
                读入(item, out.back());
            }
        }
    }

    template <class T, std::size_t N>
    void 数组(std::uint32_t at, std::array<T, N>& out) {
        if (index_.kindAt(at) != nrbf::ObjectKind::Array) 放弃读取();
        const 栈位 keep(values_);
        const nrbf::ArrayView array = index_.arrayAt(at, values_);
        if constexpr (requires { std::tuple_size<T>::value; }) {
            constexpr std::size_t M = std::tuple_size_v<T>;
            if (array.rank() != 2 || array.lengths[0] != static_cast<std::int32_t>(N) ||
                array.lengths[1] != static_cast<std::int32_t>(M))
                放弃读取();
            for (std::size_t r = 0; r < N; ++r)
                for (std::size_t c = 0; c < M; ++c) 读入(array.items[r * M + c], out[r][c]);
        } else {
            if (array.rank() != 1 || array.items.size() != N) 放弃读取();
            for (std::size_t i = 0; i < N; ++i) 读入(array.items[i], out[i]);
        }
    }
};

}  // namespace gelhold::序列化细节
