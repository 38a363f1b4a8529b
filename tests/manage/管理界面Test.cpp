// The colony screens in process, frame by frame, on the shipped templates
// and the fixture tables (see 管理规则Test for their values, which keep the
// numbers exact): what a player sees and what each button changes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <unistd.h>

#include "framework/panels/UI.h"
#include "framework/panels/界面工具.h"
#include "framework/scene/Engine.h"
#include "framework/scene/事件.h"
#include "framework/storage/PackagedResources.h"
#include "framework/ui/Button.h"
#include "framework/ui/Image.h"
#include "framework/ui/InputField.h"
#include "framework/ui/PolygonChart.h"
#include "framework/ui/Slider.h"
#include "framework/ui/Text.h"
#include "framework/ui/Toggle.h"
#include "manage/分化.h"
#include "manage/升级.h"
#include "manage/抽卡.h"
#include "manage/融合.h"
#include "manage/详情.h"
#include "manage/队伍.h"
#include "manage/组件注册.h"
#include "model/史莱姆.h"
#include "model/存档.h"
#include "model/存档数据.h"
#include "model/技能.h"
#include "model/资源.h"
#include "tests/model/存档测试.h"

namespace gelhold {
namespace {

using ::testing::AnyOf;
using ::testing::ElementsAre;
using ::testing::StartsWith;

// A plain counter at file level, because the listener is registered as a function pointer and
// cannot carry a reference to the fixture. SetUp sets it back to 0 before registering the
// listener, so each case counts from there.
int g_属性 = 0;
void 属性变了() { ++g_属性; }

class 管理界面Test : public 存档测试 {
protected:
    void SetUp() override {
        存档测试::SetUp();
        PackagedResources::setRoot(GELHOLD_SOURCE_DATA_DIR);
        注册管理组件();
        g_属性 = 0;
        事件::单例().添加监听事件("属性", 回调<>(&属性变了));
    }
    void TearDown() override {
        Engine::instance().shutdown();
        存档测试::TearDown();
    }

    static void 帧(int n = 1) {
        for (int i = 0; i < n; ++i) Engine::instance().frame(1.0f / 60, {}, nullptr);
    }
    static 玩家& wj() { return 资源::单例().玩家(); }
    static std::shared_ptr<史莱姆> 新史莱姆(int talent, int level = 1) { return std::make_shared<史莱姆>(talent, level); }
    template <class T>
    static T* 面板() {
        // Each screen type carries its own path, so the type alone finds the panel. The result is
        // null once the panel has been hidden, which the cases use to check that a screen closed.
        return UI::单例().获取面板<T>(T::路径);
    }

    // The list, started and with its rows.
    static 队伍& 打开队伍() {
        // The rows are loaded in their turn after the panel itself, which is why three frames run
        // here where other screens get two.
        UI::单例().显示面板<队伍>(队伍::路径, UI层级::中层);
        帧(3);
        return *面板<队伍>();
    }
    // Destroyed rows remain among the children until the frame ends, so they are skipped;
    // otherwise a list just rebuilt would seem to hold old and new rows together. The order is the
    // order on screen.
    static std::vector<SceneObject*> 行(const 队伍& list) {
        std::vector<SceneObject*> rows;
        for (const auto& c : list.对象("史莱姆列表").children())
            if (!c->destroyed()) rows.push_back(c.get());
        return rows;
    }
    static 详情& 点行(const 队伍& list, std::size_t i) {
        行(list).at(i)->getComponent<Button>()->click();
        帧(2);
        return *面板<详情>();
    }
    // The detail page on the colony's i-th slime, as the list opens it.
    static 详情& 打开详情(std::size_t i) {
        // The callback runs before the panel's own set-up, so the page already has its slime when
        // it starts. The index and the slime passed must belong together, since the page steps
        // through the colony from that index.
        UI::单例().显示面板<详情>(详情::路径, UI层级::中层, [i](详情& d) {
            d.初始化(static_cast<int>(i), wj().队伍.at(i), nullptr);
        });
        帧(2);
        return *面板<详情>();
    }
    // A growth screen the detail page opens with one of its buttons.
    template <class T>
    static T& 打开(详情& page, const char* button) {
        点(page, button);
        帧(2);
        return *面板<T>();
    }

