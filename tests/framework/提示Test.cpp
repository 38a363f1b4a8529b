// The toast host on the fixture templates: a column of 110-unit bars over the
// whole canvas, with no padding or spacing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/panels/UI.h"
#include "framework/panels/提示.h"
#include "framework/scene/Engine.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/PointerInput.h"
#include "framework/ui/SceneLayout.h"
#include "framework/ui/Text.h"
#include "引擎夹具.h"

namespace gelhold {
namespace {

using ::testing::ElementsAreArray;

class 提示Test : public 引擎测试 {
protected:
    // The load finishes in a later frame, so without the two frames the lookup could still give
    // null and the dereference would fail. The reference stays usable only as long as the panel is
    // not hidden.
    static 提示& 提示框() {
        UI::单例().显示面板<提示>("UI/提示/提示", UI层级::弹层);
        帧(2);
        return *UI::单例().获取面板<提示>("UI/提示/提示");
    }
    static std::vector<std::string> 显示的文本(const 提示& host) {
        std::vector<std::string> texts;
        for (const auto& bar : host.object().children()) texts.push_back(bar->find("提示文本")->getComponent<Text>()->text);
        return texts;
    }
    // Climbs the parent chain from the object itself up to the root, so an object counts as
    // belonging to itself. This lets a drawn graphic deep inside a bar be traced back to the host.
    static bool 属于(const SceneObject& o, const SceneObject& ancestor) {
        for (const SceneObject* at = &o; at != nullptr; at = at->parent())
            if (at == &ancestor) return true;
        return false;
    }
};

TEST_F(提示Test, ManyAtOnceStayOnTheCanvasAndTheOldestMakeRoom) {
    提示& host = 提示框();
    std::vector<std::string> sent;
    for (int i = 0; i < 25; ++i) {
        sent.push_back("消息" + std::to_string(i));
        host.提示日志(sent.back());
    }
    帧(2);
    const auto& bars = host.object().children();
    ASSERT_FALSE(bars.empty());
    for (const auto& bar : bars) {
        EXPECT_GE(bar->worldRect.y, 0) << bar->find("提示文本")->getComponent<Text>()->text << " runs off the bottom";
        EXPECT_LE(bar->worldRect.y + bar->worldRect.h, Canvas::referenceSize.y);
    }
    // One more bar would not have fitted, so no room was wasted. The canvas is 2160 high, as the
    // centre at 1080 in the next test implies: 19 bars take 2090, and a 20th would need 2200.
    EXPECT_GT(static_cast<float>(bars.size() + 1) * 110, Canvas::referenceSize.y) << "no room was given away";
    const std::vector<std::string> newest(sent.end() - static_cast<long>(bars.size()), sent.end());
    EXPECT_THAT(显示的文本(host), ElementsAreArray(newest)) << "the newest stay, in the order they came";
    // The record holds all 25 messages, including those whose bars were removed to make room.
    EXPECT_EQ(提示::取出记录(), sent) << "every message was still told";
}

TEST_F(提示Test, TheHostIsDrawnAboveWhatOpensAfterItAndLetsTapsThrough) {
    提示& host = 提示框();
    UI::单例().显示面板<测试面板>("UI/测试/面板", UI层级::弹层);
    帧(2);
    // Twenty bars of 110 units come to 2200, more than the canvas height, so the column is full
    // and the point tapped below lies under a bar.
    for (int i = 0; i < 20; ++i) host.提示日志("这条消息盖住了按钮");
    帧(2);
    EXPECT_EQ(UI::单例().获取层级对象(3)->children().back().get(), &host.object()) << "last in the top layer";
    const DrawList frame = SceneLayout::collect(Scene::current());
    ASSERT_FALSE(frame.empty());
    EXPECT_TRUE(属于(frame.back().graphic->object(), host.object())) << "a toast is the last thing drawn";

    // Button "0" sits 300 units above the centre of the canvas, under the bars.
    测试面板& panel = *UI::单例().获取面板<测试面板>("UI/测试/面板");
    const Vec2 on{540, 1380};
    // Press and release arrive in the same frame at the same point, which is enough for a click.
    Engine::instance().frame(1.0f / 60, {InputEvent::press(on), InputEvent::release(on)}, nullptr);
    EXPECT_THAT(panel.记录, ::testing::ElementsAre("点击 0"));
}

}  // namespace
}  // namespace gelhold
