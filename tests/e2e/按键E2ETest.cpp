// Escape, the back key and Enter, pressed in the real game through the
// driver: each screen's close or back button, with its rules.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "游戏测试.h"

namespace gelhold {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;
using ::testing::StartsWith;
using json = nlohmann::json;

using 按键E2ETest = 游戏测试;

// Driver commands from the title page into slot 0, one per string, sent in order through 必须. The
// frames steps let each page open before the next tap needs it.
const std::vector<std::string> kMainPage{"click UI/首页/首页 0", "frames 3", "click-item UI/存档/选择存档 存档列表 0 载入按钮",
                                         "frames 4"};
// Starts on the main page, not the title page, so it has to be appended to kMainPage. It ends with
// the first slime's details open over the team list.
const std::vector<std::string> kFirstSlime{"click UI/主页/主页 0", "frames 3", "click-item UI/队伍/队伍 史莱姆列表 0",
                                           "frames 2"};

// Takes steps by value, so the shared constants stay as they are and calls can nest:
// then(then(kMainPage, kFirstSlime), two more) gives 4 + 4 + 2 = 10 commands.
std::vector<std::string> then(std::vector<std::string> steps, const std::vector<std::string>& more) {
    steps.insert(steps.end(), more.begin(), more.end());
    return steps;
}

// A screen, the taps that open it, the button Escape stands for there and
// the screen that is on top once it closed.
struct 返回情形 {
    // Also becomes the test's name suffix, so it must be unique among the cases and hold only
    // ASCII letters, digits or underscores, as gtest requires.
    const char* 名;
    std::vector<std::string> 步骤;
    const char* 面板;
    // The last part of the path that the key command reports, not the whole path.
    const char* 按钮;
    const char* 下面;
};

// Lets gtest print a case by its name; without it a failure would show the struct's raw bytes. It
// has to sit in the struct's namespace to be found.
std::ostream& operator<<(std::ostream& out, const 返回情形& c) { return out << c.名; }

class 每个界面 : public 游戏测试, public ::testing::WithParamInterface<返回情形> {};

// Checks that the screen is open before pressing the key, so a broken tap sequence is told apart
// from a broken key.
TEST_P(每个界面, EscapeClosesItWithItsOwnButton) {
    const 返回情形& c = GetParam();
    auto g = 启动();
    for (const auto& step : c.步骤) g->必须(step);
    ASSERT_THAT(面板(*g), Contains(c.面板)) << "the taps reach the screen";
    const json pressed = g->必须("key Escape")["pressed"];
    ASSERT_TRUE(pressed.is_string()) << c.名;
    // The slash ends the panel's name, so another panel whose path merely begins with the same
    // text does not match.
    EXPECT_THAT(pressed.get<std::string>(), StartsWith(std::string(c.面板) + "/"));
    // Everything after the last slash: a path that starts with UI/首页/帮助/ and ends in /2 gives "2",
    // however deep the button lies.
    EXPECT_EQ(pressed.get<std::string>().substr(pressed.get<std::string>().rfind('/') + 1), c.按钮);
    g->必须("frames 2");
    const auto after = 面板(*g);
    EXPECT_THAT(after, Not(Contains(c.面板)));
    EXPECT_THAT(after, Contains(c.下面));
}

INSTANTIATE_TEST_SUITE_P(
    界面, 每个界面,
    ::testing::Values(
        返回情形{"Settings", {"click UI/首页/首页 1", "frames 3"}, "UI/首页/帮助", "2", "UI/首页/首页"},
        返回情形{"SaveSlots", {"click UI/首页/首页 0", "frames 3"}, "UI/存档/选择存档", "0", "UI/首页/首页"},
        返回情形{"DeleteSlotDialog",
                 then(kMainPage, {"click UI/主页/主页 6", "frames 3", "click UI/首页/首页 0", "frames 3",
                                  "click UI/存档/选择存档 删除按钮 0", "frames 3"}),
                 "UI/存档/删除存档", "0", "UI/存档/选择存档"},
        返回情形{"Migration", then(kMainPage, {"click UI/主页/主页 地形 1", "frames 3"}), "UI/迁徙/迁徙", "0", "UI/主页/主页"},
        返回情形{"Gifts", then(kMainPage, {"click UI/主页/主页 5", "frames 3"}), "UI/礼品/礼品", "0", "UI/主页/主页"},
        返回情形{"Ads", then(kMainPage, {"click UI/主页/主页 4", "frames 3"}), "UI/广告/广告", "0", "UI/主页/主页"},
        返回情形{"Gacha", then(kMainPage, {"click UI/主页/主页 1", "frames 3"}), "UI/抽卡/抽卡", "0", "UI/主页/主页"},
        返回情形{"Team", then(kMainPage, {"click UI/主页/主页 0", "frames 3"}), "UI/队伍/队伍", "0", "UI/主页/主页"},
        返回情形{"Details", then(kMainPage, kFirstSlime), "UI/队伍/详情", "回", "UI/队伍/队伍"},
        返回情形{"LevelUp", then(then(kMainPage, kFirstSlime), {"click UI/队伍/详情 升", "frames 2"}), "UI/队伍/升级", "0",
                 "UI/队伍/详情"},
        返回情形{"Fusion", then(then(kMainPage, kFirstSlime), {"click UI/队伍/详情 融", "frames 2"}), "UI/队伍/融合", "0",
                 "UI/队伍/详情"},
        返回情形{"Differentiation", then(then(kMainPage, kFirstSlime), {"click UI/队伍/详情 分", "frames 2"}),
                 "UI/队伍/分化", "0", "UI/队伍/详情"}),
    [](const auto& info) { return std::string(info.param.名); });

TEST_F(按键E2ETest, EscapeOnTheMainPageSavesAndGoesBackToTheTitlePage) {
    auto g = 启动();
    for (const auto& step : kMainPage) g->必须(step);
    g->必须("click-item UI/主页/主页 翻牌列表 0");
    g->必须("frames 2");
    const json played = 玩家(*g);
    // A new slot stands at day 1 and the one card turned adds a day, hence 2. It also proves there
    // is something new to save.
    ASSERT_EQ(played["游戏时间"], 2) << "a day passed";
    EXPECT_THAT(g->必须("key Escape")["pressed"].get<std::string>(), StartsWith("UI/主页/主页/"));
    g->必须("frames 2");
    EXPECT_THAT(面板(*g), Contains("UI/首页/首页"));
    EXPECT_THAT(面板(*g), Not(Contains("UI/主页/主页")));
    // Read before the game ends, so that only the key can have saved it.
    const json saved = 存档中的玩家(复制数据("after-escape"));
    EXPECT_EQ(saved["游戏时间"], played["游戏时间"]);
    EXPECT_EQ(saved["卡牌数组"][0]["翻开"], true);
}

// Escape is the video's close button: before the countdown ends it earns
// nothing, after it pays as the close button does.
TEST_F(按键E2ETest, EscapeClosesAVideoAndPaysOnlyWhenItWasWatched) {
    // Has to come before 启动, which starts the game on these settings. The video must last long
    // enough for the first case to close it early.
    写入测试设置(配置, 5);
    struct 情形 {
        const char* 等待;
        int 精华;
        int 剩余次数;
    };
    // The first case closes the video during its countdown: no essence, still 5 of 5 views. The
    // second outwaits the countdown: 10000 essence and 5 - 1 = 4 views left.
    for (const 情形& c : {情形{"frames 1", 0, 5}, 情形{"wait 6", 10000, 4}}) {
        auto g = 启动();
        for (const auto& step : kMainPage) g->必须(step);
        g->必须("click UI/主页/主页 4");
        g->必须("frames 3");
        // Read anew in each run, so the check below measures only what this video paid.
        const int essence = 玩家(*g)["精华"];
        g->必须("click UI/广告/广告 1");
        g->必须("frames 5");
        g->必须(c.等待);
        // The video stays open even after its countdown, so it is the key that closes it in both
        // cases.
        ASSERT_THAT(面板(*g), Contains("UI/广告/视频")) << c.等待;
        EXPECT_THAT(g->必须("key Escape")["pressed"].get<std::string>(), StartsWith("UI/广告/视频/"));
        g->必须("frames 3");
        EXPECT_THAT(面板(*g), Not(Contains("UI/广告/视频"))) << c.等待;
        // Waits as long again as the watched case did, so that a reward paid late, after an early
        // close, would still be caught.
        g->必须("wait 6");
        EXPECT_EQ(玩家(*g)["精华"], essence + c.精华) << c.等待;
        EXPECT_EQ(g->必须("text UI/广告/广告 精华次数")["text"], "看广告(" + std::to_string(c.剩余次数) + "/5)") << c.等待;
    }
}

// Where no button stands for the keys, they change nothing at all.
TEST_F(按键E2ETest, KeysDoNothingOnTheTitlePageOrInABattle) {
    struct 情形 {
        const char* 名;
        std::vector<std::string> 步骤;
    };
    // The second card this seed deals is an enemy card.
    for (const 情形& c : {情形{"title page", {}}, 情形{"battle", then(kMainPage, {"click UI/主页/主页 卡牌 1", "wait 1"})}}) {
        auto g = 启动();
        for (const auto& step : c.步骤) g->必须(step);
        const auto panels = 面板(*g);
        // The whole state is compared below, so the screen must be at rest here; the battle case
        // waits a second for that.
        const json state = g->必须("state");
        // Both keys for going back and both for confirming are pressed on the same screen, and the
        // comparison after the loop covers their joint effect.
        for (const char* key : {"key Escape", "key AC Back", "key Return", "key Keypad Enter"})
            EXPECT_EQ(g->必须(key)["pressed"], nullptr) << c.名 << ", " << key;
        g->必须("frames 2");
        EXPECT_EQ(面板(*g), panels) << c.名;
        EXPECT_EQ(g->必须("state"), state) << c.名;
    }
}

TEST_F(按键E2ETest, EnterConfirmsADialog) {
    auto g = 启动();
    for (const auto& step : kMainPage) g->必须(step);
    const json before = 玩家(*g);
    g->必须("click UI/主页/主页 地形 1");
    g->必须("frames 3");
    EXPECT_THAT(g->必须("key Keypad Enter")["pressed"].get<std::string>(), StartsWith("UI/迁徙/迁徙/"));
    g->必须("frames 2");
    EXPECT_THAT(面板(*g), Not(Contains("UI/迁徙/迁徙")));
    // The extra day shows that Enter pressed the confirming button; closing the dialog alone would
    // satisfy the check on the panels too.
    EXPECT_EQ(玩家(*g)["游戏时间"], before["游戏时间"].get<int>() + 1) << "the colony migrated, which takes a day";
}

TEST_F(按键E2ETest, EnterAfterTypingAGiftCodeClaimsIt) {
    auto g = 启动();
    进入存档(*g);
    g->必须("click UI/主页/主页 5");
    g->必须("frames 2");
    // Reads away the messages shown so far, since the check below accepts exactly one.
    g->必须("toasts");
    g->必须("type UI/礼品/礼品 输入框 wpxk803");
    // Sent straight after the typing, with no tap on a claim button, so the key alone must claim
    // the gift.
    g->必须("key Return");
    g->必须("frames 2");
    EXPECT_THAT(g->必须("toasts")["toasts"], ElementsAre("礼包领取成功,宝石+50"));
    // An absolute amount: it holds because a new slot starts without gems, 0 + 50.
    EXPECT_EQ(玩家(*g)["宝石"], 50);
}

TEST_F(按键E2ETest, AnUnknownKeyIsAnErrorNamingTheKnownOnes) {
    auto g = 启动();
    // Sent with 命令 rather than 必须, because here the refusal is the answer being tested.
    const json answer = g->命令("key Space");
    EXPECT_FALSE(answer["ok"]);
    EXPECT_THAT(answer["error"].get<std::string>(), ::testing::HasSubstr("Escape"));
}

}  // namespace
}  // namespace gelhold
