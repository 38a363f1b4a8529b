#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "framework/platform/CanvasMapping.h"
#include "framework/platform/DamageTracker.h"
#include "framework/platform/PixelBox.h"
#include "framework/platform/SdlHandles.h"
#include "framework/ui/DrawTarget.h"

struct SDL_Renderer;

namespace gelhold {

class FontLibrary;
class TextCache;
class TextureCache;
struct Drawing;

// Draws frames with an SDL renderer: the canvas fills as much of the output
// as its aspect allows, centred, with black bars around it. Sprites come
// from the texture cache at the size they are shown, labels from the text
// cache.
//
// A frame is drawn only where it differs from the last one (DamageTracker),
// and there only from the last opaque picture that covers the spot, so what
// a full-screen page hides costs nothing.
//
// A software renderer draws on a surface (an offscreen one, or a window's
// own), which keeps its pixels from frame to frame: frames are drawn on it
// directly, and sprites and labels are copied onto it from their rasters
// (PictureKind::Surfaces), between the renderer's batches. A GPU's back
// buffers keep nothing, so its frames are kept in a canvas texture and
// copied out, and it draws from textures.
class SdlDrawTarget : public DrawTarget {
public:
    // The surface a software renderer draws on, asked for at each copy onto
    // it: a window's is made again when its size changes.
    using DrawingSurface = std::function<SDL_Surface*()>;

    // An empty drawingSurface: the renderer is a GPU's. It is given exactly
    // when the texture cache keeps surfaces (a PlatformError otherwise).
    SdlDrawTarget(SDL_Renderer* renderer, TextureCache& textures, const std::filesystem::path& fontFile,
                  DrawingSurface drawingSurface);
    ~SdlDrawTarget() override;
    SdlDrawTarget(const SdlDrawTarget&) = delete;
    SdlDrawTarget& operator=(const SdlDrawTarget&) = delete;

    std::size_t drawFrame(const DrawList& frame) override;

    void beginFrame() override;
    void drawImage(const Image& image, const RectF& area, Color tint) override;
    void drawText(const Text& text, const RectF& area, Color tint, float scale) override;
    void drawPolygon(const std::vector<Vec2>& corners, Color color) override;
    void pushClip(const RectF& area) override;
    void popClip() override;
    void endFrame() override;

    // Whether the last frame changed anything on the output (else there is nothing to present).
    bool changedOutput() const { return changed_; }
    // Where the last frame changed the output; none when it was drawn by hand (all of it, perhaps).
    const std::vector<PixelBox>& damage() const { return changedBoxes_; }
    // The output's pixels are lost (a new size, lost render targets): the next frame is drawn in full.
    void showAgain();
    // The window was uncovered: the next frame shows all of the kept frame again, drawing only what changed.
    void presentAgain() { presentAll_ = true; }

    // The mapping of the frame being drawn (or the last one).
    const CanvasMapping& mapping() const { return mapping_; }
    // How many times a label was laid out and rasterised; unchanged text is not.
    std::size_t textRasterisations() const;
    std::size_t cachedTexts() const;
    // Pixels drawn by the last frame (damage included), for the benchmarks.
    long pixelsDrawn() const { return pixelsDrawn_; }

private:
    void startMapping();
    PixelBox toBox(const PixelRect& r) const;
    PixelBox clipBox(const std::optional<RectF>& clip) const;
    std::vector<Drawing> prepare(const DrawList& frame, std::size_t& first);
    bool prepare(const DrawCommand& command, Drawing& out);
    bool prepareImage(const Image& image, const RectF& area, Color tint, Drawing& out);
    bool prepareText(const Text& text, const RectF& area, Color tint, float scale, Drawing& out);
    bool preparePolygon(const std::vector<Vec2>& corners, Color color, Drawing& out) const;
    void paint(const std::vector<Drawing>& drawings, const PixelBox& box);
    void execute(const Drawing& d, const PixelBox& clip);
    void copySurface(const Drawing& d, const PixelBox& clip);
    void clearBox(const PixelBox& box);
    void useCanvasTexture();
    void copyCanvasOut();
    void drawNow(Drawing& d);

    SDL_Renderer* renderer_;
    TextureCache& textures_;
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<TextCache> texts_;
    DrawingSurface drawingSurface_;
    TexturePtr canvas_;
    DamageTracker damage_;
    std::vector<PixelBox> changedBoxes_;
    CanvasMapping mapping_;
    PixelBox outputBox_;
    // Drawing by hand: the clips pushed, and whether the frame still needs clearing.
    std::vector<PixelBox> clips_;
    bool clearPending_ = false;
    bool changed_ = false;
    bool presentAll_ = false;
    long pixelsDrawn_ = 0;
};

}  // namespace gelhold
