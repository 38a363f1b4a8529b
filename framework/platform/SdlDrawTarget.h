#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <vector>

#include "framework/platform/CanvasMapping.h"
#include "framework/ui/DrawTarget.h"

struct SDL_Renderer;

namespace gelhold {

class FontLibrary;
class TextCache;
class TextureCache;

// Draws frames with an SDL renderer: the canvas fills as much of the output
// as its aspect allows, centred, with black bars around it. Sprites come
// from the texture cache, labels from the text cache.
class SdlDrawTarget : public DrawTarget {
public:
    SdlDrawTarget(SDL_Renderer* renderer, TextureCache& textures, const std::filesystem::path& fontFile);
    ~SdlDrawTarget() override;
    SdlDrawTarget(const SdlDrawTarget&) = delete;
    SdlDrawTarget& operator=(const SdlDrawTarget&) = delete;

    void beginFrame() override;
    void drawImage(const Image& image, const RectF& area, Color tint) override;
    void drawText(const Text& text, const RectF& area, Color tint, float scale) override;
    void drawPolygon(const std::vector<Vec2>& corners, Color color) override;
    void pushClip(const RectF& area) override;
    void popClip() override;
    void endFrame() override;

    // The mapping of the frame being drawn (or the last one).
    const CanvasMapping& mapping() const { return mapping_; }
    // How many times a label was laid out and rasterised; unchanged text is not.
    std::size_t textRasterisations() const;
    std::size_t cachedTexts() const;

private:
    // Whole pixels, edges included on the low side: [x0, x1) × [y0, y1).
    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
    };

    Box toBox(const PixelRect& r) const;
    void clear();
    void clearUnlessCovered(const PixelRect& area, bool opaque);
    void applyClip();
    bool clippedAway() const { return clips_.empty() || clips_.back().empty(); }
    void fillRect(const PixelRect& r, Color tint);

    SDL_Renderer* renderer_;
    TextureCache& textures_;
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<TextCache> texts_;
    CanvasMapping mapping_;
    std::vector<Box> clips_;
    Box output_;
    bool clearPending_ = false;
};

}  // namespace gelhold