    static Button& 按钮(const 面板基类& p, const std::string& name) { return *p.获取UI<Button>(name); }
    static void 点(const 面板基类& p, const std::string& name) { 按钮(p, name).click(); }
    static std::string 文本(const 面板基类& p, const std::string& name) { return p.对象(name).getComponent<Text>()->text; }
    static std::string 文本在(const SceneObject& o, const char* path) { return o.find(path)->getComponent<Text>()->text; }
    static bool 显示(const 面板基类& p, const std::string& name) { return p.对象(name).activeSelf(); }

    // Writes fail from here on, each one saying so: a save point shows up as a message.
    static void 挡住存档() {
        // Puts a folder where the save is first written, under the save file's name plus the
        // process id and ".tmp", so that the file cannot be opened for writing. The name has to
        // match the one the save code builds; if that changes, saves succeed again and the
        // messages counted in the ten-draw case stay away.
        std::filesystem::path blocker = 存档::文件();
        blocker += "." + std::to_string(::getpid()) + ".tmp";
        std::filesystem::create_directories(blocker);
    }
    // Reads the save from disk, so a check on it proves that the change was written and not merely
    // made in memory.
    static std::unique_ptr<存档数据> 读回() { return 存档::读取存档(); }
    // The level-up panel on the page's slime, as its button "升" opens it
    // (which a slime of the highest level does not show).
    static 升级& 打开升级(详情& page) {
        // The callback holds the page by reference and uses it in the frames run just below, so
        // the page must stay open until then.
        UI::单例().显示面板<升级>(升级::路径, UI层级::中层, page, [&page](升级& p) { p.初始化(page.s, page); });
        帧(2);
        return *面板<升级>();
    }
};

// ---- the list and the detail page ----

TEST_F(管理界面Test, TheListSortsACopyAndTheDetailPageStepsThroughTheColony) {
    wj().队伍 = {新史莱姆(2, 3), 新史莱姆(0, 7), 新史莱姆(5, 5)};
    // Copies the shared pointers, not the slimes: comparing with it later checks the order and
    // identity of the colony, while changes to a slime remain visible through it.
    const auto colony = wj().队伍;
    队伍& list = 打开队伍();
    EXPECT_EQ(文本(list, "数量"), "族群数量3只");
    ASSERT_EQ(行(list).size(), 3u);
    EXPECT_TRUE(行(list)[0]->find("新获得图标")->activeSelf());
    EXPECT_FALSE(行(list)[0]->find("选中")->activeSelf());
    EXPECT_EQ(行(list)[0]->find("图标")->getComponent<Image>()->sprite, "史莱姆/红色");

    // A second sort while the first one's rows are still loading leaves one list.
    点(list, "颜色");
    点(list, "等级");
    帧(2);
    std::vector<std::string> levels;
    for (SceneObject* row : 行(list)) levels.push_back(文本在(*row, "属性/等级图标/等级"));
    EXPECT_THAT(levels, ElementsAre("7", "5", "3"));
    EXPECT_EQ(wj().队伍, colony) << "the colony keeps its order";

    详情& page = 点行(list, 0);
    // The top row of the sorted list is the level 7 slime, which stands second in the colony, so
    // the page must translate the row back to index 1.
    EXPECT_EQ(page.s, colony[1]);
    EXPECT_EQ(page.索引, 1) << "the slime's place in the colony, not in the sorted list";
    EXPECT_FALSE(colony[1]->新获得);
    点(page, "上");
    EXPECT_EQ(page.s, colony[0]);
    EXPECT_FALSE(按钮(page, "上").interactable);
    // From index 0 the two steps go to 1 and then 2, the last place, where the button for going
    // further is switched off.
    点(page, "下");
    点(page, "下");
    EXPECT_EQ(page.s, colony[2]) << "colony order: the level-5 slime after the level-7 one";
    EXPECT_FALSE(按钮(page, "下").interactable);

    点(page, "回");
    帧(2);
    EXPECT_EQ(面板<详情>(), nullptr);
    levels.clear();
    for (SceneObject* row : 行(list)) levels.push_back(文本在(*row, "属性/等级图标/等级"));
    EXPECT_THAT(levels, ElementsAre("3", "7", "5")) << "back drops the sort";
    // Row 1 is the level 7 slime again now that the list is in colony order. Opening its page
    // cleared its mark as new.
    EXPECT_FALSE(行(list)[1]->find("新获得图标")->activeSelf()) << "seen now";
}

TEST_F(管理界面Test, TheDetailPageShowsTheSlimeAndOffersWhatItCanDo) {
    wj().队伍 = {新史莱姆(0, 1)};
    详情& page = 打开详情(0);
    const 史莱姆& s = *wj().队伍[0];
    EXPECT_EQ(文本(page, "0"), "寿命：1/100");
    EXPECT_EQ(文本(page, "1"), "血量：4200/4200");
    EXPECT_EQ(文本(page, "3"), "攻击：1050");
    EXPECT_EQ(文本(page, "6"), "成长天赋：20.00");
    EXPECT_EQ(文本(page, "9"), "成长天赋：2.50");
    EXPECT_EQ(文本(page, "10"), "成长天赋：10.00");
    EXPECT_EQ(文本(page, "史莱姆等级"), "等级：1");
    EXPECT_EQ(文本(page, "经验文本"), "0/2");
    EXPECT_EQ(page.对象("天赋9").getComponent<Image>()->sprite, "天赋/0");
    EXPECT_EQ(文本(page, "天赋技能名称"), "生命");
    EXPECT_EQ(文本(page, "天赋技能介绍"), s.天赋技能->技能介绍(2100.0f));
    EXPECT_EQ(文本(page, "天赋技能耗蓝"), "耗蓝：1050");
    EXPECT_EQ(文本(page, "形态技能名称"), "未分化");
    // The slime was made with talent 0 in all its slots, so the whole elemental share falls on the
    // first corner and the other five stay at 0.
    EXPECT_EQ(page.获取UI<PolygonChart>("元素天赋图")->values, (std::vector<float>{1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(page.获取UI<PolygonChart>("基础天赋图")->values, (std::vector<float>{1, 1, 1, 1, 1, 1}));

    struct Case {
        const char* what;
        int level;
        int form;
        bool growth, full, differentiate, levelUp;
    } cases[] = {
        {"a colony of one", 1, 0, true, false, true, true},
        {"the highest level", 200, 0, false, true, true, false},
        {"a warrior", 5, 1, true, false, false, true},
        {"a mother", 5, 2, true, false, false, true},
    };
    for (const Case& c : cases) {
        wj().队伍[0] = 新史莱姆(0, c.level);
        wj().队伍[0]->形态技能 = 资源::单例().技能字典.at(0).at(c.form);
        // A marker text: at the highest level the page must leave this field untouched, and only a
        // text the page would never write itself can show that.
        设文本(page.对象("经验文本"), "", "如前");
        // Sets up the page that is already open again for each case, so every control must be
        // switched both ways; one that was only ever hidden would stay hidden from the case
        // before.
        page.初始化(0, wj().队伍[0], nullptr);
        EXPECT_FALSE(按钮(page, "上").interactable) << c.what;
        EXPECT_FALSE(按钮(page, "下").interactable) << c.what;
        EXPECT_EQ(显示(page, "经验条"), c.growth) << c.what;
        EXPECT_EQ(显示(page, "已满级"), c.full) << c.what;
        EXPECT_EQ(显示(page, "分"), c.differentiate) << c.what;
        EXPECT_EQ(显示(page, "升"), c.levelUp) << c.what;
        if (c.full) {
            EXPECT_EQ(文本(page, "经验文本"), "如前") << "left as it was";
        }
    }
}

TEST_F(管理界面Test, DecomposingPaysRebuildsTheListAndTheLastSlimeCanGoToo) {
    wj().队伍 = {新史莱姆(0, 10), 新史莱姆(2, 1)};
    wj().精华 = 5;
    队伍& list = 打开队伍();
    点(list, "等级");
    帧(2);
    详情& page = 点行(list, 0);
    点(page, "分2");
    // The list is sorted by level, so the first row is the level 10 slime: 5 essence held plus 150
    // for it make 155. The red level 1 slime is the one left.
    EXPECT_EQ(wj().精华, 155);
    EXPECT_THAT(提示.消息, ElementsAre("分解史莱姆后获得了150精华"));
    EXPECT_GT(g_属性, 0);
    ASSERT_EQ(wj().队伍.size(), 1u);
    EXPECT_EQ(wj().队伍[0]->颜色, "红色");
    帧(2);
    EXPECT_EQ(面板<详情>(), nullptr);
    EXPECT_EQ(文本(list, "数量"), "族群数量1只");
    EXPECT_EQ(行(list).size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(存档::文件())) << "kept in memory until the next save point";

    点(点行(list, 0), "分2");
    帧(2);
    EXPECT_TRUE(wj().队伍.empty());
    // The level 1 slime brings 51, and 155 + 51 = 206, which is also enough for the single draw
    // further down.
    EXPECT_EQ(wj().精华, 206);
    EXPECT_EQ(文本(list, "数量"), "族群数量0只");
    EXPECT_TRUE(行(list).empty());
    // The game goes on without a colony: days pass, the gacha refills it.
    wj().增加一天();
    点(list, "0");
    UI::单例().显示面板<抽卡>(抽卡::路径, UI层级::中层);
    帧(3);
    点(*面板<抽卡>(), "1");
    EXPECT_EQ(wj().队伍.size(), 1u);
    帧(2);
}

// ---- the gacha ----

TEST_F(管理界面Test, TheGachaTakesThePriceOnlyWhenThePlayerHasItAndThenGivesTheSlime) {
    UI::单例().显示面板<抽卡>(抽卡::路径, UI层级::中层);
    帧(2);
    抽卡& gacha = *面板<抽卡>();
    const auto& rows = gacha.对象("抽卡列表").children();
    ASSERT_EQ(rows.size(), 2u);
    const ckgz& first = 资源::单例().ckDic.at(0);
    EXPECT_EQ(文本在(*rows[0], "0"), first.a);
    EXPECT_EQ(文本在(*rows[0], "1"), first.b + "\n\n" + first.c);
    EXPECT_EQ(文本在(*rows[0], "2"), first.d);
    auto rowButton = [&](std::size_t row, const char* name) { rows.at(row)->find(name)->getComponent<Button>()->click(); };
    const std::size_t start = wj().队伍.size();

    struct Step {
        const char* what;
        // The tap is stored as a function and run only after the step's balances are set; calling
        // it while the table is built would use whatever the player held then.
        std::function<void()> tap;
        int essence, gems;
        int essenceAfter, gemsAfter;
        std::size_t added;
        std::vector<std::string> toasts;
    };
    // The amounts sit right at the prices: 99 essence is refused and 100 is spent to 0, and 9 gems
    // are too few for ten draws but pay for one. The same refusal gives a message from a row's
    // button and none from the panel's own.
    const Step steps[] = {
        {"essence 99", [&] { rowButton(0, "btn/3"); }, 99, 9, 99, 9, 0, {"精华不足,抽卡失败"}},
        {"the panel's own button says nothing", [&] { 点(gacha, "1"); }, 99, 9, 99, 9, 0, {}},
        {"essence 100", [&] { rowButton(0, "btn/3"); }, 100, 9, 0, 9, 1, {"获得绿色史莱姆"}},
        {"gems 9, ten-draw", [&] { rowButton(1, "btn/4"); }, 0, 9, 0, 9, 0, {"宝石不足,抽卡失败"}},
        {"gems 9, single draw", [&] { rowButton(1, "btn/3"); }, 0, 9, 0, 8, 1, {"获得绿色史莱姆"}},
        {"the panel's gem draw", [&] { 点(gacha, "3"); }, 0, 1, 0, 0, 1, {"获得绿色史莱姆"}},
    };
    // Offer 0 rolls only talents 0 and 2, which tie at five to green; the
    // fixture's offer 0 is 0.5/0.5 so any roll mix gives green or red.
    for (const Step& s : steps) {
        // Both balances are set afresh in every step, so no step depends on what the one before it
        // spent.
        wj().精华 = s.essence;
        wj().宝石 = s.gems;
        提示.消息.clear();
        g_属性 = 0;
        const std::size_t before = wj().队伍.size();
        s.tap();
        EXPECT_EQ(wj().精华, s.essenceAfter) << s.what;
        EXPECT_EQ(wj().宝石, s.gemsAfter) << s.what;
        EXPECT_EQ(wj().队伍.size(), before + s.added) << s.what;
        // The colour of a drawn slime is random, so a successful step accepts either colour and
        // does not compare the text in its table row. Refusals are compared exactly.
        if (s.added == 1) {
            EXPECT_THAT(提示.消息, ElementsAre(AnyOf("获得绿色史莱姆", "获得红色史莱姆"))) << s.what;
        } else {
            EXPECT_EQ(提示.消息, s.toasts) << s.what;
        }
        EXPECT_GT(g_属性, 0) << s.what << ": the main page redraws";
    }
    // Starts after the slimes the fixture's colony already held, since only drawn ones must be
    // level 1 and marked as new.
    for (std::size_t i = start; i < wj().队伍.size(); ++i) {
        const 史莱姆& s = *wj().队伍[i];
        EXPECT_EQ(s.等级, 1);
        EXPECT_TRUE(s.新获得);
    }
    EXPECT_EQ(读回()->存档数组[0]->队伍.size(), wj().队伍.size()) << "each slime is saved";
}

TEST_F(管理界面Test, ATenDrawAddsTenSlimesInDrawOrderAndSavesAfterEach) {
    UI::单例().显示面板<抽卡>(抽卡::路径, UI层级::中层);
    帧(2);
    const std::size_t start = wj().队伍.size();
    wj().精华 = 1000;
    挡住存档();
    点(*面板<抽卡>(), "2");
    EXPECT_EQ(wj().精华, 0);
    ASSERT_EQ(wj().队伍.size(), start + 10);
    // Each draw leaves two messages, the slime gained and the save that failed, so ten draws make
    // 20. Draw 3, for example, owns entries 6 and 7. If the save ran once at the end, there would
    // be 11.
    ASSERT_EQ(提示.消息.size(), 20u);
    for (std::size_t i = 0; i < 10; ++i) {
        const 史莱姆& s = *wj().队伍[start + i];
        EXPECT_EQ(提示.消息[2 * i], "获得" + s.颜色 + "史莱姆") << "draw " << i;
        EXPECT_THAT(提示.消息[2 * i + 1], StartsWith("存档失败")) << "draw " << i << " is saved before the next";
        EXPECT_THAT(s.颜色, AnyOf("绿色", "红色"));
        for (const 天赋& t : s.天赋索引列表) EXPECT_THAT(t.索引, AnyOf(0, 2));
    }
}

// ---- level-up ----

TEST_F(管理界面Test, LevelUpPreviewsAndConfirmsWhatTheEssenceBuys) {
    wj().队伍 = {新史莱姆(0, 1)};
    wj().精华 = 10;
    详情& page = 打开详情(0);
    升级& panel = 打开<升级>(page, "升");
    auto& box = *panel.获取UI<InputField>("输入框");
    auto& slider = *panel.获取UI<Slider>("滑动框");
    EXPECT_EQ(box.text(), "0");
    EXPECT_EQ(slider.maxValue, 10.0f);
    EXPECT_EQ(文本(panel, "剩余精华数量"), "剩余史莱姆精华：10");
    // Filling the box and the slider while the page opens must not count as input, or this hint
    // would already have been replaced by an amount.
    EXPECT_EQ(文本(panel, "消耗经验提示"), "拖动滑块或输入数量") << "nothing fired while the page opened";
    box.setText("10");
    EXPECT_EQ(slider.value(), 10.0f);
    // Level 1 needs 2 experience and level 2 needs 8, so 10 buys exactly two levels with nothing
    // left over.
    EXPECT_EQ(文本(panel, "消耗经验提示"), "提供10经验　　等级+2级");
    EXPECT_EQ(文本(panel, "剩余精华数量"), "剩余史莱姆精华：0");
    点(panel, "1");
    const 史莱姆& s = *wj().队伍[0];
    EXPECT_EQ(s.等级, 3);
    EXPECT_EQ(s.经验(), 0);
    // Level 1 has 4200 health, so the two levels gained added 400.
    EXPECT_EQ(s.血量上限, 4600) << "attributes of level 3";
    EXPECT_EQ(wj().精华, 0);
    EXPECT_EQ(文本(page, "史莱姆等级"), "等级：3");
    EXPECT_EQ(读回()->存档数组[0]->队伍[0]->等级, 3) << "saved";
    帧();
    EXPECT_EQ(面板<升级>(), nullptr);
}

TEST_F(管理界面Test, TheAmountStaysBetweenNothingAndTheMostThatMaySpent) {
    wj().队伍 = {新史莱姆(0, 1)};
    wj().精华 = 50;
    升级& panel = 打开<升级>(打开详情(0), "升");
    auto& box = *panel.获取UI<InputField>("输入框");
    auto& slider = *panel.获取UI<Slider>("滑动框");
    struct Step {
        std::function<void()> act;
        const char* box;
        const char* remaining;
    } steps[] = {
        {[&] { box.setText("99999"); }, "50", "剩余史莱姆精华：0"},
        {[&] { box.setText("abc"); }, "0", "剩余史莱姆精华：50"},
        {[&] { 点(panel, "加"); }, "5", "剩余史莱姆精华：45"},
        {[&] { 点(panel, "减"); 点(panel, "减"); }, "0", "剩余史莱姆精华：50"},
        {[&] { slider.setValue(20); }, "20", "剩余史莱姆精华：30"},
        {[&] { box.setText("-3"); }, "0", "剩余史莱姆精华：50"},
    };
    // The steps build on one another. With 50 essence one press of the plus button adds a tenth,
    // 5; the two minus presses that follow go from 5 to 0 and then stay there. Text that is no
    // number, or is negative, also ends at 0, and 99999 is cut to 50.
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(box.text(), s.box);
        // Box and slider must show the same amount whichever of them was changed.
        EXPECT_EQ(slider.value(), std::stof(s.box));
        EXPECT_EQ(文本(panel, "剩余精华数量"), s.remaining) << s.box;
    }
    // Of 7 experience, 2 buy level 2; the 5 left are short of the 8 needed for the next, so one
    // level is shown.
    box.setText("7");
    EXPECT_EQ(文本(panel, "消耗经验提示"), "提供7经验　　等级+1级");
    box.setText("1");
    EXPECT_EQ(文本(panel, "消耗经验提示"), "提供1经验") << "no level bought, no level shown";
    点(panel, "0");
    // Leaving by this button spends nothing and writes no save, although an amount was entered.
    EXPECT_EQ(wj().精华, 50);
    EXPECT_EQ(wj().队伍[0]->经验(), 0);
    EXPECT_FALSE(std::filesystem::exists(存档::文件()));
}

TEST_F(管理界面Test, LevelUpWithLittleOrNothingToSpend) {
    struct Case {
        const char* what;
        int level, experience, essence;
    } cases[] = {
        {"fewer than 10 essence: the tenth step is 0", 1, 0, 9},
        {"the highest level: nothing may be spent", 200, 77, 500},
    };
    for (const Case& c : cases) {
        wj().队伍 = {新史莱姆(0, c.level)};
        wj().队伍[0]->经验(c.experience);
        wj().精华 = c.essence;
        升级& panel = 打开升级(打开详情(0));
        // A tenth of 9 in whole numbers is 0, so the press adds nothing. At the highest level the
        // most that may be spent is already 0.
        点(panel, "加");
        EXPECT_EQ(panel.消耗精华, 0) << c.what;
        EXPECT_EQ(panel.获取UI<InputField>("输入框")->text(), "0") << c.what;
        // Deletes any save left by the previous case, so that the file found below must come from
        // this confirmation. Removing a file that is not there is no error.
        std::filesystem::remove(存档::文件());
        点(panel, "1");
        EXPECT_EQ(wj().精华, c.essence) << c.what;
        EXPECT_EQ(wj().队伍[0]->等级, c.level) << c.what;
        EXPECT_EQ(wj().队伍[0]->经验(), c.experience) << c.what;
        EXPECT_TRUE(std::filesystem::exists(存档::文件())) << c.what << ": confirming saves";
        帧(2);
    }
}

// ---- fusion ----

TEST_F(管理界面Test, FusionGivesThePartnersExperienceAndKeepsEveryTalentByDefault) {
    wj().队伍 = {新史莱姆(0, 1), 新史莱姆(2, 10), 新史莱姆(5, 3)};
    // These shared pointers keep the slimes alive and recognisable after the fusion has taken one
    // out of the colony.
    const auto fused = wj().队伍[0], partner = wj().队伍[1], other = wj().队伍[2];
    详情& page = 打开详情(0);
    融合& panel = 打开<融合>(page, "融");
    std::vector<int> keys;
    for (const auto& [key, entry] : panel.队伍字典) keys.push_back(key);
    EXPECT_THAT(keys, ElementsAre(1, 2)) << "positions in the colony, the fused slime left out";
    EXPECT_EQ(panel.选中索引, 1) << "the first partner is chosen at opening";
    EXPECT_TRUE(panel.队伍字典.at(1).选中->isOn());
    EXPECT_FALSE(显示(panel, "选择天赋"));
    // The partner is level 10, and the 200 offered is twice its level squared; in the same way
    // level 3 offers 18 below.
    EXPECT_EQ(文本(panel, "消耗经验提示"), "提供200经验");

    panel.队伍字典.at(2).对象->getComponent<Button>()->click();
    EXPECT_EQ(panel.史莱姆2, other);
    EXPECT_FALSE(panel.队伍字典.at(1).选中->isOn()) << "one partner marked at a time";
    EXPECT_EQ(文本(panel, "消耗经验提示"), "提供18经验");
    // Goes back to the first partner, so the confirmation below uses the level 10 slime and its
    // 200 experience.
    panel.队伍字典.at(1).对象->getComponent<Button>()->click();

    // A copy of the talent list, because the fusion works on the slime itself and a reference
    // would be compared with its own later state.
    const auto talentsBefore = fused->天赋索引列表;
    点(panel, "2");
    // 200 experience from level 1: 2 + 8 + 18 + 32 + 50 + 72 = 182 reach level 7, 18 are left.
    EXPECT_EQ(fused->等级, 7);
    EXPECT_EQ(fused->经验(), 18);
    EXPECT_EQ(fused->天赋索引列表.size(), talentsBefore.size());
    for (std::size_t i = 0; i < talentsBefore.size(); ++i) EXPECT_EQ(fused->天赋索引列表[i].索引, talentsBefore[i].索引);
    EXPECT_THAT(提示.消息, ElementsAre("经验+200"));
    // The partner is used up; the fused slime and the one not chosen keep their order.
    EXPECT_THAT(wj().队伍, ElementsAre(fused, other));
    EXPECT_EQ(文本(page, "史莱姆等级"), "等级：7");
    EXPECT_EQ(读回()->存档数组[0]->队伍.size(), 2u) << "saved at once";
    EXPECT_GT(g_属性, 0);
    帧();
    EXPECT_EQ(面板<融合>(), nullptr);
}

TEST_F(管理界面Test, TakingThePartnersTalentReplacesOneSlotAndUndoesTheForm) {
    // The partner stands before the fused slime on purpose: removing it moves the fused slime from
    // index 2 to 1, and the page must follow.
    wj().队伍 = {新史莱姆(5, 5), 新史莱姆(2, 1), 新史莱姆(0, 4)};
    const auto partner = wj().队伍[0], kept = wj().队伍[1], fused = wj().队伍[2];
    // Gives the slime the warrior form and applies its effects, so that there is a form for the
    // change of talent to undo.
    fused->形态技能 = 资源::单例().技能字典.at(0).at(1);
    fused->分化();
    详情& page = 打开详情(2);
    EXPECT_FALSE(显示(page, "分"));
    融合& panel = 打开<融合>(page, "融");
    EXPECT_EQ(panel.选中索引, 0);
    EXPECT_EQ(panel.史莱姆2, partner);
    点(panel, "1");
    EXPECT_TRUE(显示(panel, "选择天赋"));
    EXPECT_EQ(panel.保留天赋, 1) << "the slime's own talent by default";
    EXPECT_EQ(文本(panel, "天赋1名称"), "天赋0");
    EXPECT_EQ(文本(panel, "天赋2名称"), "天赋5");
    // The two toggles form a group, so switching this one on switches the slime's own talent off.
    panel.获取UI<Toggle>("天赋2")->setIsOn(true);
    EXPECT_EQ(panel.保留天赋, 2);
    EXPECT_FALSE(panel.获取UI<Toggle>("天赋1")->isOn());
    // Read before confirming, because the confirmation closes the panel; the loop below needs to
    // know which slot was to change.
    const int slot = panel.t1;
    点(panel, "2");
    for (std::size_t i = 0; i < 10; ++i)
        EXPECT_EQ(fused->天赋索引列表[i].索引, static_cast<int>(i) == slot ? 5 : 0) << "slot " << i;
    // A changed talent puts the slime back to form 0, which is why the page offers differentiation
    // again below.
    EXPECT_EQ(fused->形态技能->索引, 0) << "back in the base form";
    // Level 4 and 50 experience: 32 reach level 5, 18 are left.
    EXPECT_EQ(fused->等级, 5);
    EXPECT_EQ(fused->经验(), 18);
    EXPECT_THAT(提示.消息, ElementsAre("经验+50", "元素属性更新成功"));
    EXPECT_THAT(wj().队伍, ElementsAre(kept, fused));
    EXPECT_TRUE(显示(page, "分")) << "differentiation is offered again";
    EXPECT_EQ(page.索引, 1) << "the partner stood before it";
    EXPECT_TRUE(按钮(page, "上").interactable);
    // Two slimes remain and the fused one is at index 1, the last place, so only the step back is
    // open.
    EXPECT_FALSE(按钮(page, "下").interactable);
}

// The talents compared are one partner's: choosing another closes them, and
// confirming then keeps the slime's own talents.
TEST_F(管理界面Test, AnotherPartnerClosesTheTalentsOfTheLastOne) {
    wj().队伍 = {新史莱姆(0, 1), 新史莱姆(5, 1), 新史莱姆(3, 1)};
    const auto fused = wj().队伍[0], shown = wj().队伍[1], other = wj().队伍[2];
    融合& panel = 打开<融合>(打开详情(0), "融");
    点(panel, "1");
    EXPECT_EQ(文本(panel, "天赋2名称"), "天赋5");
    panel.获取UI<Toggle>("天赋2")->setIsOn(true);
    panel.队伍字典.at(2).对象->getComponent<Button>()->click();
    EXPECT_EQ(panel.史莱姆2, other);
    EXPECT_FALSE(显示(panel, "选择天赋"));
    // Switching partner must also drop the choice made with the toggle. If it stayed at 2,
    // confirming would take a talent from a slime whose talents were never on view.
    EXPECT_EQ(panel.保留天赋, 1);
    点(panel, "2");
    for (const 天赋& t : fused->天赋索引列表) EXPECT_EQ(t.索引, 0) << "no talent of a partner never shown";
    // The newly chosen partner is consumed, and the one whose talents were shown stays in the
    // colony.
    EXPECT_THAT(wj().队伍, ElementsAre(fused, shown));
}

TEST_F(管理界面Test, FusionWithoutAnotherSlimeOffersNothing) {
    wj().队伍 = {新史莱姆(0, 1)};
    融合& panel = 打开<融合>(打开详情(0), "融");
    EXPECT_TRUE(panel.队伍字典.empty());
    // With the fused slime left out there is no candidate, so the index stays at -1 and both
    // action buttons are off.
    EXPECT_EQ(panel.选中索引, -1);
    EXPECT_FALSE(按钮(panel, "1").interactable);
    EXPECT_FALSE(按钮(panel, "2").interactable);
    EXPECT_EQ(wj().队伍.size(), 1u);
}

// ---- differentiation ----

TEST_F(管理界面Test, DifferentiationCostsAndFormButtons) {
    struct Case {
        int essence;
        // The amounts lie on either side of the two prices, 100 and 10000, so holding exactly the
        // price must be enough.
        bool warrior, mother;
    } cases[] = {{99, false, false}, {100, true, false}, {9999, true, false}, {10000, true, true}};
    wj().队伍 = {新史莱姆(0, 1)};
    详情& page = 打开详情(0);
    for (const Case& c : cases) {
        wj().精华 = c.essence;
        分化& panel = 打开<分化>(page, "分");
        EXPECT_EQ(文本(panel, "战士_消耗精华"), "消耗史莱姆精华　　100/" + std::to_string(c.essence));
        EXPECT_EQ(文本(panel, "母体_消耗精华"), "消耗史莱姆精华　　10000/" + std::to_string(c.essence));
        EXPECT_EQ(按钮(panel, "1").interactable, c.warrior) << c.essence;
        EXPECT_EQ(按钮(panel, "2").interactable, c.mother) << c.essence;
        // Closes the panel, and the frame after it completes the removal. Were it still open, the
        // next round would be handed the same panel instead of a new one built for its essence.
        点(panel, "0");
        帧();
    }
    wj().精华 = 250;
    // Kept from before the change, since the form multiplies the slime's lifespan limit by ten in
    // place.
    const int lifespan = wj().队伍[0]->寿命上限;
    点(打开<分化>(page, "分"), "1");
    const 史莱姆& s = *wj().队伍[0];
    // The warrior form costs 100, so 250 essence leaves 150.
    EXPECT_EQ(wj().精华, 150);
    EXPECT_EQ(s.形态技能->索引, 1);
    EXPECT_EQ(s.寿命上限, lifespan * 10);
    EXPECT_FALSE(显示(page, "分")) << "a slime takes one form only";
    EXPECT_EQ(文本(page, "形态技能名称"), "战士");
    EXPECT_GT(g_属性, 0);
    EXPECT_FALSE(std::filesystem::exists(存档::文件())) << "kept in memory until the next save point";
}

}  // namespace
}  // namespace gelhold
