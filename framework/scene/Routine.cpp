/*
 * Runs coroutines as timed routines. start() ties a coroutine to a shared RoutineState, lists it
 * and resumes it up to its first wait; each co_await writes into that state what it waits for, and
 * step() resumes those whose wait is over. The state owns the coroutine frame, and the promise
 * points back at the state. Stopping sets finished, and step() later drops finished entries from
 * the list.
 */
#include "framework/scene/Routine.h"

#include <algorithm>
#include <limits>

#include "framework/scene/SceneObject.h"
#include "framework/core/Time.h"

namespace gelhold {

RoutineState::~RoutineState() {
    if (coroutine) coroutine.destroy();
}

void RoutineState::stop() {
    finished = true;
    // A coroutine may only be destroyed while suspended. finished stays set, and resume() calls
    // stop() again once control is back.
    if (resuming) return;
    if (coroutine) {
        // The handle is cleared before destroying, so a destructor in the frame that stops this
        // routine again finds nothing left to destroy.
        auto h = std::exchange(coroutine, nullptr);
        h.destroy();
    }
}

namespace {
RoutineState& stateOf(Routine::Handle h) { return *h.promise().state; }
}  // namespace

void NextFrame::await_suspend(Routine::Handle h) const {
    RoutineState& s = stateOf(h);
    s.wait = RoutineState::Wait::Frame;
    s.readyFrame = Time::frameCount() + 1;
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    RoutineState& s = stateOf(h);
    s.wait = RoutineState::Wait::Seconds;
    // Waiting 0.05 s from time 2.00 gives 2.05: a frame at 2.04 passes it by, one at 2.06 resumes
    // it.
    s.readyTime = Time::time() + seconds;
}

void WaitRoutine::await_suspend(Routine::Handle h) const {
    RoutineState& s = stateOf(h);
    s.wait = RoutineState::Wait::Other;
    // Sharing the state keeps its finished flag readable after the runner has dropped the other
    // routine.
    s.other = other.state();
}

RoutineRunner& RoutineRunner::instance() {
    static RoutineRunner runner;
    return runner;
}

RoutineHandle RoutineRunner::start(Routine routine, Component* owner) {
    auto state = std::make_shared<RoutineState>();
    state->coroutine = routine.release();
    state->owner = owner;
    // Must be set before the first resume, since every await_suspend reaches the state through the
    // promise.
    state->coroutine.promise().state = state.get();
    routines_.push_back(state);
    resume(state);
    return RoutineHandle(state);
}

void RoutineRunner::resume(const std::shared_ptr<RoutineState>& state) {
    state->wait = RoutineState::Wait::None;
    state->other.reset();
    state->resuming = true;
    state->coroutine.resume();
    state->resuming = false;
    if (state->finished) {
        state->stop();
        return;
    }
    if (state->coroutine && state->coroutine.done()) {
        // stop() comes before the rethrow, so a routine that threw counts as finished for those
        // waiting on it. The exception reaches the caller of start() or step().
        std::exception_ptr error = state->error;
        state->stop();
        if (error) std::rethrow_exception(error);
    }
}

void RoutineRunner::stopOwnedBy(const Component* owner) {
    // Entries are only stopped, not erased, so the list keeps its shape.
    for (const auto& r : routines_)
        if (r->owner == owner) r->stop();
}

bool RoutineRunner::runningOwnedBy(const Component* owner) const {
    return std::any_of(routines_.begin(), routines_.end(), [owner](const auto& r) { return r->owner == owner && !r->finished; });
}

void RoutineRunner::step(float delta) {
    // Routines started during this pass wait for the next one.
    const std::vector<std::shared_ptr<RoutineState>> snapshot = routines_;
    for (const auto& r : snapshot) {
        if (r->finished) continue;
        // An object marked for removal runs nothing more, though it stays until the frame ends.
        if (r->owner != nullptr && r->owner->object().destroyedInHierarchy()) {
            r->stop();
            continue;
        }
        if (r->owner != nullptr && r->owner->object().pausedInHierarchy()) {
            // Both deadlines move along with the clock: a wait ending at 5.0 with the clock at 4.0
            // ends at 5.1 once the clock reads 4.1, still 1.0 away.
            r->readyTime += delta;
            ++r->readyFrame;
            continue;
        }
        bool ready = false;
        switch (r->wait) {
            case RoutineState::Wait::None: ready = true; break;
            case RoutineState::Wait::Frame: ready = Time::frameCount() >= r->readyFrame; break;
            case RoutineState::Wait::Seconds: ready = Time::time() >= r->readyTime; break;
            // A routine listed after the one it waits for can resume in the same pass that
            // finished it.
            case RoutineState::Wait::Other: ready = !r->other || r->other->finished; break;
        }
        if (ready) resume(r);
    }
    std::erase_if(routines_, [](const auto& r) { return r->finished; });
}

void RoutineRunner::clear() {
    // Emptied first, so destructors run by stop() cannot disturb the list being walked.
    const std::vector<std::shared_ptr<RoutineState>> all = std::exchange(routines_, {});
    for (const auto& r : all) r->stop();
}

double RoutineRunner::secondsUntilDue(const std::function<bool(const Component&)>& counts) const {
    double soonest = std::numeric_limits<double>::infinity();
    for (const auto& r : routines_) {
        if (r->finished || (r->owner != nullptr && r->owner->object().pausedInHierarchy())) continue;
        if (r->owner != nullptr && counts && !counts(*r->owner)) continue;
        if (r->wait == RoutineState::Wait::None || r->wait == RoutineState::Wait::Frame) return 0;
        if (r->wait == RoutineState::Wait::Seconds) soonest = std::min(soonest, std::max(0.0, r->readyTime - Time::time()));
    }
    return soonest;
}

std::size_t RoutineRunner::running() const {
    return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(), [](const auto& r) { return !r->finished; }));
}

}  // namespace gelhold
