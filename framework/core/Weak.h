#pragma once

#include <memory>

namespace gelhold {

// Something a Weak<T> can watch. Its token goes with it, so a watcher learns
// that it is gone without touching freed memory. The token is made on the
// first watch: objects nobody watches pay nothing.
class Watchable {
public:
    Watchable() = default;
    Watchable(const Watchable&) = delete;
    Watchable& operator=(const Watchable&) = delete;

    std::weak_ptr<const void> watch() const {
        if (!token_) token_ = std::make_shared<char>();
        return token_;
    }

protected:
    ~Watchable() = default;

private:
    mutable std::shared_ptr<const void> token_;
};

// A non-owning reference that can tell when the other side is gone: get()
// answers nullptr once the target was freed or, for scene objects and
// components, once it is marked for removal (it runs nothing more then).
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(T& target) : target_(&target), token_(target.watch()) {}  // NOLINT: implicit, as a pointer would be

    T* get() const {
        if (target_ == nullptr || token_.expired() || target_->leaving()) return nullptr;
        return target_;
    }
    explicit operator bool() const { return get() != nullptr; }
    // Whether this refers to that very object (and it is still there).
    bool is(const T* other) const { return other != nullptr && get() == other; }

private:
    T* target_ = nullptr;
    std::weak_ptr<const void> token_;
};

}  // namespace gelhold
