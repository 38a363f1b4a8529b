#pragma once

// What every field type of a record tells the save binding about itself: a
// name for generic class names, its member type in a class layout, and the
// element type of arrays of it.

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/core/OrderedMap.h"
#include "framework/core/Range.h"
#include "framework/nrbf/Types.h"
#include "model/成长名.h"

namespace gelhold::序列化细节 {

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

// Texts of the file: plain ones, and the growth names, which are held as
// numbers into their list but read and written as the texts they stand for.
template <class T>
concept 文本类型 = std::is_same_v<T, std::string> || std::is_same_v<T, 成长名>;

template <>
struct 类型<成长名> : 类型<std::string> {};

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

// The record or value type behind a pointer or an optional.
template <class T> struct 去包装 { using type = T; };
template <class T> struct 去包装<std::shared_ptr<T>> { using type = std::remove_const_t<T>; };
template <class T> struct 去包装<std::unique_ptr<T>> { using type = T; };
template <class T> struct 去包装<std::optional<T>> { using type = T; };
template <class T> using 去包装_t = typename 去包装<T>::type;

// A small number for each C++ type met, so that per-type caches are plain
// vectors instead of maps keyed by type_info.
std::size_t 新类型序号();
template <class T>
std::size_t 类型序号() {
    static const std::size_t number = 新类型序号();
    return number;
}

// A small number for each class of the file, by its name: types written as
// the same class (maps of texts to numbers, whichever texts their keys are)
// share the class's layout in a file.
std::size_t 类名序号(const std::string& className);
template <class T>
std::size_t 文件类序号() {
    static const std::size_t number = 类名序号(类型<T>::名称());
    return number;
}

// The element type of arrays of T, made once (class names are strings).
template <class T>
const nrbf::MemberType& 元素类型() {
    static const nrbf::MemberType type = 类型<T>::元素();
    return type;
}

}  // namespace gelhold::序列化细节
