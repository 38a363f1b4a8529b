/*
 * Checks that a frame drawn over the last one looks the same as one drawn from nothing, and that
 * it draws no more than it has to. The fixture builds a page in the current scene; a test changes
 * its objects and calls frame(), which lays out, draws, presents and captures. The draw target
 * remembers the previous frame, so the result of each call depends on the calls before it. The
 * target's counters then tell what the latest frame drew and sent out.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "PlatformFixture.h"
#include "framework/scene/SceneObject.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/CanvasGroup.h"
#include "framework/ui/Image.h"
#include "framework/ui/SceneLayout.h"
#include "framework/ui/ScrollRect.h"
#include "framework/ui/Text.h"

namespace gelhold {
namespace {

// A small page: a background, a translucent panel, two sprites (one in a
// scrolling list) and a label.
class RetainedDrawing : public PlatformTest {
protected:
    void SetUp() override {
        // Comes first, because the sprites and the draw target belong to the base fixture.
        PlatformTest::SetUp();
        root = &Scene::current().createRoot("画布");
        root->addComponent<Canvas>();
        back = &fill(*root, "背景", {0, 0}, {0, 0}, {0.1f, 0.2f, 0.3f, 1});
        // Anchored to opposite corners, so that with a size of zero it still spans the whole
        // canvas.
        back->rect.anchorMin = {0, 0};
        back->rect.anchorMax = {1, 1};
        panel = &fill(*root, "面板", {0, 300}, {800, 600}, {1, 1, 1, 0.5f});
        sprite = &placed(*panel, "红蓝", {-200, 0}, {160, 80});
        sprite->addComponent<Image>().sprite = "测试/红蓝";
        SceneObject& list = placed(*root, "列表", {0, -500}, {300, 300});
        list.addComponent<ScrollRect>();
        // At 600 wide it is twice the width of its list, so part of it lies outside the list from
        // the start.
        listed = &placed(list, "项", {0, -100}, {600, 200});
        listed->addComponent<Image>().sprite = "测试/红蓝";
        label = &placed(*root, "标签", {0, 800}, {900, 120}).addComponent<Text>();
        label->text = "第三天";
        label->fontSize = 60;
    }
    void TearDown() override {
        // The scene is shared and outlives the fixture, so a page left in it would show up in the
        // next test's frames.
        root->destroy();
        Scene::current().endFrame();
        PlatformTest::TearDown();
    }

    static SceneObject& placed(SceneObject& parent, const char* name, Vec2 at, Vec2 size) {
        SceneObject& o = parent.addChild(name);
        o.rect.anchoredPosition = at;
        o.rect.sizeDelta = size;
        return o;
    }
    static SceneObject& fill(SceneObject& parent, const char* name, Vec2 at, Vec2 size, Color c) {
        SceneObject& o = placed(parent, name, at, size);
        o.addComponent<Image>().color = c;
        return o;
    }

    PixelFrame frame() {
        // Layout runs before drawing so that a rect changed since the last frame is drawn in its
        // new place.
        SceneLayout::layout(Scene::current());
        SceneLayout::draw(Scene::current(), target());
        platform().present();
        return platform().capture();
    }

    // These point to objects the scene owns and are valid until TearDown destroys the root.
    SceneObject* root = nullptr;
    SceneObject* back = nullptr;
    SceneObject* panel = nullptr;
    SceneObject* sprite = nullptr;
    SceneObject* listed = nullptr;
    Text* label = nullptr;
};

struct Change {
    const char* what;
    std::function<void()> apply;
};

// Whatever changes, the frame drawn over the last one is the frame drawn afresh.
TEST_F(RetainedDrawing, AFrameDrawnOverTheLastIsTheFrameDrawnAfresh) {
    // The changes add up: each is applied to the page as the earlier ones left it, so their order
    // matters. The panel can only come back because the entry before hid it, and it returns with
    // the alpha of 0.3 set earlier.
    const std::vector<Change> changes{
        {"a sprite moves", [this] { sprite->rect.anchoredPosition = {150, -120}; }},
        {"the panel fades", [this] { panel->addComponent<CanvasGroup>().setAlpha(0.3f); }},
        {"the label's text changes", [this] { label->text = "第四天，很长的一行字"; }},
        {"a listed item scrolls half out of its list", [this] { listed->rect.anchoredPosition = {0, -260}; }},
        {"the panel is hidden", [this] { panel->setActive(false); }},
        {"the panel comes back", [this] { panel->setActive(true); }},
        {"two siblings swap their order", [this] { label->object().setParent(*panel); }},
        {"the background's colour changes", [this] { back->getComponent<Image>()->color = {0.5f, 0.1f, 0.1f, 1}; }},
    };
    // Gives the first change a previous frame to be drawn over.
    frame();
    for (const Change& c : changes) {
        c.apply();
        const PixelFrame kept = frame();
        // Makes the next frame draw everything, though nothing in the scene has changed. That full
        // frame is also the one the next change is drawn over.
        target().showAgain();
        const PixelFrame afresh = frame();
        EXPECT_TRUE(kept.rgba == afresh.rgba) << c.what;
    }
}

TEST_F(RetainedDrawing, AnUnchangedFrameDrawsNothing) {
    frame();
    frame();
    EXPECT_FALSE(target().changedOutput());
    EXPECT_EQ(target().pixelsDrawn(), 0);
    label->text = "第四天";
    frame();
    EXPECT_TRUE(target().changedOutput());
    EXPECT_GT(target().pixelsDrawn(), 0);
    // A tenth of the 2,332,800 pixels is 233,280. The label's box of 900 × 120 has 108,000, so
    // redrawing it stays below the limit, while redrawing the page does not.
    EXPECT_LT(target().pixelsDrawn(), 1080L * 2160 / 10) << "only around the label";
}

TEST_F(RetainedDrawing, AnUncoveredWindowShowsTheKeptFrameWithoutDrawingIt) {
    frame();
    target().presentAgain();
    // Drawing and sending out are counted apart: no pixel is drawn, yet the damage is the whole
    // frame.
    frame();
    EXPECT_EQ(target().pixelsDrawn(), 0) << "nothing is drawn again";
    EXPECT_EQ(target().damage(), (std::vector<PixelBox>{{0, 0, 1080, 2160}})) << "all of it goes out";
    // The request holds for one frame only, after which an unchanged page sends out nothing again.
    frame();
    EXPECT_FALSE(target().changedOutput());
}

TEST_F(RetainedDrawing, WhatAnOpaquePageCoversIsNeverDrawn) {
    // A second root, created after the fixture's page and so drawn over it. Its alpha of 1 is what
    // lets the target skip everything below.
    SceneObject& page = Scene::current().createRoot("上面一页");
    page.addComponent<Canvas>();
    page.addComponent<Image>().color = {0, 0, 0, 1};
    frame();
    // A running total, not a count per frame, so the checks below compare against this value.
    const std::size_t before = target().textRasterisations();
    label->text = "没人看得见";
    frame();
    EXPECT_EQ(target().textRasterisations(), before) << "a label under the page is not even rasterised";
    EXPECT_FALSE(target().changedOutput());
    page.destroy();
    Scene::current().endFrame();
    frame();
    // The text changed while it was covered is rasterised once, in the first frame that shows it.
    EXPECT_EQ(target().textRasterisations(), before + 1);
}

}  // namespace
}  // namespace gelhold
