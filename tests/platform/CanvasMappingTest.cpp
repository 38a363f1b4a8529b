/*
 * Checks how the canvas is fitted into a window: one scale for both axes, the spare room split
 * evenly, and y turned over, since canvas y grows upwards and pixel rows grow downwards. The table
 * covers the fit itself; the last test covers the conversion of points and rectangles in both
 * directions.
 */
#include "framework/platform/CanvasMapping.h"

#include <gtest/gtest.h>

#include "framework/ui/Canvas.h"

namespace gelhold {
namespace {

struct MappingCase {
    const char* what;
    int width, height;
    float scale;
    PixelRect canvas;  // where the whole canvas lands
};

class CanvasMappingTest : public ::testing::TestWithParam<MappingCase> {};

TEST_P(CanvasMappingTest, KeepsTheAspectAndCentresTheCanvas) {
    const MappingCase& c = GetParam();
    const CanvasMapping m = CanvasMapping::fit(Canvas::referenceSize, c.width, c.height);
    EXPECT_FLOAT_EQ(m.scale(), c.scale);
    const PixelRect area = m.canvasArea();
    EXPECT_FLOAT_EQ(area.x, c.canvas.x);
    EXPECT_FLOAT_EQ(area.y, c.canvas.y);
    EXPECT_FLOAT_EQ(area.w, c.canvas.w);
    EXPECT_FLOAT_EQ(area.h, c.canvas.h);
}

// The smaller of the two ratios wins. At 1000 × 1080 they are 0.93 and 0.5, so the canvas is 540
// wide and (1000 − 540) / 2 = 230 is left on each side. A window without pixels gives scale 0.
INSTANTIATE_TEST_SUITE_P(
    Sizes, CanvasMappingTest,
    ::testing::Values(MappingCase{"reference size", 1080, 2160, 1, {0, 0, 1080, 2160}},
                      MappingCase{"the default window", 540, 1080, 0.5f, {0, 0, 540, 1080}},
                      MappingCase{"too wide: bars left and right", 1000, 1080, 0.5f, {230, 0, 540, 1080}},
                      MappingCase{"too tall: bars above and below", 540, 1280, 0.5f, {0, 100, 540, 1080}},
                      MappingCase{"no pixels at all", 0, 0, 0, {0, 0, 0, 0}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(CanvasMapping, TurnsTheYAxisOverAndBack) {
    const CanvasMapping m = CanvasMapping::fit(Canvas::referenceSize, 1000, 1080);  // scale 0.5, offset 230
    // A rectangle's y is its bottom edge on the canvas but its top row in pixels. The top edge, at
    // 50, lands on row 1080 − 50 × 0.5 = 1055.
    EXPECT_EQ(m.toPixels(RectF{0, 0, 100, 50}), (PixelRect{230, 1055, 50, 25})) << "the canvas' bottom is the last row";
    EXPECT_EQ(m.toPixels(RectF{0, 2060, 100, 100}), (PixelRect{230, 0, 50, 50})) << "the canvas' top is row 0";
    EXPECT_EQ(m.toPixels(Vec2{1080, 2160}), (Vec2{770, 0}));
    EXPECT_EQ(m.toCanvas(Vec2{230, 1080}), (Vec2{0, 0}));
    EXPECT_EQ(m.toCanvas(Vec2{500, 540}), (Vec2{540, 1080}));
    EXPECT_EQ(m.toCanvas(m.toPixels(Vec2{123, 456})), (Vec2{123, 456}));
}

}  // namespace
}  // namespace gelhold
