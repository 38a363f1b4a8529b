#include "framework/platform/SdlSession.h"

#include <string>
#include <string_view>

#include <SDL.h>
#include <fmt/format.h>

#include "framework/memory/LargeBlocks.h"
#include "framework/platform/PlatformError.h"

namespace gelhold {

namespace {

bool g_open = false;

void chooseDrivers(bool headless) {
    // Overriding hints, not the environment: an opener started later must
    // still see the user's own display settings.
    if (headless) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    } else {
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    // Touches arrive as finger events only; mouse copies of them would press twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // We draw no composition text, so let the input method show its own.
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    // The game answers quit signals itself, in a window and headless alike.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
}

// With no display to open, SDL falls back to a driver that draws nowhere:
// a window would then be a game nobody sees, running until it is killed.
bool drawsOffScreen() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver == nullptr || std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy";
}

}  // namespace

SdlSession::SdlSession(bool headless) {
    if (g_open) throw PlatformError("SDL 已经在使用中：同一时间只能有一个平台对象");
    // SDL's full-canvas pictures are blocks of their own on huge pages.
    SDL_SetMemoryFunctions(LargeBlocks::allocate, LargeBlocks::allocateZeroed, LargeBlocks::reallocate,
                           LargeBlocks::release);
    chooseDrivers(headless);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) throwSdlError("SDL 初始化失败");
    if (!headless && drawsOffScreen()) {
        const char* driver = SDL_GetCurrentVideoDriver();
        const std::string found = driver != nullptr ? driver : "无";
        SDL_Quit();
        throw PlatformError(fmt::format("没有可用的显示器，无法打开窗口（SDL 只找到不显示画面的视频驱动 {}；"
                                        "请检查 DISPLAY 或 WAYLAND_DISPLAY）；没有显示器时请用 --headless",
                                        found));
    }
    g_open = true;
}

SdlSession::~SdlSession() {
    SDL_Quit();
    g_open = false;
}

}  // namespace gelhold
