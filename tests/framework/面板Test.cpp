/*
 * Follows a panel from the request to show it, through loading, callback and set-up, to hiding.
 * 显示面板 starts the load; later frames put the object under its layer, run the callback and then the
 * set-up. Clicks and toggle changes reach the panel by control name and land in 记录, which the
 * cases read. Cases that need a ready panel get it from shown, which also runs the frames.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/panels/UI.h"
#include "framework/ui/Button.h"
#include "framework/ui/Text.h"
#include "framework/ui/Toggle.h"
#include "引擎夹具.h"

namespace gelhold {
namespace {

using ::testing::ElementsAre;
using 面板Test = 引擎测试;

const std::string kPath = "UI/测试/面板";

// Shown and started: it hears clicks from now on.
测试面板& shown(UI层级 layer = UI层级::底层) {
    UI::单例().显示面板<测试面板>(kPath, layer);
    引擎测试::帧(2);
    return *UI::单例().获取面板<测试面板>(kPath);
}

TEST_F(面板Test, APanelExistsFromALaterFrameAndItsCallbackRunsBeforeItsSetUp) {
    // Starting at -1 tells a callback that never ran from one that ran before any set-up, which
    // leaves 0.
    int setUpsAtCallback = -1;
    UI::单例().显示面板<测试面板>(kPath, UI层级::底层, [&](测试面板& p) { setUpsAtCallback = p.初始化次数; });
    EXPECT_EQ(UI::单例().获取面板<测试面板>(kPath), nullptr) << "the load is still pending";
    帧();
    测试面板* panel = UI::单例().获取面板<测试面板>(kPath);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(setUpsAtCallback, 0);
    EXPECT_EQ(panel->object().name(), kPath);
    EXPECT_EQ(panel->object().parent(), UI::单例().获取层级对象(0));
    帧();
    EXPECT_EQ(panel->初始化次数, 1);
}

TEST_F(面板Test, ShowingAShownPathOnlyCallsBackWithTheSamePanel) {
    测试面板& panel = shown(UI层级::中层);
    panel.object().rect.anchoredPosition = {5, 5};
    测试面板* again = nullptr;
    UI::单例().显示面板<测试面板>(kPath, UI层级::底层, [&](测试面板& p) { again = &p; });
    // No frame has run since the request, so for a panel already shown the callback happens inside
    // the call itself.
    EXPECT_EQ(again, &panel);
    帧(2);
    EXPECT_EQ(panel.object().parent(), UI::单例().获取层级对象(1)) << "not moved to another layer";
    EXPECT_EQ(panel.object().rect.anchoredPosition, (Vec2{5, 5}));
    EXPECT_EQ(panel.初始化次数, 1);
}

TEST_F(面板Test, ASecondRequestWhileLoadingWaitsForTheSamePanel) {
    std::vector<测试面板*> received;
    UI::单例().显示面板<测试面板>(kPath, UI层级::底层, [&](测试面板& p) { received.push_back(&p); });
    UI::单例().显示面板<测试面板>(kPath, UI层级::底层, [&](测试面板& p) { received.push_back(&p); });
    帧(2);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0], received[1]);
    EXPECT_EQ(UI::单例().获取层级对象(0)->children().size(), 1u) << "one panel per path";
}

TEST_F(面板Test, HidingDestroysAtTheEndOfTheFrameAndShowingAgainMakesAFreshCopy) {
    // Hiding a path that was never shown has to pass without effect.
    UI::单例().隐藏面板("UI/没有这个");
    测试面板& first = shown();
    first.记录.push_back("旧");
    UI::单例().隐藏面板(kPath);
    // The lookup forgets the panel at once, although its object lives until the end of the frame.
    EXPECT_EQ(UI::单例().获取面板<测试面板>(kPath), nullptr);
    测试面板& second = shown();
    EXPECT_TRUE(second.记录.empty());
}

TEST_F(面板Test, ControlsAreFoundByNameAndClicksArriveByName) {
    测试面板& panel = shown();
    ASSERT_NE(panel.获取UI<Text>("0"), nullptr);
    EXPECT_EQ(panel.获取UI<Text>("0")->text, "开始");
    ASSERT_NE(panel.获取UI<Button>("0"), nullptr);
    panel.获取UI<Button>("0")->click();
    // Two controls share this name, so the list under it is walked and both buttons are clicked;
    // each reports the same name.
    for (Component* c : panel.全部UI.at("双"))
        if (auto* b = dynamic_cast<Button*>(c)) b->click();
    EXPECT_THAT(panel.记录, ElementsAre("点击 0", "点击 双", "点击 双"));
    EXPECT_EQ(panel.获取UI<Button>("里面"), nullptr) << "controls under inactive objects are not registered";
    EXPECT_FALSE(panel.获取对象.contains("里面"));
    EXPECT_EQ(&panel.对象("列表"), panel.object().find("列表"));
    EXPECT_THROW(panel.对象("没有"), std::out_of_range);
}

TEST_F(面板Test, GroupedTogglesReportEveryChange) {
    测试面板& panel = shown();
    Toggle* a = panel.获取UI<Toggle>("甲");
    Toggle* b = panel.获取UI<Toggle>("乙");
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(a->isOn());
    b->press();
    EXPECT_FALSE(a->isOn());
    b->press();
    EXPECT_TRUE(b->isOn()) << "a grouped toggle that is on stays on";
    // The first press switches 甲 off before it reports 乙 on; the second changes nothing and adds
    // no entry.
    EXPECT_THAT(panel.记录, ElementsAre("改变 甲 关", "改变 乙 开"));
}

}  // namespace
}  // namespace gelhold
