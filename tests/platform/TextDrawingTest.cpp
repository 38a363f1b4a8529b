/*
 * Draws labels through the platform's draw target and judges them by the pixels of the resulting
 * frame: where the lit ones lie, how many there are and in what colour. Checks on the rendering
 * allow a few pixels of slack, since glyph shapes and smoothing decide the exact edges. The last
 * tests watch the caches behind the drawing through their counters: rasterised texts, texts still
 * cached and open fonts.
 */
#include <gtest/gtest.h>

#include <string>

#include "PlatformFixture.h"
#include "framework/platform/FontLibrary.h"
#include "framework/ui/Text.h"

namespace gelhold {
namespace {

using Pixel = PixelFrame::Pixel;

constexpr Color kWhite{1, 1, 1, 1};
// Spans x from 200 to 800 and y from 1000 to 1300 with y running up, so its centre is (500, 1150).
constexpr RectF kBox{200, 1000, 600, 300};

// The three colour tests take only strong, nearly pure pixels. A smoothed edge such as (128, 0, 0)
// is none of them but still counts as lit, so blended edges do not upset the checks for zero
// pixels of a colour.
bool reddish(Pixel p) { return p.r > 150 && p.g < 60 && p.b < 60; }
bool greenish(Pixel p) { return p.g > 150 && p.r < 60 && p.b < 60; }
bool bluish(Pixel p) { return p.b > 150 && p.r < 60 && p.g < 60; }
bool lit(Pixel p) { return !isBlack(p); }

// A label as a template would make it (components are not copied).
struct Label : Text {
    explicit Label(std::string s, int size = 48, TextAnchor anchor = TextAnchor::MiddleCenter) {
        text = std::move(s);
        fontSize = size;
        alignment = anchor;
    }
};

using TextDrawing = PlatformTest;

TEST_F(TextDrawing, GlyphsLandInsideTheirRectangleOnly) {
    const Label t("史莱姆殖民地");
    const PixelFrame frame = drawFrame([&](SdlDrawTarget& d) { d.drawText(t, kBox, kWhite, 1); });
    EXPECT_GT(countPixels(frame, kBox, lit), 500) << "six glyphs at 48 pixels light many pixels";
    const auto bounds = litBounds(frame);
    ASSERT_TRUE(bounds);
    EXPECT_GE(bounds->x, kBox.x);
    EXPECT_LE(bounds->x + bounds->w, kBox.x + kBox.w);
    EXPECT_GE(bounds->y, kBox.y);
    EXPECT_LE(bounds->y + bounds->h, kBox.y + kBox.h);
    EXPECT_NEAR(bounds->x + bounds->w / 2, kBox.x + kBox.w / 2, 6) << "centred across";
    // Looser than across, because the ink of the glyphs need not sit in the middle of the line's
    // height.
    EXPECT_NEAR(bounds->y + bounds->h / 2, kBox.y + kBox.h / 2, 12) << "centred up and down";
}

TEST_F(TextDrawing, ColourTagsColourTheirRunsAndAreNotShown) {
    const Label t("<color=#ff0000>红红红</color><color=#0f0>绿绿绿</color>", 64, TextAnchor::MiddleLeft);
    const PixelFrame frame = drawFrame([&](SdlDrawTarget& d) { d.drawText(t, kBox, kWhite, 1); });
    const auto bounds = litBounds(frame);
    ASSERT_TRUE(bounds);
    EXPECT_NEAR(bounds->w, 6 * 64, 16) << "six glyphs wide: the tags take no room";
    // Three glyphs of each colour at the same width put the change of colour at the middle of the
    // ink, so each half must be free of the other's colour. The second tag also shows that #0f0 is
    // read as full green.
    const RectF left{bounds->x, bounds->y, bounds->w / 2, bounds->h};
    const RectF right{bounds->x + bounds->w / 2, bounds->y, bounds->w / 2, bounds->h};
    EXPECT_GT(countPixels(frame, left, reddish), 300);
    EXPECT_EQ(countPixels(frame, left, greenish), 0);
    EXPECT_GT(countPixels(frame, right, greenish), 300);
    EXPECT_EQ(countPixels(frame, right, reddish), 0);
}

TEST_F(TextDrawing, TheTintColoursTextOutsideTags) {
    const Label t("蓝色文字");
    const PixelFrame frame = drawFrame([&](SdlDrawTarget& d) { d.drawText(t, kBox, {0, 0, 1, 1}, 1); });
    EXPECT_GT(countPixels(frame, kBox, bluish), 300);
    // Even faint red or green would show that some of the text was drawn white before or under the
    // tint.
    EXPECT_EQ(countPixels(frame, kBox, [](Pixel p) { return p.r > 10 || p.g > 10; }), 0);
}

TEST_F(TextDrawing, AnOutlineSurroundsTheGlyphs) {
    Label t("描边", 64);
    const PixelFrame plain = drawFrame([&](SdlDrawTarget& d) { d.drawText(t, kBox, kWhite, 1); });
    t.outlineColor = Color{0, 0, 1, 1};
    t.outlineWidth = 3;
    const PixelFrame outlined = drawFrame([&](SdlDrawTarget& d) { d.drawText(t, kBox, kWhite, 1); });
    EXPECT_EQ(countPixels(plain, kBox, bluish), 0);
    EXPECT_GT(countPixels(outlined, kBox, bluish), 300);
    EXPECT_GT(countPixels(outlined, kBox, [](Pixel p) { return p.r > 240 && p.g > 240 && p.b > 240; }), 100)
        << "the glyphs stay white over their outline";
    // An outline of 3 pixels adds about 6 to the width, 3 on each side; asking for more than 4
    // leaves room for smoothing.
    EXPECT_GT(litBounds(outlined)->w, litBounds(plain)->w + 4);
}

struct AnchorCase {
    TextAnchor anchor;
    int column;  // 0 left, 1 centre, 2 right
    int row;     // 0 upper, 1 middle, 2 lower
};

// PlatformTest is already a gtest fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class TextAlignment : public PlatformTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(TextAlignment, PlacesTheBlockAtItsAnchor) {
    const AnchorCase& c = GetParam();
    const Label t("锚点", 40, c.anchor);
    const PixelFrame frame = drawFrame([&](SdlDrawTarget& d) { d.drawText(t, kBox, kWhite, 1); });
    const auto b = litBounds(frame);
    ASSERT_TRUE(b);
    const float third = kBox.w / 3;
    const float centreX = b->x + b->w / 2, centreY = b->y + b->h / 2;
    // Dividing by a third of the box and cutting off the fraction gives the column. Two glyphs of
    // 40 at the left have their centre near x = 240: (240 - 200) / 200 = 0.2, column 0. At the
    // right it is near 760, which gives 2.8, column 2.
    EXPECT_EQ(static_cast<int>((centreX - kBox.x) / third), c.column);
    // Rows counted from the top; the canvas' y runs up.
    EXPECT_EQ(static_cast<int>((kBox.y + kBox.h - centreY) / (kBox.h / 3)), c.row);
}

INSTANTIATE_TEST_SUITE_P(
    Anchors, TextAlignment,
    ::testing::Values(AnchorCase{TextAnchor::UpperLeft, 0, 0}, AnchorCase{TextAnchor::UpperCenter, 1, 0},
                      AnchorCase{TextAnchor::UpperRight, 2, 0}, AnchorCase{TextAnchor::MiddleLeft, 0, 1},
                      AnchorCase{TextAnchor::MiddleCenter, 1, 1}, AnchorCase{TextAnchor::MiddleRight, 2, 1},
                      AnchorCase{TextAnchor::LowerLeft, 0, 2}, AnchorCase{TextAnchor::LowerCenter, 1, 2},
                      AnchorCase{TextAnchor::LowerRight, 2, 2}));

TEST_F(TextDrawing, WrapsAtTheRectangleWidthOnlyWhenAsked) {
    const RectF narrow{300, 1000, 200, 400};
    Label t("这是一行很长很长的文字", 40, TextAnchor::UpperLeft);
    const PixelFrame wrapped = drawFrame([&](SdlDrawTarget& d) { d.drawText(t, narrow, kWhite, 1); });
    t.wrap = false;
    const PixelFrame runOn = drawFrame([&](SdlDrawTarget& d) { d.drawText(t, narrow, kWhite, 1); });
    const auto w = litBounds(wrapped), r = litBounds(runOn);
    ASSERT_TRUE(w && r);
    EXPECT_LE(w->w, narrow.w);
    EXPECT_GT(w->h, 2 * 40) << "eleven glyphs of 40 pixels need three lines of 200";
    // Eleven glyphs of 40 make about 440 in a box of 200: without wrapping the line runs past the
    // rectangle and is not clipped to it.
    EXPECT_GT(r->w, 400);
    EXPECT_LT(r->h, 60) << "one line";
}

// Glyphs are about as wide as the font size of 40, so the toast's fourteen need about 560 and must
// shrink to fit 300, while the six of the line that fits need only 240.
struct ShrinkCase {
    const char* what;
    const char* text;
    float width;
    bool shrinks;
};

class TextShrinking : public PlatformTest, public ::testing::WithParamInterface<ShrinkCase> {};

// Measured against the same text at its own size on its own lines.
TEST_P(TextShrinking, AShrinkingLabelKeepsItsLinesAndFitsItsWidth) {
    const ShrinkCase& c = GetParam();
    const RectF area{100, 1000, c.width, 300};
    Label t(c.text, 40, TextAnchor::UpperLeft);
    t.wrap = false;
    const auto natural = litBounds(drawFrame([&](SdlDrawTarget& d) { d.drawText(t, area, kWhite, 1); }));
    // Wrapping is allowed again here, so the label could also meet its width by breaking lines.
    // That would make it taller than the natural one, which is why the height is what tells the
    // two apart.
    t.wrap = true;
    t.shrinkToFit = true;
    const auto fitted = litBounds(drawFrame([&](SdlDrawTarget& d) { d.drawText(t, area, kWhite, 1); }));
    ASSERT_TRUE(natural && fitted);
    EXPECT_LE(fitted->w, c.width + 2) << c.what;
    if (c.shrinks) {
        EXPECT_LT(fitted->h, 0.9f * natural->h) << c.what << ": smaller glyphs, and no line was wrapped";
    } else {
        // Exactly equal, with no slack: a label that already fits must not be scaled at all, not
        // even by a rounding step.
        EXPECT_EQ(fitted->w, natural->w) << c.what;
        EXPECT_EQ(fitted->h, natural->h) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Labels, TextShrinking,
    ::testing::Values(ShrinkCase{"a long toast", "正在加载广告视频，请稍等几秒", 300, true},
                      ShrinkCase{"a line that fits keeps its size", "奖励广告完成", 300, false},
                      ShrinkCase{"the widest of two lines decides", "短\n等级十的战士史莱姆寿命已耗尽", 300, true},
                      ShrinkCase{"coloured runs count as one line", "获得<color=#ff0000>一百二十三</color>精华与宝石", 240, true}));

TEST_F(TextDrawing, TheObjectsScaleSizesTheFont) {
    const Label t("大", 40);
    const PixelFrame small = drawFrame([&](SdlDrawTarget& d) { d.drawText(t, kBox, kWhite, 1); });
    // The last argument is the object's scale: size 40 at scale 2 should look like size 80, not
    // like a small picture enlarged.
    const PixelFrame large = drawFrame([&](SdlDrawTarget& d) { d.drawText(t, kBox, kWhite, 2); });
    EXPECT_NEAR(litBounds(large)->h, 2 * litBounds(small)->h, 4);
}

TEST_F(TextDrawing, UnchangedTextIsRasterisedOnce) {
    Label t("金币：100");
    const auto draw = [&](Color tint) { drawFrame([&](SdlDrawTarget& d) { d.drawText(t, kBox, tint, 1); }); };
    // The counter belongs to the draw target and may already have a value, so the checks count
    // from here. Text, colour and font size each make a new raster when they change; opacity does
    // not.
    const std::size_t before = target().textRasterisations();
    draw(kWhite);
    draw(kWhite);
    draw({1, 1, 1, 0.3f});
    EXPECT_EQ(target().textRasterisations(), before + 1) << "same text; a fade changes only the opacity";
    t.text = "金币：101";
    draw(kWhite);
    EXPECT_EQ(target().textRasterisations(), before + 2);
    draw({1, 0, 0, 1});
    EXPECT_EQ(target().textRasterisations(), before + 3) << "another colour is another picture";
    t.fontSize = 50;
    draw({1, 0, 0, 1});
    EXPECT_EQ(target().textRasterisations(), before + 4);
}

TEST_F(TextDrawing, TextNotDrawnForAWhileLeavesTheCache) {
    const Label t("一会儿就忘");
    drawFrame([&](SdlDrawTarget& d) { d.drawText(t, kBox, kWhite, 1); });
    EXPECT_EQ(target().cachedTexts(), 1u);
    // The frames are empty, so the label is not asked for again and has to age out within these
    // 200.
    for (int i = 0; i < 200; ++i) {
        target().beginFrame();
        target().endFrame();
    }
    EXPECT_EQ(target().cachedTexts(), 0u);
}

TEST_F(TextDrawing, OnlyRecentlyUsedFontSizesStayOpen) {
    FontLibrary fonts(SdlPlatformOptions{}.fontFile);
    // The address stands for the open font: asking for size 40 again must lead to the same object.
    const auto* steady = &fonts.font(40);
    // A shrinking floating number asks for a new size every frame.
    for (int size = 80; size > 36; --size) {
        fonts.font(size, 2);
        // Asked for after each new size, so 40 is never the least recently used when a font has to
        // be closed. The loop opens 44 other combinations, from 80 down to 37.
        fonts.font(40);
    }
    EXPECT_LE(fonts.openFonts(), FontLibrary::kMostOpen);
    EXPECT_EQ(&fonts.font(40), steady) << "a size used all along was never closed";
}

TEST_F(TextDrawing, LinesBreakAtLineFeeds) {
    const Label one("第一行", 40), two("第一行\n第二行", 40);
    const auto h1 = litBounds(drawFrame([&](SdlDrawTarget& d) { d.drawText(one, kBox, kWhite, 1); }))->h;
    const auto h2 = litBounds(drawFrame([&](SdlDrawTarget& d) { d.drawText(two, kBox, kWhite, 1); }))->h;
    // The second line adds a whole line's advance, but the ink of a single line is a little less
    // than its height, so the factor is set just under 2.
    EXPECT_GT(h2, 1.8f * h1);
}

}  // namespace
}  // namespace gelhold
