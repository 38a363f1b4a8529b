#pragma once

#include "framework/core/Geometry.h"

namespace gelhold {

// A rectangle in pixels: y pointing down, (x, y) its upper-left corner.
struct PixelRect {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;

    bool operator==(const PixelRect&) const = default;
};

// How the canvas sits in a pixel area: as large as fits with its aspect kept,
// centred, the rest left as bars. One scale serves both axes.
class CanvasMapping {
public:
    CanvasMapping() = default;
    static CanvasMapping fit(Vec2 canvasSize, int pixelWidth, int pixelHeight);

    // Pixels per canvas unit.
    float scale() const { return scale_; }
    // Where the whole canvas lands.
    PixelRect canvasArea() const { return toPixels(RectF{0, 0, canvas_.x, canvas_.y}); }

    PixelRect toPixels(const RectF& area) const;
    Vec2 toPixels(Vec2 point) const;
    // The canvas point under a pixel position (fractions allowed).
    Vec2 toCanvas(Vec2 pixel) const;

private:
    Vec2 canvas_{1, 1};
    float scale_ = 1;
    Vec2 offset_{};
};

}  // namespace gelhold
