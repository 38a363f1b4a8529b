#pragma once

#include <cstddef>
#include <vector>

#include "framework/core/Color.h"
#include "framework/core/Geometry.h"
#include "framework/ui/DrawList.h"

namespace gelhold {

class Image;
class Text;

// Where a frame is drawn. Rectangles are in canvas units (y up, the canvas'
// lower-left corner at 0, 0); the target maps them to its pixels. The platform
// draws to the window or to an offscreen surface.
class DrawTarget {
public:
    virtual ~DrawTarget() = default;

    // The frame loop's way: the whole frame at once, so that the target can
    // keep what did not change since the last frame and draw only the rest.
    // Answers the index of the first command the frame shows: what comes
    // before it lies under an opaque picture of the whole canvas.
    virtual std::size_t drawFrame(const DrawList& frame) = 0;

    // One picture at a time, for whoever draws by hand (a test, a tool):
    // the target forgets what it kept, and the next frame is drawn in full.

    virtual void beginFrame() = 0;
    // `tint` already carries the opacity of every group above the image.
    virtual void drawImage(const Image& image, const RectF& area, Color tint) = 0;
    // `scale` is the object's scale on the canvas, for the font size.
    virtual void drawText(const Text& text, const RectF& area, Color tint, float scale) = 0;
    virtual void drawPolygon(const std::vector<Vec2>& corners, Color color) = 0;
    // Clips everything drawn until the matching popClip (nested clips intersect).
    virtual void pushClip(const RectF& area) = 0;
    virtual void popClip() = 0;
    virtual void endFrame() = 0;
};

}  // namespace gelhold
