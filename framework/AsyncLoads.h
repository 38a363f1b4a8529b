#pragma once

#include <functional>
#include <vector>

namespace gelhold {

// Loads that finish on a later frame. A request made during frame N completes
// in the load step of frame N + 1 (never during the request), and requests
// complete in the order they were made.
class AsyncLoads {
public:
    static AsyncLoads& instance();

    void request(std::function<void()> completion);
    // The frame loop's load step.
    void completeDue();
    std::size_t pending() const { return pending_.size(); }

private:
    struct Pending {
        long frame;
        std::function<void()> completion;
    };
    std::vector<Pending> pending_;
};

}  // namespace gelhold
