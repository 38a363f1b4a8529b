#include "framework/AsyncLoads.h"

#include "framework/Time.h"

namespace gelhold {

AsyncLoads& AsyncLoads::instance() {
    static AsyncLoads loads;
    return loads;
}

void AsyncLoads::request(std::function<void()> completion) {
    pending_.push_back({Time::frameCount(), std::move(completion)});
}

void AsyncLoads::completeDue() {
    // Completions may request more loads; those wait for the next frame.
    std::vector<Pending> due;
    std::erase_if(pending_, [&](Pending& p) {
        if (p.frame >= Time::frameCount()) return false;
        due.push_back(std::move(p));
        return true;
    });
    for (auto& p : due) p.completion();
}

}  // namespace gelhold
