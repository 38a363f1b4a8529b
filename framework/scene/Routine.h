#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace gelhold {

class Component;
struct RoutineState;

// A timed routine: a C++20 coroutine that waits one frame, some seconds of
// game time, or another routine, and is resumed by the frame loop. Write one
// as a function returning Routine and start it with Component::startRoutine;
// it belongs to that component and ends with it.
//
//   Routine 首页::星星() {
//       co_await nextFrame();
//       co_await waitSeconds(0.05f);
//   }
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle release() { return std::exchange(handle_, nullptr); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// What a running routine is waiting for; shared with its handle so that
// others can wait on it or stop it.
struct RoutineState {
    enum class Wait { None, Frame, Seconds, Other };

    Routine::Handle coroutine;
    Component* owner = nullptr;
    Wait wait = Wait::None;
    long readyFrame = 0;
    double readyTime = 0;
    std::shared_ptr<RoutineState> other;
    bool finished = false;
    // Inside its own resumption, perhaps further up the call stack.
    bool resuming = false;
    std::exception_ptr error;

    ~RoutineState();
    // Ends the routine where it stands; its frame is destroyed, it never
    // resumes. A routine that stops itself, or one that is stopped by what
    // it called, runs on to its next wait and goes there.
    void stop();
};

struct Routine::promise_type {
    // The state owns the coroutine, so it outlives this promise.
    RoutineState* state = nullptr;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { state->error = std::current_exception(); }
};

// A started routine; empty for one that already ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}

    bool running() const { return state_ && !state_->finished; }
    const std::shared_ptr<RoutineState>& state() const { return state_; }

private:
    std::shared_ptr<RoutineState> state_;
};

// Awaitables. Each needs the running routine's state, which the promise holds.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitRoutine {
    RoutineHandle other;
    bool await_ready() const noexcept { return !other.running(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

inline NextFrame nextFrame() { return {}; }
inline WaitSeconds waitSeconds(float s) { return {s}; }
inline WaitRoutine waitFor(RoutineHandle h) { return {std::move(h)}; }

// Resumes the routines of the process once per frame, in the order they started.
class RoutineRunner {
public:
    static RoutineRunner& instance();

    // Runs the routine at once up to its first wait, as starting a routine
    // does in a game engine; it is then resumed by step().
    RoutineHandle start(Routine routine, Component* owner);
    // Ends every routine the component owns.
    void stopOwnedBy(const Component* owner);
    bool runningOwnedBy(const Component* owner) const;
    // One pass of `delta` seconds: resumes every routine whose wait is over.
    // The routines of a paused object keep what is left of their waits.
    void step(float delta);

    std::size_t running() const;
    // Game seconds until the next routine is due: 0 when one waits for the
    // next frame; infinity when none waits for a time. Paused routines, those
    // waiting on another routine and those whose owner `counts` refuses count
    // for nothing.
    double secondsUntilDue(const std::function<bool(const Component&)>& counts = {}) const;
    // Stops and forgets every routine (the game is closing).
    void clear();

private:
    void resume(const std::shared_ptr<RoutineState>& state);

    std::vector<std::shared_ptr<RoutineState>> routines_;
};

}  // namespace gelhold
