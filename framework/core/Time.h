#pragma once

namespace gelhold {

// Game time, advanced by the frame loop: real time in a window, a fixed 1/60 s
// per frame headless.
class Time {
public:
    static float deltaTime() { return delta_; }
    static double time() { return time_; }
    static long frameCount() { return frame_; }

    static void advance(float delta) {
        delta_ = delta;
        time_ += delta;
        ++frame_;
    }

private:
    static inline float delta_ = 0;
    static inline double time_ = 0;
    static inline long frame_ = 0;
};

}  // namespace gelhold
