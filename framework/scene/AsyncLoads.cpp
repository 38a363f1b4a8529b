#include "framework/scene/AsyncLoads.h"

#include "framework/scene/SceneObject.h"
#include "framework/core/Time.h"

namespace gelhold {

AsyncLoads& AsyncLoads::instance() {
    static AsyncLoads loads;
    return loads;
}

void AsyncLoads::request(const Component& owner, std::function<void()> completion) {
    pending_.push_back({Time::frameCount(), owner, std::move(completion)});
}

void AsyncLoads::completeDue() {
    // Completions may request more loads; those wait for the next frame.
    std::vector<Pending> due;
    std::erase_if(pending_, [&](Pending& p) {
        if (p.frame >= Time::frameCount()) return false;
        due.push_back(std::move(p));
        return true;
    });
    // An earlier completion may remove the owner of a later one, so each
    // owner is asked for just before its completion runs.
    for (auto& p : due)
        if (p.owner) p.completion();
}

}  // namespace gelhold
