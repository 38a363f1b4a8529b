#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "framework/core/Geometry.h"
#include "framework/platform/CanvasMapping.h"
#include "framework/platform/PixelBox.h"
#include "framework/platform/PixelFrame.h"
#include "framework/platform/SdlHandles.h"

namespace gelhold {

// Where frames go: a resizable window with the best renderer the machine
// has (a graphics card's, else SDL's software renderer on the window's own
// surface), or an offscreen surface drawn by the software renderer.
class SdlScreen {
public:
    static SdlScreen window(const std::string& title, int width, int height);
    static SdlScreen offscreen(int width, int height);

    SDL_Renderer* renderer() const { return renderer_.get(); }

    // The drawable size in pixels.
    Vec2 pixelSize() const;
    // Pixels per window coordinate of pointer events (above 1 on dense displays).
    Vec2 pointerScale() const;
    CanvasMapping mapping() const;

    // The most frames a second worth drawing. Without vsync, or while the
    // window is hidden (nothing then waits for the display), 60; with vsync,
    // presenting already waits, and a cap a little above the display's rate
    // only catches a driver that claims vsync but does not wait.
    double frameRateCap() const;

    // Whether what was drawn stays on the output from one frame to the next:
    // an offscreen surface, or a window drawn by the software renderer.
    bool keepsPixels() const;
    // The surface the software renderer draws on (the offscreen one, or the
    // window's own, which changes with its size); null for a GPU renderer.
    SDL_Surface* drawingSurface() const;
    // Shows the frame; where pixels are kept, only the boxes that changed
    // (none: the whole frame).
    void present(const std::vector<PixelBox>& changed = {});
    // What has been drawn since the frame began. In a window, read it before presenting.
    PixelFrame capture() const;
    // Writes the drawn frame as an opaque PNG; throws when it cannot.
    void savePng(const std::filesystem::path& file) const;

private:
    SdlScreen() = default;
    SurfacePtr read(unsigned int format) const;

    WindowPtr window_;
    SurfacePtr surface_;
    RendererPtr renderer_;
    bool vsync_ = false;
    bool windowSurface_ = false;
};

}  // namespace gelhold
