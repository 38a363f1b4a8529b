#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

namespace gelhold {

// Hands work from other threads to the main thread, which runs it in the
// frame loop's load step. A producer announces work before it starts
// (expect) and posts it when done; the main thread waits briefly for what
// was announced, so a fast service answers on the next frame every time.
class MainThreadQueue {
public:
    static MainThreadQueue& instance();

    void expect();
    // Any thread: queue a task; `fulfils` marks an announced piece as done.
    void post(std::function<void()> task, bool fulfils = false);
    // Main thread: waits up to `patience` for announced work, then runs what is queued.
    void drain(std::chrono::milliseconds patience = std::chrono::milliseconds(2000));
    // Drops queued work and what was announced (the game is closing and its producers are gone).
    void clear();
    // Whether work is queued for the next drain.
    bool hasWork();
    // Called from the posting thread after each post, so that a main loop
    // resting until something happens wakes at once; none to stop.
    void setWaker(std::function<void()> waker);

private:
    std::mutex mutex_;
    std::condition_variable ready_;
    std::vector<std::function<void()>> tasks_;
    std::function<void()> waker_;
    int expected_ = 0;
};

}  // namespace gelhold
