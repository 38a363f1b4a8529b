// The slot list and the main page on the shipped templates: emptying the slot
// in use never leaves a screen that reads it.
#include <gtest/gtest.h>

#include "explore/主页.h"
#include "explore/广告.h"
#include "explore/礼品.h"
#include "explore/迁徙.h"
#include "explore/选择存档.h"
#include "explore/组件注册.h"
#include "framework/scene/Engine.h"
#include "framework/panels/UI.h"
#include "framework/ui/Button.h"
#include "model/存档数据.h"
#include "model/资源.h"
#include "tests/model/存档测试.h"

namespace gelhold {
namespace {

class 存档界面Test : public 存档测试 {
protected:
    // A new 存档数据 for each test keeps the slot in use and the slots one test emptied out of the
    // next. The components are registered before any panel is shown, as the templates are built
    // from them.
    void SetUp() override {
        存档测试::SetUp();
        载入表(GELHOLD_SOURCE_DATA_DIR);
        资源::单例().存档数据 = std::make_unique<存档数据>();
        注册探索组件();
    }
    void TearDown() override {
        Engine::instance().shutdown();
        存档测试::TearDown();
    }

    static void 帧(int n = 1) {
        for (int i = 0; i < n; ++i) Engine::instance().frame(1.0f / 60, {}, nullptr);
    }
    static 存档数据& slots() { return *资源::单例().存档数据; }
    // Shows the list and gives it three frames to load and start before fetching it. The result is
    // dereferenced unchecked, so a list that has not arrived by then crashes here.
    static 选择存档& 存档列表() {
        UI::单例().显示面板<选择存档>("UI/存档/选择存档", UI层级::底层);
        帧(3);
        return *UI::单例().获取面板<选择存档>("UI/存档/选择存档");
    }
    static SceneObject& 条目(选择存档& list, std::size_t i) { return *list.对象("存档列表").children().at(i); }
};

TEST_F(存档界面Test, EmptyingTheSlotInUseClosesTheScreensThatReadIt) {
    // The slot is put in use directly, without the list, so that both pages opened next have slot
    // 0 to read.
    slots().当前存档索引 = 0;
    UI::单例().显示面板<主页>(主页::路径, UI层级::底层);
    帧(3);
    UI::单例().显示面板<礼品>("UI/礼品/礼品", UI层级::中层);
    帧(2);
    选择存档& list = 存档列表();
    // The index and the entry must belong to the same slot, here 0 and the first child.
    list.删除可选存档(0, 条目(list, 0));
    EXPECT_EQ(slots().当前存档索引, -1);
    帧(3);  // under the sanitizer, a page still reading the old slot is caught here
    EXPECT_EQ(UI::单例().获取面板<主页>(主页::路径), nullptr);
    EXPECT_EQ(UI::单例().获取面板<礼品>("UI/礼品/礼品"), nullptr);
    EXPECT_NE(UI::单例().获取面板<选择存档>("UI/存档/选择存档"), nullptr) << "the list stays";
    EXPECT_FALSE(slots().存档数组[0]->解锁);
}

TEST_F(存档界面Test, AMainPageThatArrivesForASlotEmptiedMeanwhileClosesAtOnce) {
    选择存档& list = 存档列表();
    SceneObject& entry = 条目(list, 0);
    // The click sets the slot at once but the main page is still loading. No frame may run before
    // the deletion below, or the page would arrive while its slot is still full and the test would
    // repeat the one above.
    entry.find("载入按钮")->getComponent<Button>()->click();
    EXPECT_EQ(slots().当前存档索引, 0);
    list.删除可选存档(0, entry);
    帧(3);
    EXPECT_EQ(UI::单例().获取面板<主页>(主页::路径), nullptr);
    EXPECT_EQ(slots().当前存档索引, -1);
    EXPECT_FALSE(slots().存档数组[0]->解锁) << "the emptied slot is not opened behind the player's back";
}

}  // namespace
}  // namespace gelhold
