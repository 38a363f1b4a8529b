/*
 * Opens the output that frames go to and answers for its size, pace and pixels. A window gets an
 * accelerated renderer with vsync, or SDL's software one when none can be created or when its
 * OpenGL turns out to run on the processor. What the renderer then reports about itself sets two
 * flags that steer the frame cap, presenting and access to the surface. An offscreen screen is
 * recognised by having no window.
 */
#include "framework/platform/SdlScreen.h"

#include <cstring>
#include <string_view>

#include <SDL.h>

#include "framework/ui/Canvas.h"
#include "framework/platform/ImageLibrary.h"
#include "framework/platform/PlatformError.h"
#include "framework/platform/RasterCache.h"
#include "framework/platform/SoftwareGlMemory.h"

namespace gelhold {

namespace {

// An OpenGL that rasterises on the processor (Mesa's llvmpipe, under a
// virtual display or without a graphics driver) is slower than SDL's own
// software renderer at everything a 2D game does, and cannot show part of a
// frame: each frame would copy the whole window twice.
bool glRendersInSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    // The six letters match SDL's "opengl", "opengles" and "opengles2" alike; any other renderer
    // is answered here, before a GL function is looked up.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    // Asking through SDL avoids linking to OpenGL. The call needs a current context, which
    // creating the renderer has just provided.
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const auto* name = getString != nullptr ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
    if (name == nullptr) return false;
    const std::string_view n(name);
    return n.find("llvmpipe") != n.npos || n.find("softpipe") != n.npos || n.find("Software Rasterizer") != n.npos;
}

RendererPtr softwareRenderer(SDL_Window* window) {
    // The window's own surface, not one that SDL would emulate with that same OpenGL.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The -1 lets SDL pick the first driver that fits the flags. The hint has to be set before
    // this, since SDL reads it when it creates the window's framebuffer.
    RendererPtr r(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
    if (!r) throwSdlError("无法为窗口创建渲染器");
    return r;
}

RendererPtr createRenderer(SDL_Window* window) {
    const SoftwareGlMemory memory(RasterCache::directory().empty() ? std::filesystem::path{}
                                                                    : RasterCache::directory() / "opengl",
                                  SoftwareGlMemory::currentMachine(SDL_GetWindowDisplayIndex(window)));
    // A remembered answer saves creating an OpenGL renderer only to throw it away.
    if (memory.remembersSoftware()) return softwareRenderer(window);
    RendererPtr r(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (r && !glRendersInSoftware(r.get())) return r;
    // Only an OpenGL found to be software is remembered. When no accelerated renderer could be
    // created, the next start tries again.
    if (r) memory.rememberSoftware();
    // SDL allows a window one renderer at a time, so the rejected one must be gone before the
    // software one is created.
    r.reset();
    return softwareRenderer(window);
}

}  // namespace

SdlScreen SdlScreen::window(const std::string& title, int width, int height) {
    SdlScreen s;
    s.window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!s.window_) throwSdlError("无法打开游戏窗口");
    // A window of 540 by 1080 can shrink to 135 by 270.
    SDL_SetWindowMinimumSize(s.window_.get(), width / 4, height / 4);
    s.renderer_ = createRenderer(s.window_.get());
    SDL_RendererInfo info{};
    // The flags are read back because a request for vsync may not be granted. If the query fails
    // both stay false, which means a cap of 60 and a plain present.
    if (SDL_GetRendererInfo(s.renderer_.get(), &info) == 0) {
        s.vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        s.windowSurface_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    return s;
}

SdlScreen SdlScreen::offscreen(int width, int height) {
    SdlScreen s;
    s.surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!s.surface_) throwSdlError("无法创建离屏画面");
    // This renderer draws into surface_ without owning it. renderer_ is declared after both
    // surface_ and window_, so it is destroyed before either.
    s.renderer_.reset(SDL_CreateSoftwareRenderer(s.surface_.get()));
    if (!s.renderer_) throwSdlError("无法创建软件渲染器");
    return s;
}

Vec2 SdlScreen::pixelSize() const {
    // The zeros stand if SDL cannot tell the size.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 SdlScreen::pointerScale() const {
    if (!window_) return {1, 1};
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.get(), &w, &h);
    const Vec2 pixels = pixelSize();
    // A window 540 wide with 1080 pixels across gives 2. A zero width or height gives 1 and avoids
    // the division.
    return {w > 0 ? pixels.x / static_cast<float>(w) : 1, h > 0 ? pixels.y / static_cast<float>(h) : 1};
}

