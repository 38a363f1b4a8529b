#pragma once

#include <chrono>

namespace gelhold {

// Keeps a window from spinning a core: a frame that comes sooner than the
// frame rate allows sleeps out the rest of its share.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // Call once a frame, after presenting.
    void pace(double framesPerSecond);

    // Real seconds since the previous call (the first call: a 60th); capped
    // so that a long stall does not leap the game ahead.
    float tick();
    // The loop is about to rest on purpose for up to `seconds`: the next
    // tick may be that long, so that the timers it rested for come due.
    void resting(double seconds);

private:
    Clock::time_point lastPaced_ = Clock::now();
    Clock::time_point lastTick_{};
    bool ticked_ = false;
    double allowance_ = 0;
};

}  // namespace gelhold
