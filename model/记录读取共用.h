#pragma once

// What the two readers of records (记录读取器.h, 记录顺序读取器.h) share: the
// layout each record type is read as, the shared objects and maps kept for
// later, and the mark that gives the stack of values back.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/nrbf/RecordIndex.h"
#include "framework/nrbf/ValueBuffer.h"
#include "model/记录类型.h"

namespace gelhold::序列化细节 {

// A primitive value as the field it fills.
template <基本类型 T>
void 读基本值(const nrbf::Value& v, T& out) {
    if constexpr (std::is_same_v<T, int>) out = v.asInt32();
    else if constexpr (std::is_same_v<T, float>) out = v.asSingle();
    else out = v.asBool();
}

// Gives the stack of values back to where it stood, once the object whose
// values were pushed since is filled.
class 栈位 {
public:
    explicit 栈位(nrbf::ValueBuffer& stack) : stack_(stack), mark_(stack.size()) {}
    ~栈位() { stack_.cut(mark_); }
    栈位(const 栈位&) = delete;
    栈位& operator=(const 栈位&) = delete;

private:
    nrbf::ValueBuffer& stack_;
    std::size_t mark_;
};

// An object made for a shared reference, kept for the references after.
struct 共享对象 {
    std::size_t type;  // 类型序号 of the record it was made as
    std::shared_ptr<void> object;
};

// The file's layout for each record type (by 类型序号), looked up once, or
// null when the file has none. Layouts of a file have distinct names, so the
// same layout means the same class.
class 布局缓存 {
public:
    explicit 布局缓存(const nrbf::RecordIndex& index) : index_(index) {}

    template <class T>
    const nrbf::ClassLayout* 布局() {
        const std::size_t slot = 类型序号<T>();
        if (slot >= layouts_.size()) layouts_.resize(slot + 1, {false, nullptr});
        if (!layouts_[slot].first) {
            const auto found = index_.findLayout(类型<T>::名称());
            layouts_[slot] = {true, found ? &index_.layout(*found) : nullptr};
        }
        return layouts_[slot].second;
    }

private:
    const nrbf::RecordIndex& index_;
    std::vector<std::pair<bool, const nrbf::ClassLayout*>> layouts_;
};

// Maps with text keys, read before, kept to copy from. Maps of a kind
// usually have the same keys in the same order (every talent lists the same
// eleven growths), and in our files equal texts are one string object;
// inserting key by key would compare each key with all before it. Only maps
// whose values are read whole, overwriting what the copy holds.
template <class T>
constexpr bool 可照样板 =
    文本类型<typename T::key_type> && (基本类型<typename T::mapped_type> || 文本类型<typename T::mapped_type>);

class 样板库 {
public:
    // Makes out a copy of the last map of its type when its keys array has
    // the same bytes: the same references to the same string objects, in
    // the same order (an array cannot hold an inline text of another). Those
    // keys were read and found distinct then. The caller reads every value
    // over the copy's.
    template <class T>
    bool 照样板(std::span<const std::uint8_t> keyBytes, T& out) {
        const 映射样板<T>& model = 样板<T>();
        if (!out.empty() || model.keyBytes.empty() || !std::ranges::equal(keyBytes, model.keyBytes)) return false;
        out = model.map;
        return true;
    }

    // Keeps map, whose keys were read from an array of these bytes, as the one to copy from.
    template <class T>
    void 存样板(std::span<const std::uint8_t> keyBytes, const T& map) {
        映射样板<T>& model = 样板<T>();
        model.keyBytes.assign(keyBytes.begin(), keyBytes.end());
        model.map = map;
    }

private:
    struct 样板基 {
        virtual ~样板基() = default;
    };
    template <class T>
    struct 映射样板 : 样板基 {
        std::vector<std::uint8_t> keyBytes;  // of its keys array
        T map;
    };

    template <class T>
    映射样板<T>& 样板() {
        const std::size_t slot = 类型序号<T>();
        if (slot >= 样板_.size()) 样板_.resize(slot + 1);
        if (!样板_[slot]) 样板_[slot] = std::make_unique<映射样板<T>>();
        return static_cast<映射样板<T>&>(*样板_[slot]);
    }

    std::vector<std::unique_ptr<样板基>> 样板_;  // by 类型序号
};

}  // namespace gelhold::序列化细节
