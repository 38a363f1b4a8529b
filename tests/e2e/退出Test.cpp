// Quitting from every screen, a battle at each of its stages among them: one
// game per screen, opened by taps as a player would, then quit there; it must
// exit 0 with nothing reported.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "游戏进程.h"

namespace gelhold {
namespace {

// One case: the taps that lead to a screen, and the panel path that proves they got there before
// the game is told to quit.
struct 界面 {
    const char* 名;
    // True plays the shared taps through the first save slot before the case's own steps; false
    // starts those steps on the title page.
    bool 先进主页;
    std::vector<std::string> 步骤;
    const char* 面板;
    int 视频秒数 = 0;  // a video that ends at once is never on screen
};

// GoogleTest prints the parameter with this when a case fails; without it the message would show
// the struct's raw bytes.
std::ostream& operator<<(std::ostream& out, const 界面& s) { return out << s.名; }

const std::vector<std::string> 进入主页{"click UI/首页/首页 0", "frames 3", "click UI/存档/选择存档 载入按钮 0", "frames 4"};

// The main page's taps and then the battle's. The second card of the first
// row this seed deals is an enemy card.
std::vector<std::string> 战斗(std::vector<std::string> steps) {
    // The vector is taken by value, so the card's tap goes in front of a copy: {"wait 1"} becomes
    // the tap, then "wait 1".
    steps.insert(steps.begin(), "click UI/主页/主页 卡牌 1");
    return steps;
}

class 退出Test : public ::testing::TestWithParam<界面> {
protected:
    // The settings must be on disk before the test body starts the game, and the video length
    // differs by case.
    void SetUp() override { 写入测试设置(dir / "config", GetParam().视频秒数); }
    // The game is a local of the test body, so it has ended before its directories go, even when
    // an assertion returns early.
    void TearDown() override { std::filesystem::remove_all(dir); }
    const std::filesystem::path dir = 临时目录(std::string("quit-") + GetParam().名);
};

TEST_P(退出Test, QuittingHereExitsZeroWithNothingReported) {
    const 界面& screen = GetParam();
    // The seed is fixed because the battle routes depend on which cards it deals; another may put
    // no enemy card at index 1.
    游戏进程 g(dir / "data", dir / "config", 7);
    g.必须("frames 3");
    if (screen.先进主页)
        for (const auto& step : 进入主页) g.必须(step);
    for (const auto& step : screen.步骤) g.必须(step);
    const nlohmann::json shown = g.必须("panels");
    std::vector<std::string> panels;
    for (const auto& p : shown["panels"]) panels.push_back(p["path"]);
    // The panel need only be among those open, not on top. A miss returns here, leaving the
    // destructor to quit the game.
    ASSERT_THAT(panels, ::testing::Contains(screen.面板)) << "the steps reach the screen";
    EXPECT_EQ(g.退出(), 0);
}

// With a five-second video, "AdVideo" quits after 3 frames, while it still runs, and
// "AdVideoWatched" after 6 seconds, past its end but with its panel still open. Names become part
// of the test names, so they must be unique and purely alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    界面, 退出Test,
    ::testing::Values(
        界面{"TitlePage", false, {}, "UI/首页/首页"},
        界面{"Settings", false, {"click UI/首页/首页 1", "frames 3", "click UI/首页/帮助 0", "frames 1"}, "UI/首页/帮助"},
        界面{"SaveSlots", false, {"click UI/首页/首页 0", "frames 3"}, "UI/存档/选择存档"},
        界面{"SlotUnlockVideo", false, {"click UI/首页/首页 0", "frames 3", "click UI/存档/选择存档 载入按钮 1", "frames 3"},
             "UI/广告/视频", 5},
        界面{"DeleteSlotDialog", true,
             {"click UI/主页/主页 6", "frames 3", "click UI/首页/首页 0", "frames 3", "click UI/存档/选择存档 删除按钮 0",
              "frames 3"},
             "UI/存档/删除存档"},
        界面{"MainPage", true, {}, "UI/主页/主页"},
        界面{"MainPageWithCardsTurned", true,
             {"click UI/主页/主页 卡牌 0", "frames 2", "click UI/主页/主页 卡牌 5", "frames 2"}, "UI/主页/主页"},
        界面{"Migration", true, {"click UI/主页/主页 地形 1", "frames 3"}, "UI/迁徙/迁徙"},
        界面{"Gifts", true, {"click UI/主页/主页 5", "frames 3", "type UI/礼品/礼品 输入框 111", "frames 1"}, "UI/礼品/礼品"},
        界面{"Ads", true, {"click UI/主页/主页 4", "frames 3"}, "UI/广告/广告"},
        界面{"AdVideo", true, {"click UI/主页/主页 4", "frames 3", "click UI/广告/广告 1", "frames 3"}, "UI/广告/视频", 5},
        界面{"AdVideoWatched", true,
             {"click UI/主页/主页 4", "frames 3", "click UI/广告/广告 2", "wait 6"}, "UI/广告/视频", 5},
        界面{"BackOnTheTitlePage", true, {"click UI/主页/主页 6", "frames 3"}, "UI/首页/首页"},
        界面{"BattleSettingUp", true, 战斗({"frames 4"}), "UI/战斗/战斗"},
        界面{"BattleFirstTurn", true, 战斗({"wait 1"}), "UI/战斗/战斗"},
        界面{"BattlePlacing", true, 战斗({"wait 1", "click UI/战斗/战斗 2", "frames 1"}), "UI/战斗/战斗"},
        界面{"BattleEnemyTurn", true, 战斗({"wait 1", "click UI/战斗/战斗 2", "frames 1", "click UI/战斗/战斗 5", "frames 12"}),
             "UI/战斗/战斗"},
        界面{"BattleUndo", true,
             战斗({"wait 1", "click UI/战斗/战斗 2", "frames 1", "click UI/战斗/战斗 5", "wait 2", "click UI/战斗/战斗 4",
                   "frames 4"}),
             "UI/战斗/战斗"},
        界面{"BattleVideo", true, 战斗({"wait 1", "click UI/战斗/战斗 3", "frames 3"}), "UI/广告/视频", 5}),
    [](const auto& info) { return std::string(info.param.名); });

}  // namespace
}  // namespace gelhold
