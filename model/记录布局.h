#pragma once

// The class layouts of a save, derived from the records' field lists; they
// also serve as the reader's allow-list.

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "framework/nrbf/Schema.h"
#include "model/记录类型.h"
#include "model/记录访问.h"

namespace gelhold {

// The library every class of our files belongs to.
inline constexpr std::string_view 存档库名 = "gelhold";

namespace 序列化细节 {

class 布局表 {
public:
    // Adds the layouts of T and of every class type it holds, once each.
    template <class T>
    void 收集() {
        using U = 去包装_t<T>;
        if constexpr (基本类型<U> || 文本类型<U>) {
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

    // The allow-list of everything collected.
    nrbf::Schema 架构();

private:
    // Takes the place of a class not met yet, before its members are
    // collected; false for one met before.
    bool 开始(const std::string& name);
    void 完成(const std::string& name, std::vector<nrbf::MemberInfo> members);

    std::vector<nrbf::ClassLayout> layouts_;
    std::unordered_map<std::string, std::size_t> index_;
};

// The allow-list for files rooted at T: T's classes and nothing else.
template <class T>
const nrbf::Schema& 架构() {
    static const nrbf::Schema schema = [] {
        布局表 table;
        table.收集<T>();
        return table.架构();
    }();
    return schema;
}

}  // namespace 序列化细节
}  // namespace gelhold
