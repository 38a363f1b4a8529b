/*
 * Draws pictures, clips, polygons and a small scene through the real draw target, then reads the
 * finished frame back and checks single pixels. Positions are in canvas units with y running up,
 * and one unit is one pixel here, so the numbers in a drawing call can be compared directly with
 * those of a probe. Anything not painted reads as opaque black. Picture cases run once per way of
 * drawing; the other tests use the fixture's own setting.
 */
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "PlatformFixture.h"
#include "framework/scene/SceneObject.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/Image.h"
#include "framework/ui/SceneLayout.h"
#include "framework/ui/ScrollRect.h"

namespace gelhold {
namespace {

using Pixel = PixelFrame::Pixel;

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Pixel kRedPixel{255, 0, 0, 255};
constexpr Pixel kBluePixel{0, 0, 255, 255};
constexpr Pixel kBlackPixel{0, 0, 0, 255};

// A point on the canvas and the colour that must be found there. Probes keep well away from edges,
// where filtering could mix colours.
struct Probe {
    Vec2 at;
    Pixel expected;
};

struct ImageCase {
    const char* what;
    // Empty means no picture at all: the area is filled with the tint. A name that leads to no
    // picture draws nothing, which is a different case.
    const char* sprite;
    Image::Fill fill;
    // The share of the area that is shown, from the left or from the bottom. The picture keeps its
    // full size: with 0.75 of a 400 wide area, 0..300 is visible and red still meets blue at 200,
    // so the probe at 250 is blue. Squeezed into 300 the colours would meet at 150, and the probe
    // at 150 would lie on that border.
    float fillAmount;
    bool preserveAspect;
    // May reach past the screen. In the case that starts at x = −200 and is 400 wide, the red half
    // ends exactly at 0, so only blue is left to see, at 0.75 × 255 ≈ 191.
    RectF area;
    Color tint;
    std::vector<Probe> probes;
};

// Each case on both ways of drawing a picture: from its raster (a software
// renderer's) and from a texture (a GPU's).
class ImageDrawing : public PlatformTest, public ::testing::WithParamInterface<std::tuple<ImageCase, PictureKind>> {
protected:
    // Set in the constructor because GoogleTest calls SetUp only after it, so the choice is in
    // place before the fixture's set-up begins.
    ImageDrawing() { pictures_ = std::get<1>(GetParam()); }
};

// Allows 2 steps per channel, since the ways of drawing may round a blend differently: half of 255
// can come out as 127 or 128. Alpha is not compared.
bool near(Pixel a, Pixel b) {
    const auto close = [](int x, int y) { return x - y <= 2 && y - x <= 2; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

TEST_P(ImageDrawing, ShowsTheSpriteOrTintWhereExpected) {
    const ImageCase& c = std::get<0>(GetParam());
    Image image;
    image.sprite = c.sprite;
    image.fill = c.fill;
    image.fillAmount = c.fillAmount;
    image.preserveAspect = c.preserveAspect;
    const PixelFrame frame = drawFrame([&](SdlDrawTarget& t) { t.drawImage(image, c.area, c.tint); });
    for (const Probe& p : c.probes) {
        const Pixel got = pixelAt(frame, p.at);
        EXPECT_TRUE(near(got, p.expected)) << c.what << " at (" << p.at.x << ", " << p.at.y << "): got " << int(got.r)
                                           << "," << int(got.g) << "," << int(got.b);
    }
}

// The red-blue sprite is red on its left half, blue on its right.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImageDrawing,
    ::testing::Combine(::testing::Values(
        ImageCase{"a plain image is a rectangle of its tint", "", Image::Fill::None, 1, false, {100, 100, 200, 100}, kRed,
                  {{{110, 110}, kRedPixel}, {{290, 190}, kRedPixel}, {{90, 150}, kBlackPixel}, {{200, 210}, kBlackPixel}}},
        ImageCase{"the tint's opacity blends", "", Image::Fill::None, 1, false, {100, 100, 200, 100}, {1, 0, 0, 0.5f},
                  {{{200, 150}, {128, 0, 0, 255}}}},
        ImageCase{"a sprite is stretched over the rectangle", "测试/红蓝", Image::Fill::None, 1, false,
                  {0, 0, 400, 200}, kWhite,
                  {{{50, 100}, kRedPixel}, {{350, 100}, kBluePixel}, {{50, 190}, kRedPixel}}},
        ImageCase{"the tint multiplies the sprite", "测试/红蓝", Image::Fill::None, 1, false, {0, 0, 400, 200},
                  {0.5f, 1, 1, 1}, {{{50, 100}, {128, 0, 0, 255}}, {{350, 100}, kBluePixel}}},
        ImageCase{"a sprite fades with its tint's opacity", "测试/红蓝", Image::Fill::None, 1, false, {0, 0, 400, 200},
                  {1, 1, 1, 0.5f}, {{{50, 100}, {128, 0, 0, 255}}, {{350, 100}, {0, 0, 128, 255}}}},
        ImageCase{"a horizontal fill shows the left part", "测试/红蓝", Image::Fill::Horizontal, 0.25f, false,
                  {0, 0, 400, 200}, kWhite, {{{50, 100}, kRedPixel}, {{150, 100}, kBlackPixel}, {{350, 100}, kBlackPixel}}},
        ImageCase{"a horizontal fill crops the picture, not squeezes it", "测试/红蓝", Image::Fill::Horizontal, 0.75f,
                  false, {0, 0, 400, 200}, kWhite,
                  {{{150, 100}, kRedPixel}, {{250, 100}, kBluePixel}, {{350, 100}, kBlackPixel}}},
        ImageCase{"a vertical fill shows the bottom part", "", Image::Fill::Vertical, 0.5f, false, {0, 0, 100, 200},
                  kRed, {{{50, 50}, kRedPixel}, {{50, 150}, kBlackPixel}}},
        ImageCase{"an empty fill shows nothing", "测试/红蓝", Image::Fill::Horizontal, 0, false, {0, 0, 400, 200},
                  kWhite, {{{5, 100}, kBlackPixel}}},
        ImageCase{"kept aspect: centred, bars above and below", "测试/红蓝", Image::Fill::None, 1, true,
                  {0, 0, 400, 400}, kWhite,
                  {{{50, 200}, kRedPixel}, {{350, 200}, kBluePixel}, {{200, 390}, kBlackPixel}, {{200, 10}, kBlackPixel}}},
        ImageCase{"a sprite partly off the screen shows the part on it", "测试/红蓝", Image::Fill::None, 1, false,
                  {-200, -50, 400, 200}, {1, 1, 1, 0.75f},
                  {{{100, 100}, {0, 0, 191, 255}}, {{250, 100}, kBlackPixel}, {{100, 160}, kBlackPixel}}},
        ImageCase{"a missing sprite draws nothing", "测试/没有这张图", Image::Fill::None, 1, false, {0, 0, 400, 400},
                  kWhite, {{{200, 200}, kBlackPixel}}}),
                       ::testing::Values(PictureKind::Surfaces, PictureKind::Textures)),
    [](const auto& info) {
        // Combine varies its last argument fastest, so each case takes two neighbouring indices,
        // one per kind. Halving the index gives both the same number, and the suffix keeps the
        // names unique, as GoogleTest demands.
        return "case" + std::to_string(info.index / 2) +
               (std::get<1>(info.param) == PictureKind::Surfaces ? "FromRaster" : "FromTexture");
    });

using Clipping = PlatformTest;

// The outer clip covers 100..500 and the inner one 300..700 on both axes, so only 300..500 is open
// while both are in force. Each drawing call is larger than its clip, or comes after the last pop,
// to show which clip applies.
TEST_F(Clipping, NestedClipsIntersectAndPopRestores) {
    Image plain;
    const PixelFrame frame = drawFrame([&](SdlDrawTarget& t) {
        t.pushClip({100, 100, 400, 400});
        t.pushClip({300, 300, 400, 400});
        t.drawImage(plain, {0, 0, 1080, 2160}, kRed);  // only 300..500 × 300..500
        t.popClip();
        t.drawImage(plain, {0, 0, 150, 150}, {0, 0, 1, 1});  // only 100..150 × 100..150
        t.popClip();
        t.drawImage(plain, {1000, 2000, 80, 160}, {0, 1, 0, 1});  // unclipped again
    });
    // Opaque colours over black need no rounding, so these probes are compared exactly and not
    // through near.
    EXPECT_EQ(pixelAt(frame, {400, 400}), kRedPixel);
    EXPECT_EQ(pixelAt(frame, {250, 250}), kBlackPixel) << "inside the outer clip, outside the inner one";
    EXPECT_EQ(pixelAt(frame, {600, 600}), kBlackPixel) << "inside the inner clip, outside the outer one";
    EXPECT_EQ(pixelAt(frame, {120, 120}), kBluePixel);
    EXPECT_EQ(pixelAt(frame, {50, 50}), kBlackPixel);
    EXPECT_EQ(pixelAt(frame, {1040, 2100}), (Pixel{0, 255, 0, 255}));
    // Counting the red pixels checks all four edges at once: a clip that is off by a single row or
    // column changes the total.
    EXPECT_EQ(countPixels(frame, {0, 0, 1080, 2160}, [](Pixel p) { return p == kRedPixel; }), 200 * 200);
}

// The two clips have no point in common. Their empty intersection must hide everything and must
// not be mistaken for having no clip.
TEST_F(Clipping, ClipsThatDoNotMeetHideEverything) {
    Image plain;
    const PixelFrame frame = drawFrame([&](SdlDrawTarget& t) {
        t.pushClip({0, 0, 100, 100});
        t.pushClip({500, 500, 100, 100});
        t.drawImage(plain, {0, 0, 1080, 2160}, kRed);
        t.popClip();
        t.popClip();
    });
    EXPECT_FALSE(litBounds(frame).has_value());
}

using FrameStart = PlatformTest;

// Every part first fills the screen with red, so a frame that isn't cleared where it needs to be
// gives itself away by a red pixel. The parts differ in how the next frame fails to cover the
// screen: by its size, its opacity, its clip, or by drawing nothing.
TEST_F(FrameStart, NothingOfTheLastFrameShowsThrough) {
    Image plain, white;
    white.sprite = "测试/白";
    const RectF screen{0, 0, 1080, 2160};
    const auto redScreen = [&](SdlDrawTarget& t) { t.drawImage(plain, screen, kRed); };
    drawFrame(redScreen);
    PixelFrame f = drawFrame([&](SdlDrawTarget& t) { t.drawImage(plain, {0, 0, 540, 2160}, {0, 0, 1, 1}); });
    EXPECT_EQ(pixelAt(f, {900, 1000}), kBlackPixel) << "beside a picture that covers part of the screen";
    drawFrame(redScreen);
    // Half-opaque blue over black gives 0, 0, 128. Over a leftover red frame the red channel would
    // be about 127, although the picture covers every pixel.
    f = drawFrame([&](SdlDrawTarget& t) { t.drawImage(plain, screen, {0, 0, 1, 0.5f}); });
    EXPECT_EQ(pixelAt(f, {500, 1000}), (Pixel{0, 0, 128, 255})) << "under a see-through picture that covers it all";
    drawFrame(redScreen);
    // The picture is opaque and as large as the screen, yet the clip lets only a corner of it
    // through. The rest still has to be cleared.
    f = drawFrame([&](SdlDrawTarget& t) {
        t.pushClip({0, 0, 100, 100});
        t.drawImage(white, screen, kWhite);
        t.popClip();
    });
    EXPECT_EQ(pixelAt(f, {500, 1000}), kBlackPixel) << "outside the clip of a full-screen picture";
    drawFrame(redScreen);
    f = drawFrame([](SdlDrawTarget&) {});
    EXPECT_EQ(pixelAt(f, {500, 1000}), kBlackPixel) << "in a frame that draws nothing";
    // The opposite case, an opaque picture that really covers everything, must come out in full.
    f = drawFrame([&](SdlDrawTarget& t) { t.drawImage(white, screen, kWhite); });
    EXPECT_EQ(pixelAt(f, {500, 1000}), (Pixel{255, 255, 255, 255}));
}

using Polygons = PlatformTest;

// At x = 300 the shape reaches from the notch at y = 250 up to the tip at 700. A plain triangle
// fan from the first point would include the triangle of the first three points and so fill the
// notch, which the probe at y = 150 would catch.
TEST_F(Polygons, FillsAConcaveShapeAndNotItsNotch) {
    // An arrow head pointing up, notched at the bottom.
    const std::vector<Vec2> arrow{{100, 100}, {300, 250}, {500, 100}, {300, 700}};
    const PixelFrame frame = drawFrame([&](SdlDrawTarget& t) { t.drawPolygon(arrow, {0, 1, 0, 1}); });
    EXPECT_EQ(pixelAt(frame, {300, 400}), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(pixelAt(frame, {300, 150}), kBlackPixel) << "the notch stays empty";
    EXPECT_EQ(pixelAt(frame, {300, 720}), kBlackPixel);
}

using SceneDrawing = PlatformTest;

// Runs the steps of a frame by hand, from layout and drawing to present and capture, because the
// picture comes from a tree of objects and not from single drawing calls.
TEST_F(SceneDrawing, ACanvasTreeDrawsChildrenOverParentsAndClipsScrollLists) {
    SceneObject& root = Scene::current().createRoot("画布");
    root.addComponent<Canvas>();
    SceneObject& back = root.addChild("背景");
    // Anchors at opposite corners with no extra size stretch the background over its whole parent,
    // which is why even the pixel at (10, 10) is blue.
    back.rect.anchorMin = {0, 0};
    back.rect.anchorMax = {1, 1};
    back.rect.sizeDelta = {0, 0};
    back.addComponent<Image>().color = {0, 0, 1, 1};
    SceneObject& list = back.addChild("列表");
    list.rect.sizeDelta = {200, 200};  // centred: 440..640 × 980..1180
    list.addComponent<ScrollRect>();
    SceneObject& item = list.addChild("项");
    // Five times as wide as the list. Centred, it would span 40..1040, so without the list's clip
    // the probe at x = 300 would be red.
    item.rect.sizeDelta = {1000, 100};
    item.addComponent<Image>().color = kRed;
    SceneLayout::layout(Scene::current());
    SceneLayout::draw(Scene::current(), target());
    platform().present();
    const PixelFrame frame = platform().capture();
    EXPECT_EQ(pixelAt(frame, {540, 1080}), kRedPixel);
    EXPECT_EQ(pixelAt(frame, {300, 1080}), kBluePixel) << "the item is clipped to its list";
    EXPECT_EQ(pixelAt(frame, {10, 10}), kBluePixel);
    // The tree was built in the current scene and not in one of the test's own, so the test takes
    // it down again itself.
    root.destroy();
    Scene::current().endFrame();
}

}  // namespace
}  // namespace gelhold
