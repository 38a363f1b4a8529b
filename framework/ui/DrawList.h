#pragma once

#include <optional>
#include <vector>

#include "framework/core/Color.h"
#include "framework/core/Geometry.h"

namespace gelhold {

class Graphic;

// One graphic as a frame shows it: where, with the opacity and dimming of
// every object above it already in its tint, and inside which clip.
struct DrawCommand {
    enum class Kind { Image, Text, Polygon };

    Kind kind = Kind::Image;
    // An Image, a Text or a PolygonChart of the scene; valid for the frame.
    const Graphic* graphic = nullptr;
    RectF area;
    Color tint;
    // Text: the object's scale on the canvas, for the font size.
    float scale = 1;
    // Polygon: its corners on the canvas.
    std::vector<Vec2> corners;
    // The intersection of every clip around it; none: the whole canvas.
    std::optional<RectF> clip;
};

// Everything a frame shows, in drawing order (later over earlier).
using DrawList = std::vector<DrawCommand>;

}  // namespace gelhold
