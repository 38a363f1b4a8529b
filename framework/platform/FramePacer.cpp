#include "framework/platform/FramePacer.h"

#include <algorithm>
#include <thread>

namespace gelhold {

namespace {
constexpr float kLongestStep = 0.1f;
}

FramePacer::FramePacer(double framesPerSecond)
    : interval_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond))),
      lastPaced_(Clock::now()) {}

void FramePacer::pace(bool presentWaitsForDisplay) {
    const Clock::time_point now = Clock::now();
    if (!presentWaitsForDisplay) {
        const Clock::time_point due = lastPaced_ + interval_;
        if (now < due) {
            std::this_thread::sleep_until(due);
            lastPaced_ = due;
            return;
        }
    }
    lastPaced_ = now;
}

float FramePacer::tick() {
    const Clock::time_point now = Clock::now();
    const float seconds = ticked_ ? std::chrono::duration<float>(now - lastTick_).count()
                                  : std::chrono::duration<float>(interval_).count();
    ticked_ = true;
    lastTick_ = now;
    return std::clamp(seconds, 0.0f, kLongestStep);
}

}  // namespace gelhold
