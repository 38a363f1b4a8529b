#pragma once

#include <chrono>

namespace gelhold {

// Keeps a window from spinning a core: when presenting does not already wait
// for the display (no vsync, or the window is hidden), a frame sleeps out
// the rest of its share of the frame rate.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(double framesPerSecond = 60);

    // Call once a frame, after presenting.
    void pace(bool presentWaitsForDisplay);

    // Real seconds since the previous call (the first call: one frame's
    // share); capped so that a long stall does not leap the game ahead.
    float tick();

private:
    Clock::duration interval_;
    Clock::time_point lastPaced_;
    Clock::time_point lastTick_{};
    bool ticked_ = false;
};

}  // namespace gelhold
