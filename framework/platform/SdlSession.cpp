#include "framework/platform/SdlSession.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "framework/platform/PlatformError.h"

namespace gelhold {

namespace {

bool g_open = false;

// Every full-canvas surface and texture is 9 MB of fresh memory, and the
// start-up pays a page fault for each of its 4 KB pages before the first
// frame shows. Asked for with huge pages (where the kernel gives them on
// request), such a block faults in a few 2 MB steps instead.
constexpr std::size_t kHugePage = std::size_t{2} << 20;
constexpr std::size_t kLargeBlock = 2 * kHugePage;

void* preferHugePages(void* block, std::size_t bytes) {
    if (block == nullptr || bytes < kLargeBlock) return block;
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t last = (start + bytes) & ~(kHugePage - 1);
    // Only advice: where the kernel gives no huge pages the block is as it was.
    if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    return block;
}

void* allocate(std::size_t bytes) { return preferHugePages(std::malloc(bytes), bytes); }
void* allocateZeroed(std::size_t count, std::size_t size) {
    return preferHugePages(std::calloc(count, size), count * size);
}
void* reallocate(void* block, std::size_t bytes) { return preferHugePages(std::realloc(block, bytes), bytes); }
void release(void* block) { std::free(block); }

// The C library's own allocator still does the work, so blocks SDL took
// before the switch are freed just the same.
void allocateWithHugePages() { SDL_SetMemoryFunctions(allocate, allocateZeroed, reallocate, release); }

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

}  // namespace

SdlSession::SdlSession(bool headless) {
    if (g_open) throw PlatformError("SDL 已经在使用中：同一时间只能有一个平台对象");
    allocateWithHugePages();
    chooseDrivers(headless);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) throwSdlError("SDL 初始化失败");
    if (TTF_Init() != 0) {
        SDL_Quit();
        throwSdlError("SDL_ttf 初始化失败");
    }
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        TTF_Quit();
        SDL_Quit();
        throwSdlError("SDL_image 无法读写 PNG");
    }
    g_open = true;
}

SdlSession::~SdlSession() {
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
    g_open = false;
}

}  // namespace gelhold
