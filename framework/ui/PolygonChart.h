#pragma once

#include <vector>

#include "framework/ui/Graphic.h"

namespace gelhold {

// A filled radar polygon: one spoke per value (0 to 1 of the radius), the
// first pointing up, the rest clockwise, drawn in the tint.
class PolygonChart : public Graphic {
public:
    std::vector<float> values;

    // The corners in canvas units for a rectangle.
    std::vector<Vec2> corners(const RectF& area) const;
};

}  // namespace gelhold
