/*
 * Collects tasks under one mutex and runs them in posting order on the thread that calls drain().
 * The count of announced pieces decides whether drain() waits first.
 */
#include "framework/scene/MainThreadQueue.h"

namespace gelhold {

MainThreadQueue& MainThreadQueue::instance() {
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::expect() {
    std::lock_guard lock(mutex_);
    ++expected_;
}

void MainThreadQueue::post(std::function<void()> task, bool fulfils) {
    std::function<void()> waker;
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
        if (fulfils && expected_ > 0) --expected_;
        // Copied under the lock but called after its release, so a waker may use the queue itself.
        waker = waker_;
    }
    ready_.notify_all();
    if (waker) waker();
}

bool MainThreadQueue::hasWork() {
    std::lock_guard lock(mutex_);
    return !tasks_.empty();
}

void MainThreadQueue::setWaker(std::function<void()> waker) {
    std::lock_guard lock(mutex_);
    waker_ = std::move(waker);
}

void MainThreadQueue::drain(std::chrono::milliseconds patience) {
    std::vector<std::function<void()>> due;
    {
        std::unique_lock lock(mutex_);
        ready_.wait_for(lock, patience, [this] { return expected_ == 0; });
        // Swapped out so that tasks run unlocked; whatever they post waits for the next drain.
        due.swap(tasks_);
    }
    for (auto& task : due) task();
}

void MainThreadQueue::clear() {
    std::lock_guard lock(mutex_);
    tasks_.clear();
    expected_ = 0;
}

}  // namespace gelhold
