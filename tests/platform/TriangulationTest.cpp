/*
 * Checks triangulate() by area: each case gives a polygon's corners and its known area, and the
 * triangles returned must add up to that area. Areas are summed unsigned, so a triangle that
 * spills out or overlaps raises the sum, and a gap lowers it.
 */
#include "framework/platform/Triangulation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace gelhold {
namespace {

// Half the absolute cross product, so the winding of the corners does not matter: (0,0), (10,0),
// (0,10) gives |10 * 10 - 0 * 0| / 2 = 50.
float triangleArea(Vec2 a, Vec2 b, Vec2 c) { return std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2; }

// t holds indices into p, three to a triangle; an empty t covers 0.
float coveredArea(const std::vector<Vec2>& p, const std::vector<int>& t) {
    float sum = 0;
    for (std::size_t i = 0; i + 2 < t.size(); i += 3)
        sum += triangleArea(p[static_cast<std::size_t>(t[i])], p[static_cast<std::size_t>(t[i + 1])],
                            p[static_cast<std::size_t>(t[i + 2])]);
    return sum;
}

struct PolygonCase {
    const char* what;
    std::vector<Vec2> corners;
    // Positive for either winding. The arrow's 35 is its outer triangle's 50 less the notch's 15.
    float area;
};

class TriangulationTest : public ::testing::TestWithParam<PolygonCase> {};

TEST_P(TriangulationTest, CoversThePolygonExactlyOnce) {
    const PolygonCase& c = GetParam();
    const std::vector<int> triangles = triangulate(c.corners);
    // coveredArea skips an incomplete last triple, so leftover indices would show only here.
    EXPECT_EQ(triangles.size() % 3, 0u);
    EXPECT_NEAR(coveredArea(c.corners, triangles), c.area, 1e-3f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, TriangulationTest,
    ::testing::Values(
        PolygonCase{"triangle", {{0, 0}, {10, 0}, {0, 10}}, 50},
        PolygonCase{"square, counter-clockwise", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 100},
        PolygonCase{"square, clockwise", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, 100},
        // A radar chart with one short spoke is not convex: a fan from a corner would spill.
        PolygonCase{"arrow with a notch", {{0, 0}, {5, 3}, {10, 0}, {5, 10}}, 35},
        PolygonCase{"radar with a spoke at the centre", {{0, 10}, {10, 0}, {0, 0}, {-10, 0}}, 100},
        PolygonCase{"a corner on a straight edge", {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}, 100},
        PolygonCase{"every spoke at zero", {{3, 3}, {3, 3}, {3, 3}, {3, 3}, {3, 3}}, 0},
        PolygonCase{"two corners only", {{0, 0}, {1, 1}}, 0}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

}  // namespace
}  // namespace gelhold
