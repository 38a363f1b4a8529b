// What one frame of the real screens costs headless, at the canvas' full
// reference size with the software renderer, beside what one copy of a whole
// canvas costs in the same run. A steady frame is what the loop does while a
// screen is shown (only what changed is drawn); a full frame draws the whole
// screen again, as after the window was resized.
//
//     bench_frame_cost [--screenshots=DIR] [benchmark flags]

#include <benchmark/benchmark.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include <SDL.h>

#include "GameSession.h"

#include "framework/platform/SdlDrawTarget.h"
#include "framework/platform/SdlHandles.h"
#include "framework/platform/SdlPlatform.h"
#include "framework/ui/Canvas.h"

namespace gelhold {
namespace {

std::filesystem::path g_screenshots;

GameSession* g_session = nullptr;

void frames(benchmark::State& state, GameSession::Screen screen, bool full, std::string_view name) {
    g_session->reach(screen);
    SdlDrawTarget& target = g_session->game().platform().drawTarget();
    g_session->game().drawnFrame();
    long pixels = 0;
    for (auto _ : state) {
        if (full) target.showAgain();
        g_session->game().drawnFrame();
        pixels += target.pixelsDrawn();
    }
    state.counters["pixels_drawn"] = benchmark::Counter(static_cast<double>(pixels), benchmark::Counter::kAvgIterations);
    if (!g_screenshots.empty()) g_session->game().screenshot((g_screenshots / (std::string(name) + ".png")).string());
}

// The baseline: one opaque texture of the whole canvas copied onto a surface
// of the same size by the same software renderer.
void BM_CanvasCopy(benchmark::State& state) {
    const int w = static_cast<int>(Canvas::referenceSize.x), h = static_cast<int>(Canvas::referenceSize.y);
    const SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    const RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
    const TexturePtr canvas(SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h));
    SDL_SetTextureBlendMode(canvas.get(), SDL_BLENDMODE_NONE);
    for (auto _ : state) {
        SDL_RenderCopy(renderer.get(), canvas.get(), nullptr, nullptr);
        SDL_RenderPresent(renderer.get());
    }
}

void BM_TitleFrame(benchmark::State& s) { frames(s, GameSession::Screen::Title, false, "title"); }
void BM_TitleFullFrame(benchmark::State& s) { frames(s, GameSession::Screen::Title, true, "title-full"); }
void BM_MainPageFrame(benchmark::State& s) { frames(s, GameSession::Screen::Main, false, "main"); }
void BM_MainPageFullFrame(benchmark::State& s) { frames(s, GameSession::Screen::Main, true, "main-full"); }
void BM_BattleFrame(benchmark::State& s) { frames(s, GameSession::Screen::Battle, false, "battle"); }
void BM_BattleFullFrame(benchmark::State& s) { frames(s, GameSession::Screen::Battle, true, "battle-full"); }

// Repetitions give the median (and spread) besides the mean. The screens run
// in this order: the session only moves forward.
#define GELHOLD_FRAME_BENCHMARK(name) \
    BENCHMARK(name)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true)
GELHOLD_FRAME_BENCHMARK(BM_CanvasCopy);
GELHOLD_FRAME_BENCHMARK(BM_TitleFrame);
GELHOLD_FRAME_BENCHMARK(BM_TitleFullFrame);
GELHOLD_FRAME_BENCHMARK(BM_MainPageFrame);
GELHOLD_FRAME_BENCHMARK(BM_MainPageFullFrame);
GELHOLD_FRAME_BENCHMARK(BM_BattleFrame);
GELHOLD_FRAME_BENCHMARK(BM_BattleFullFrame);

}  // namespace
}  // namespace gelhold

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    for (int i = 1; i < argc; ++i)
        if (std::string_view arg = argv[i]; arg.starts_with("--screenshots=")) gelhold::g_screenshots = arg.substr(14);
    try {
        gelhold::GameSession session(true);
        gelhold::g_session = &session;
        benchmark::RunSpecifiedBenchmarks();
        gelhold::g_session = nullptr;
    } catch (const std::exception& e) {
        std::cerr << "bench_frame_cost: " << e.what() << '\n';
        return 1;
    }
    benchmark::Shutdown();
    return 0;
}
