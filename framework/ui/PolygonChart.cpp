/*
 * Turns the values into points around the centre of a rectangle, with half its shorter side as the
 * full radius; no values give no points.
 */
#include "framework/ui/PolygonChart.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gelhold {

std::vector<Vec2> PolygonChart::corners(const RectF& area) const {
    std::vector<Vec2> points;
    const Vec2 centre{area.x + area.w / 2, area.y + area.h / 2};
    const float radius = std::min(area.w, area.h) / 2;
    const std::size_t n = values.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Subtracting goes clockwise since y points up: the second of 4 values gets angle 0, to
        // the right.
        const float angle = std::numbers::pi_v<float> / 2 - 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
        const float r = radius * std::clamp(values[i], 0.0f, 1.0f);
        points.push_back({centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)});
    }
    return points;
}

}  // namespace gelhold
