/*
 * Times frames on a steady clock: pace sleeps out a frame's unused share, while tick measures the
 * step since its last call.
 */
#include "framework/platform/FramePacer.h"

#include <algorithm>
#include <thread>

namespace gelhold {

namespace {
constexpr float kFirstStep = 1.0f / 60;
constexpr float kLongestStep = 0.1f;
}  // namespace

void FramePacer::pace(double framesPerSecond) {
    const Clock::time_point now = Clock::now();
    const auto share = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond));
    const Clock::time_point due = lastPaced_ + share;
    if (now < due) {
        std::this_thread::sleep_until(due);
        // Counts from the due time, not the wake-up, so oversleeping does not add up: at 50 frames
        // per second, waking at 21 ms still leaves the next frame due at 40.
        lastPaced_ = due;
    } else {
        lastPaced_ = now;
    }
}

float FramePacer::tick() {
    const Clock::time_point now = Clock::now();
    const float seconds = ticked_ ? std::chrono::duration<float>(now - lastTick_).count() : kFirstStep;
    ticked_ = true;
    lastTick_ = now;
    const float longest = std::max(kLongestStep, static_cast<float>(allowance_));
    // An allowance from resting lifts the cap for one tick only.
    allowance_ = 0;
    return std::clamp(seconds, 0.0f, longest);
}

void FramePacer::resting(double seconds) { allowance_ = std::max(allowance_, seconds); }

}  // namespace gelhold
