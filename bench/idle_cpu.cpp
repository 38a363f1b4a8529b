// How much of a core the game's window takes while nothing on screen asks
// for it: the title page, where only the stars twinkle, and the main page of
// a new colony, where nothing moves. The real window loop runs for a few
// seconds on each, on the display DISPLAY names (bench/idle.sh starts Xvfb).
// The baseline is the same loop drawing and showing every frame in full at
// the frame rate, as it did before it learnt to rest.
//
//     bench_idle_cpu [SECONDS]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>

#include <sys/resource.h>

#include "GameSession.h"
#include "framework/platform/SdlDrawTarget.h"
#include "framework/platform/SdlPlatform.h"

namespace gelhold {
namespace {

double processSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return seconds(u.ru_utime) + seconds(u.ru_stime);
}

struct Share {
    double percent;
    long frames;
};

// The share of one core the loop took over `seconds` of wall time.
Share measure(Game& game, double seconds, bool everyFrameDrawn) {
    using Clock = std::chrono::steady_clock;
    const auto loop = [&](double s) {
        long frames = 0;
        const auto end = Clock::now() + std::chrono::duration<double>(s);
        while (Clock::now() < end) {
            if (everyFrameDrawn) game.platform().drawTarget().showAgain();
            game.windowFrame();
            if (!everyFrameDrawn) game.rest();
            ++frames;
        }
        return frames;
    };
    loop(0.5);  // settle: the screen's first frames and loads
    const double cpu = processSeconds();
    const auto start = Clock::now();
    const long frames = loop(seconds);
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    return {100 * (processSeconds() - cpu) / wall, frames};
}

void report(const char* screen, const Share& idle, const Share& drawn, double aim) {
    std::printf("%-12s idle %6.2f %% of a core (%ld frames)   every frame drawn %6.1f %% (%ld frames)   aim < %.0f %%\n",
                screen, idle.percent, idle.frames, drawn.percent, drawn.frames, aim);
}

}  // namespace
}  // namespace gelhold

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 5;
    try {
        gelhold::GameSession session(false);
        gelhold::Game& game = session.game();
        const auto titleIdle = gelhold::measure(game, seconds, false);
        const auto titleDrawn = gelhold::measure(game, seconds, true);
        session.reach(gelhold::GameSession::Screen::Main);
        const auto mainIdle = gelhold::measure(game, seconds, false);
        const auto mainDrawn = gelhold::measure(game, seconds, true);
        gelhold::report("title page", titleIdle, titleDrawn, 10);
        gelhold::report("main page", mainIdle, mainDrawn, 2);
    } catch (const std::exception& e) {
        std::cerr << "bench_idle_cpu: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