CanvasMapping SdlScreen::mapping() const {
    const Vec2 pixels = pixelSize();
    return CanvasMapping::fit(Canvas::referenceSize, static_cast<int>(pixels.x), static_cast<int>(pixels.y));
}

double SdlScreen::frameRateCap() const {
    constexpr double kWithoutVsync = 60;
    if (!window_ || !vsync_) return kWithoutVsync;
    if ((SDL_GetWindowFlags(window_.get()) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0) return kWithoutVsync;
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_.get());
    // No display, a failed query and a rate SDL does not know all end as 0, which the next line
    // replaces by 60.
    const int refresh = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
    // A 60 Hz display gives 75 and a 144 Hz one 180, far enough above the rate that a working
    // vsync sets the pace.
    return 1.25 * (refresh > 0 ? refresh : kWithoutVsync);
}

bool SdlScreen::keepsPixels() const { return !window_ || windowSurface_; }

SDL_Surface* SdlScreen::drawingSurface() const {
    if (!window_) return surface_.get();
    // Asked for afresh each time, because SDL replaces the window's surface after a resize and an
    // older pointer would dangle.
    return windowSurface_ ? SDL_GetWindowSurface(window_.get()) : nullptr;
}

void SdlScreen::present(const std::vector<PixelBox>& changed) {
    // With no boxes, a window drawn in software takes this way too and shows its whole frame.
    if (!window_ || !windowSurface_ || changed.empty()) {
        SDL_RenderPresent(renderer_.get());
        return;
    }
    // The software renderer draws straight into the window's surface: only what changed goes out.
    SDL_RenderFlush(renderer_.get());
    // SDL batches drawing commands; the flush above has carried them out, so the surface holds the
    // finished frame before parts of it are sent.
    std::vector<SDL_Rect> rects;
    rects.reserve(changed.size());
    // A box's x1 and y1 lie just outside it: x0 10 and x1 30 make a width of 20.
    for (const PixelBox& b : changed) rects.push_back({b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0});
    SDL_UpdateWindowSurfaceRects(window_.get(), rects.data(), static_cast<int>(rects.size()));
}

SurfacePtr SdlScreen::read(unsigned int format) const {
    const Vec2 size = pixelSize();
    SurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(size.x), static_cast<int>(size.y), 32, format));
    if (!shot) throwSdlError("无法为截图分配内存");
    // SDL converts from the renderer's own format to the one asked for and honours the surface's
    // pitch.
    if (SDL_RenderReadPixels(renderer_.get(), nullptr, format, shot->pixels, shot->pitch) != 0)
        throwSdlError("无法读取画面像素");
    return shot;
}

PixelFrame SdlScreen::capture() const {
    // RGBA32 fixes the order of the bytes in memory, red first, on little and big endian machines
    // alike, as PixelFrame's rgba needs.
    const SurfacePtr shot = read(SDL_PIXELFORMAT_RGBA32);
    PixelFrame frame;
    frame.width = shot->w;
    frame.height = shot->h;
    const auto row = static_cast<std::size_t>(shot->w) * 4;
    frame.rgba.resize(row * static_cast<std::size_t>(shot->h));
    // Copied row by row because a surface's pitch may exceed its width times 4, while the frame is
    // packed: at width 3 each row takes 12 bytes, and row 2 starts at byte 24.
    for (int y = 0; y < shot->h; ++y)
        std::memcpy(frame.rgba.data() + row * static_cast<std::size_t>(y),
                    static_cast<const unsigned char*>(shot->pixels) + static_cast<std::ptrdiff_t>(y) * shot->pitch, row);
    return frame;
}

void SdlScreen::savePng(const std::filesystem::path& file) const {
    SurfacePtr shot = read(SDL_PIXELFORMAT_RGBA32);
    // The screen has no transparency; a PNG without an alpha channel says so.
    SurfacePtr opaque(SDL_ConvertSurfaceFormat(shot.get(), SDL_PIXELFORMAT_RGB24, 0));
    if (!opaque) throwSdlError("无法转换截图格式");
    if (ImageLibrary::shared()->functions().savePng(opaque.get(), file.string().c_str()) != 0) throwSdlError("无法写入截图 " + file.string());
}

}  // namespace gelhold
