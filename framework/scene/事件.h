#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "framework/core/OrderedMap.h"
#include "framework/core/回调.h"
#include "framework/core/普通单例.h"

namespace gelhold {

// Every entry of the event table implements this.
class 接口之事件 {
public:
    virtual ~接口之事件() = default;
};

template <class... Args>
class 事件单位 : public 接口之事件 {
public:
    多播<Args...> 函数;
};

// The process-wide table of named events: raising a name calls the listeners
// registered under it at once. The game raises "属性" whenever the player's
// resources, day or team change.
class 事件 : public 普通单例<事件> {
public:
    template <class... Args>
    void 添加监听事件(const std::string& 名称, 回调<Args...> 函数) {
        单位<Args...>(名称, true)->函数.添加(函数);
    }

    // The entry stays, possibly empty.
    template <class... Args>
    void 移除监听事件(const std::string& 名称, const 回调<Args...>& 函数) {
        if (auto* entry = 单位<Args...>(名称, false)) entry->函数.移除(函数);
    }

    // Nothing happens for a name nobody listens to.
    template <class... Args>
    void 触发事件(const std::string& 名称, Args... 参数) {
        if (auto* entry = 单位<Args...>(名称, false); entry && !entry->函数.empty()) entry->函数(参数...);
    }

    void 清空事件中心() { 事件字典.clear(); }

    OrderedMap<std::string, std::unique_ptr<接口之事件>> 事件字典;

private:
    // An event name keeps the argument kind it was first registered with;
    // using it with another kind is a programming error.
    template <class... Args>
    事件单位<Args...>* 单位(const std::string& 名称, bool create) {
        std::unique_ptr<接口之事件>* entry = 事件字典.find(名称);
        if (entry == nullptr) {
            if (!create) return nullptr;
            entry = &事件字典[名称];
            *entry = std::make_unique<事件单位<Args...>>();
        }
        auto* typed = dynamic_cast<事件单位<Args...>*>(entry->get());
        if (typed == nullptr) throw std::logic_error("事件“" + 名称 + "”的参数类型与注册时不同");
        return typed;
    }
};

}  // namespace gelhold
