#pragma once

#include <functional>
#include <vector>

#include "framework/core/Weak.h"

namespace gelhold {

class Component;

// Loads that finish on a later frame. A request made during frame N completes
// in the load step of frame N + 1 (never during the request), and requests
// complete in the order they were made. Every request belongs to the
// component that made it: once that component is gone or its object is
// marked for removal, the completion never runs, as its routines never resume.
class AsyncLoads {
public:
    static AsyncLoads& instance();

    void request(const Component& owner, std::function<void()> completion);
    // The frame loop's load step.
    void completeDue();
    std::size_t pending() const { return pending_.size(); }
    // Drops every request (the game is closing).
    void clear() { pending_.clear(); }

private:
    struct Pending {
        long frame;
        Weak<const Component> owner;
        std::function<void()> completion;
    };
    std::vector<Pending> pending_;
};

}  // namespace gelhold
