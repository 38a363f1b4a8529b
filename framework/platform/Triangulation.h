#pragma once

#include <vector>

#include "framework/core/Geometry.h"

namespace gelhold {

// Splits a simple polygon (convex or not, either winding) into triangles:
// three corner indices each. Corners that add no area are skipped, so a
// polygon collapsed to a point or a line gives no triangles.
std::vector<int> triangulate(const std::vector<Vec2>& corners);

}  // namespace gelhold
