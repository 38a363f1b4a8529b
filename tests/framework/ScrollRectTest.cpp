// A scroll list shows that it scrolls: a bar at its edge while the content
// is longer than the view, none while everything fits.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "framework/panels/UI.h"
#include "framework/ui/ScrollRect.h"
#include "引擎夹具.h"

namespace gelhold {
namespace {

// A 600 × 1000 list in the middle of the canvas, its content pinned to the
// top (or the left, sideways) and `length` long along the axis.
struct ScrollCase {
    const char* what;
    bool vertical;
    float length;
    // How far the content is scrolled, in canvas units, before looking.
    float scrolled;
    bool showsBar;
    // The handle's span along the track, from the top (or the left), 0 to 1.
    float handleFrom;
    float handleTo;
};

constexpr Vec2 kView{600, 1000};

// Under the bottom layer of the canvas; the content's length is its size along the axis.
SceneObject& makeList(bool vertical, float length) {
    SceneObject& list = UI::单例().获取层级对象(0)->addChild("列表");
    list.rect.sizeDelta = kView;
    auto& scroll = list.addComponent<ScrollRect>();
    scroll.vertical = vertical;
    scroll.horizontal = !vertical;
    SceneObject& content = list.addChild("Content");
    if (vertical) {
        content.rect.anchorMin = {0, 1};
        content.rect.anchorMax = {1, 1};
        content.rect.pivot = {0.5f, 1};
        content.rect.sizeDelta = {0, length};
    } else {
        content.rect.anchorMin = {0, 0};
        content.rect.anchorMax = {0, 1};
        content.rect.pivot = {0, 0.5f};
        content.rect.sizeDelta = {length, 0};
    }
    return list;
}

class ScrollRectTest : public 引擎测试, public ::testing::WithParamInterface<ScrollCase> {
protected:
    void TearDown() override {
        if (list_ != nullptr) list_->destroy();
        引擎测试::TearDown();
    }
    SceneObject* list_ = nullptr;
};

TEST_P(ScrollRectTest, ShowsABarAtTheEdgeOnlyWhileTheContentOverflows) {
    const ScrollCase& c = GetParam();
    list_ = &makeList(c.vertical, c.length);
    ScrollRect& scroll = *list_->getComponent<ScrollRect>();
    帧();
    scroll.scrollBy(c.vertical ? Vec2{0, c.scrolled} : Vec2{-c.scrolled, 0});
    帧(2);
    const SceneObject* bar = list_->find(c.vertical ? ScrollRect::kVerticalBar : ScrollRect::kHorizontalBar);
    const SceneObject* other = list_->find(c.vertical ? ScrollRect::kHorizontalBar : ScrollRect::kVerticalBar);
    EXPECT_TRUE(other == nullptr || !other->activeSelf()) << c.what << ": no bar across the axis it does not scroll";
    if (!c.showsBar) {
        EXPECT_TRUE(bar == nullptr || !bar->activeSelf()) << c.what;
        return;
    }
    ASSERT_TRUE(bar != nullptr && bar->activeSelf()) << c.what;
    const RectF view = list_->worldRect, track = bar->worldRect, handle = bar->find(ScrollRect::kHandle)->worldRect;
    // At the edge, inside the view, thin.
    if (c.vertical) {
        EXPECT_GT(track.x, view.x + view.w - 30) << c.what;
        EXPECT_LE(track.x + track.w, view.x + view.w) << c.what;
        EXPECT_GT(track.h, view.h * 0.9f) << c.what;
        const float top = track.y + track.h;
        EXPECT_NEAR((top - (handle.y + handle.h)) / track.h, c.handleFrom, 0.01f) << c.what;
        EXPECT_NEAR((top - handle.y) / track.h, c.handleTo, 0.01f) << c.what;
    } else {
        EXPECT_LT(track.y, view.y + 30) << c.what;
        EXPECT_GE(track.y, view.y) << c.what;
        EXPECT_GT(track.w, view.w * 0.9f) << c.what;
        EXPECT_NEAR((handle.x - track.x) / track.w, c.handleFrom, 0.01f) << c.what;
        EXPECT_NEAR((handle.x + handle.w - track.x) / track.w, c.handleTo, 0.01f) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ScrollRectTest,
    ::testing::Values(ScrollCase{"a short list", true, 400, 0, false, 0, 0},
                      ScrollCase{"a list exactly as long as its view", true, 1000, 0, false, 0, 0},
                      ScrollCase{"a long list at its top", true, 4000, 0, true, 0, 0.25f},
                      ScrollCase{"a long list halfway", true, 4000, 1500, true, 0.375f, 0.625f},
                      ScrollCase{"a long list at its end", true, 4000, 9000, true, 0.75f, 1},
                      ScrollCase{"a row that fits", false, 500, 0, false, 0, 0},
                      ScrollCase{"a wide row at its start", false, 1200, 0, true, 0, 0.5f},
                      ScrollCase{"a wide row at its end", false, 1200, 600, true, 0.5f, 1}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

using ScrollWheel = 引擎测试;

// The wheel moves a list along the one way it scrolls, a notch of 60 units,
// towards its start when turned away from the user; never past either end.
TEST_F(ScrollWheel, MovesAListAlongItsAxisWithinItsEnds) {
    struct Turn {
        bool vertical;
        std::vector<float> lines;
        Vec2 position;  // the content's, after the turns
    };
    const std::vector<Turn> turns{
        {true, {-2}, {0, 120}},          // down the list
        {true, {-2, 1}, {0, 60}},        // and back up a notch
        {true, {5}, {0, 0}},             // not above its top
        {true, {-1000}, {0, 3000}},      // nor below its end
        {false, {-2}, {-120, 0}},        // sideways, towards the end
        {false, {-2, 1}, {-60, 0}},
        {false, {1000}, {0, 0}},
        {false, {-1000}, {-600, 0}},
        // What no wheel sends leaves the list where it was, and able to move on.
        {true, {-2, std::nanf(""), -1}, {0, 180}},
        {false, {std::numeric_limits<float>::infinity(), -1}, {-60, 0}},
    };
    for (std::size_t i = 0; i < turns.size(); ++i) {
        SCOPED_TRACE("turn " + std::to_string(i));
        const Turn& t = turns[i];
        SceneObject& list = makeList(t.vertical, t.vertical ? 4000 : 1200);
        帧();
        for (const float lines : t.lines) list.getComponent<ScrollRect>()->wheel(lines);
        const Vec2 at = list.find("Content")->rect.anchoredPosition;
        EXPECT_FLOAT_EQ(at.x, t.position.x);
        EXPECT_FLOAT_EQ(at.y, t.position.y);
        list.destroy();
        帧();
    }
}

// A list scrolled to its end that loses rows there shows its new end, not a gap.
TEST_F(ScrollWheel, AListThatGetsShorterKeepsItsEndInView) {
    for (const bool vertical : {true, false}) {
        SCOPED_TRACE(vertical ? "vertical" : "sideways");
        SceneObject& list = makeList(vertical, vertical ? 4000 : 1200);
        帧();
        list.getComponent<ScrollRect>()->wheel(-1000);
        SceneObject& content = *list.find("Content");
        if (vertical)
            content.rect.sizeDelta.y = 2500;
        else
            content.rect.sizeDelta.x = 900;
        帧(2);
        const Vec2 at = content.rect.anchoredPosition;
        EXPECT_FLOAT_EQ(vertical ? at.y : -at.x, vertical ? 1500 : 300);
        list.destroy();
        帧();
    }
}

using ScrollBarLifetime = 引擎测试;

TEST_F(ScrollBarLifetime, AListThatStopsOverflowingHidesItsBar) {
    SceneObject& list = makeList(true, 3000);
    帧(2);
    ASSERT_NE(list.find(ScrollRect::kVerticalBar), nullptr);
    EXPECT_TRUE(list.find(ScrollRect::kVerticalBar)->activeSelf());
    list.find("Content")->rect.sizeDelta = {0, 800};  // the entries were removed
    帧(2);
    EXPECT_FALSE(list.find(ScrollRect::kVerticalBar)->activeSelf());
    list.destroy();
}

}  // namespace
}  // namespace gelhold
