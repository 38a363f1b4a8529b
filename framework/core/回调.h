#pragma once

#include <algorithm>
#include <vector>

namespace gelhold {

// A callback that can be compared: two callbacks are equal when they call the
// same method on the same object (or the same free function), which is what
// removing a listener needs. Make one with 回调<>::方法<&Class::method>(this)
// or from a plain function.
template <class... Args>
class 回调 {
public:
    using Function = void (*)(Args...);

    回调(Function f) : target_(nullptr), free_(f) {}  // NOLINT: implicit from functions and plain lambdas

    template <auto Method, class Object>
    static 回调 方法(Object* object) {
        回调 c;
        c.target_ = object;
        c.bound_ = [](void* target, Args... args) { (static_cast<Object*>(target)->*Method)(args...); };
        return c;
    }

    void operator()(Args... args) const {
        if (bound_ != nullptr)
            bound_(target_, args...);
        else
            free_(args...);
    }

    bool operator==(const 回调&) const = default;

private:
    回调() = default;

    void* target_ = nullptr;
    Function free_ = nullptr;
    void (*bound_)(void*, Args...) = nullptr;
};

// Calls its entries in the order they were added. The same callback added
// twice runs twice; removing takes out its last occurrence only.
template <class... Args>
class 多播 {
public:
    void 添加(回调<Args...> c) { entries_.push_back(c); }

    void 移除(const 回调<Args...>& c) {
        const auto last = std::find(entries_.rbegin(), entries_.rend(), c);
        if (last != entries_.rend()) entries_.erase(std::next(last).base());
    }

    // Walks a copy, so a listener may add or remove listeners while it runs;
    // the change shows from the next call on.
    void operator()(Args... args) const {
        const std::vector<回调<Args...>> snapshot = entries_;
        for (const auto& c : snapshot) c(args...);
    }

    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }

private:
    std::vector<回调<Args...>> entries_;
};

}  // namespace gelhold
