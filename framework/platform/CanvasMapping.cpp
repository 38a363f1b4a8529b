/*
 * Converts between canvas units, whose y points up, and pixels, whose y points down, through the
 * one scale and offset that fit computes.
 */
#include "framework/platform/CanvasMapping.h"

#include <algorithm>

namespace gelhold {

CanvasMapping CanvasMapping::fit(Vec2 canvasSize, int pixelWidth, int pixelHeight) {
    CanvasMapping m;
    m.canvas_ = canvasSize;
    // Scale 0 marks a size without area: rectangles then map to zero size, and toCanvas returns
    // the origin instead of dividing by it.
    if (canvasSize.x <= 0 || canvasSize.y <= 0 || pixelWidth <= 0 || pixelHeight <= 0) {
        m.scale_ = 0;
        return m;
    }
    const auto w = static_cast<float>(pixelWidth), h = static_cast<float>(pixelHeight);
    m.scale_ = std::min(w / canvasSize.x, h / canvasSize.y);
    // A 100×50 canvas in 400×300 pixels gets scale min(4, 6) = 4, covers 400×200 and so starts at
    // (0, 50).
    m.offset_ = {(w - canvasSize.x * m.scale_) / 2, (h - canvasSize.y * m.scale_) / 2};
    return m;
}

PixelRect CanvasMapping::toPixels(const RectF& area) const {
    // The canvas' top edge is pixel row 0 of the canvas area.
    return {offset_.x + area.x * scale_, offset_.y + (canvas_.y - (area.y + area.h)) * scale_, area.w * scale_,
            area.h * scale_};
}

Vec2 CanvasMapping::toPixels(Vec2 point) const {
    return {offset_.x + point.x * scale_, offset_.y + (canvas_.y - point.y) * scale_};
}

Vec2 CanvasMapping::toCanvas(Vec2 pixel) const {
    if (scale_ <= 0) return {};
    return {(pixel.x - offset_.x) / scale_, canvas_.y - (pixel.y - offset_.y) / scale_};
}

}  // namespace gelhold
