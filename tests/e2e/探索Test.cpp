// The game played from the title page through the headless driver.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "游戏测试.h"

namespace gelhold {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using json = nlohmann::json;

using 探索Test = 游戏测试;

// 启动 has already run three frames, so the panels are in place when the first command is sent. The
// test then looks at the title page from four sides: the panel list, the node tree, the files that
// start-up leaves behind, and a picture.
TEST_F(探索Test, TheGameOpensOnTheTitlePageWithStarsAndToasts) {
    auto g = 启动();
    const json panels = g->必须("panels")["panels"];
    ASSERT_EQ(panels.size(), 2u);
    EXPECT_EQ(panels[0]["path"], "UI/首页/首页");
    EXPECT_EQ(panels[0]["layer"], 0);
    EXPECT_EQ(panels[1]["path"], "UI/提示/提示");
    EXPECT_EQ(panels[1]["layer"], 3);
    g->必须("frames 2");
    const json tree = g->必须("dump UI/首页/首页")["tree"];
    // The count stays 0 when no child carries the list's name, so a renamed list fails the
    // expectation below as 0 against 30.
    std::size_t stars = 0;
    for (const auto& child : tree["children"])
        if (child["name"] == "星星列表") stars = child["children"].size();
    EXPECT_EQ(stars, 30u);
    // -1 stands for no slot in use; 当前存档 turns any negative index into null.
    EXPECT_EQ(g->必须("state")["存档数据"]["当前存档索引"], -1);
    EXPECT_TRUE(std::filesystem::is_directory(数据 / "vopra")) << "start-up prepares the save directory";
    EXPECT_FALSE(std::filesystem::exists(数据 / "vopra" / "存档.txt")) << "and writes no save";
    // Read while the game is still running, so the preferences have to be on disk after start-up
    // and not only after a clean exit.
    std::ifstream preferences(配置 / "preferences.txt");
    const std::string stored{std::istreambuf_iterator<char>(preferences), {}};
    EXPECT_THAT(stored, HasSubstr("宽度缩放=1\n")) << "a 1080 × 2160 screen scales by 1";
    EXPECT_THAT(stored, HasSubstr("音乐=1\n"));
    g->必须("screenshot " + (根 / "title.png").string());
    EXPECT_GT(std::filesystem::file_size(根 / "title.png"), 10000u);
    // A refusal is the expected answer here, so this goes through 命令; 必须 would record a test
    // failure for it.
    EXPECT_FALSE(g->命令("click UI/首页/首页 9")["ok"]) << "no such button";
    EXPECT_FALSE(g->命令("nonsense")["ok"]);
    g->必须("click UI/首页/首页 3");
    // 退出 gives the exit code whether or not the button has already ended the game: a write to a
    // closed pipe is dropped, and the process is still waited for.
    EXPECT_EQ(g->退出(), 0);
}

// Follows a first visit through list, slot and main page, then compares three views of the same
// colony: the state answer, the save on disk and the texts on the page.
TEST_F(探索Test, ANewGameLeadsFromTheTitlePageToTheMainPageAndIsSaved) {
    auto g = 启动();
    打开存档列表(*g);
    const json list = g->必须("dump UI/存档/选择存档")["tree"];
    EXPECT_THAT(list.dump(), HasSubstr("新游戏"));
    EXPECT_THAT(list.dump(), HasSubstr("广告解锁"));
    // Row 0 is the new game. Its button opens the slot at once, while the row marked 广告解锁 costs a
    // video first.
    g->必须("click-item UI/存档/选择存档 存档列表 0 载入按钮");
    g->必须("frames 4");
    const auto panels = 面板(*g);
    EXPECT_THAT(panels, Contains("UI/主页/主页"));
    EXPECT_THAT(panels, ::testing::Not(Contains("UI/存档/选择存档")));
    const json p = 玩家(*g);
    EXPECT_TRUE(p["解锁"]);
    EXPECT_EQ(p["游戏时间"], 1);
    EXPECT_TRUE(std::filesystem::exists(数据 / "vopra" / "存档.txt")) << "the first opening writes the save";
    // The label has to agree with 游戏时间, which is 1 in a colony that was just opened.
    EXPECT_EQ(g->必须("text UI/主页/主页 时间")["text"], "时间：第1天");
    EXPECT_EQ(g->必须("text UI/主页/主页 饥饿")["text"], "饥饿：1000/1000");
    EXPECT_THAT(g->必须("text UI/主页/主页 当前位置")["text"].get<std::string>(), HasSubstr("当前位置："));
}

// Turns the ten cards in order. What a card holds is read before the tap, which tells the test
// which toast or panel to expect after it.
TEST_F(探索Test, TurningCardsPassesDaysAndPaysEachKind) {
    auto g = 启动();
    进入存档(*g);
    // The answer is dropped on purpose: asking for the toasts clears those shown so far, so the
    // first card is judged by its own.
    g->必须("toasts");
    std::set<int> kinds;
    for (int i = 0; i < 10; ++i) {
        // The card and the type table come from one answer, because the card names its type by a
        // key that 表行 looks up in that same answer.
        const json state = 状态(*g);
        const json before = 当前存档(state);
        const int kind = before["卡牌数组"][i]["奖励类型"];
        const int type = 表行(state, "卡牌类型表", before["卡牌数组"][i]["类型"])["索引"];
        g->必须("click-item UI/主页/主页 翻牌列表 " + std::to_string(i));
        g->必须("frames 2");
        const json after = 玩家(*g);
        // A turn costs exactly one day, whatever the card holds: the first card takes the colony
        // from day 1 to day 2.
        EXPECT_EQ(after["游戏时间"], before["游戏时间"].get<int>() + 1) << "card " << i;
        EXPECT_TRUE(after["卡牌数组"][i]["翻开"]);
        const std::vector<std::string> toasts = g->必须("toasts")["toasts"];
        const std::string all = ::testing::PrintToString(toasts);
        // Type 0 pays gems, types 1 to 3 pay by 奖励类型, and types from 4 up are enemies. A card of
        // type 2 with kind 3, for example, must announce restored health.
        if (type == 0) {
            EXPECT_GT(after["宝石"].get<int>(), before["宝石"].get<int>());
            EXPECT_THAT(all, HasSubstr("获得史莱姆宝石*"));
        } else if (type <= 3 && kind == 2) {
            EXPECT_THAT(all, HasSubstr("获得史莱姆精华*"));
        } else if (type <= 3 && kind == 1) {
            EXPECT_THAT(all, HasSubstr("食物"));
        } else if (type <= 3 && kind == 3) {
            EXPECT_THAT(all, HasSubstr("点血量恢复"));
        } else if (type <= 3 && kind == 4) {
            EXPECT_THAT(all, HasSubstr("点蓝量恢复"));
        }
        if (type >= 4) {
            // An enemy card opens the battle over the page; the rewarded video sends the enemy away.
            EXPECT_THAT(面板(*g), Contains("UI/战斗/战斗"));
            g->必须("frames 30");
            g->必须("click UI/战斗/战斗 3");
            g->必须("frames 10");
            EXPECT_THAT(面板(*g), ::testing::Not(Contains("UI/战斗/战斗")));
            // `after` was read while the battle was still open, so the ally that joins at its end
            // is the one member it lacks.
            EXPECT_EQ(玩家(*g)["队伍"].size(), after["队伍"].size() + 1) << "one of the enemies joined";
        }
        // Enemies count as -1 and gems as 0, whatever their 奖励类型; the other cards count as their
        // own kind. Type 5 gives -1, and type 1 with kind 4 gives 4.
        kinds.insert(type >= 4 ? -1 : type == 0 ? 0 : kind);
        // Turning the same card again does nothing.
        g->必须("click-item UI/主页/主页 翻牌列表 " + std::to_string(i));
        g->必须("frames 1");
        // Compared with the state right after the first turn, so for an enemy card this also shows
        // that the battle itself took no day.
        EXPECT_EQ(玩家(*g)["游戏时间"], after["游戏时间"]);
    }
    // 启动 passes the same seed on every run, so the spread of kinds does not change from one run to
    // the next.
    EXPECT_GE(kinds.size(), 3u) << "ten cards show several kinds";
}

// Confirms a migration in its dialog, checks the day and the terrain it raised, then starts a
// second game on the same directories to see that the day was saved.
TEST_F(探索Test, MigrationRaisesATerrainAndIsSaved) {
    auto g = 启动();
    进入存档(*g);
    const json before = 玩家(*g);
    g->必须("click-item UI/主页/主页 位置列表 2");
    g->必须("frames 2");
    EXPECT_THAT(面板(*g), Contains("UI/迁徙/迁徙"));
    // Taken before the confirming tap, since the dialog that shows the name is gone afterwards.
    const std::string name = g->必须("text UI/迁徙/迁徙 地形名称")["text"];
    g->必须("click UI/迁徙/迁徙 1");
    g->必须("frames 3");
    EXPECT_THAT(面板(*g), ::testing::Not(Contains("UI/迁徙/迁徙")));
    const json after = 玩家(*g);
    EXPECT_EQ(after["游戏时间"], before["游戏时间"].get<int>() + 1);
    // The dialog shows only a terrain's name, not its key, so the matching record is found by
    // going through the dictionary.
    for (const auto& [key, t] : after["地形字典"].items()) {
        if (t["名称"] != name) continue;
        // The tolerance absorbs floating-point rounding and is a thousandth of the step, so a
        // migration that raised nothing still fails.
        EXPECT_NEAR(t["探索度"].get<double>(), before["地形字典"][key]["探索度"].get<double>() + 0.01, 1e-5);
    }
    // The first game has to end before another one opens the same data directory.
    g->退出();
    auto again = 启动();
    进入存档(*again);
    EXPECT_EQ(玩家(*again)["游戏时间"], after["游戏时间"]) << "the migration reached the file";
}

TEST_F(探索Test, ADialogWhosePageClosedUnderneathChangesNothing) {
    auto g = 启动();
    进入存档(*g);
    const json before = 玩家(*g);
    // Two quick taps: the second closes the page before the dialog the first asked for appears,
    // and the dialog is called off with it.
    g->必须("click-item UI/主页/主页 位置列表 1");
    // No frames pass between the two taps, so the page is told to close before the dialog could be
    // built.
    g->必须("click UI/主页/主页 6");
    g->必须("frames 2");
    // The dialog must not exist, so its confirm button has to be refused.
    EXPECT_FALSE(g->命令("click UI/迁徙/迁徙 1")["ok"]);
    g->必须("frames 2");
    EXPECT_EQ(g->必须("state")["存档数据"]["存档数组"][0]["游戏时间"], before["游戏时间"]) << "no migration without its page";
    // ElementsAre allows no other panel and fixes the order, so neither the main page nor a late
    // dialog can be left over.
    EXPECT_THAT(面板(*g), ::testing::ElementsAre("UI/首页/首页", "UI/提示/提示"));
}

// The same button on row 1 does two things in turn: on the locked row it plays a video that adds
// the slot, and on the added slot it opens it.
TEST_F(探索Test, ASlotIsAddedByVideoAndASlotIsDeleted) {
    auto g = 启动();
    打开存档列表(*g);
    g->必须("click-item UI/存档/选择存档 存档列表 1 载入按钮");
    // The test settings let a video end at once; these frames cover its loading, its end and the
    // payout.
    g->必须("frames 6");
    EXPECT_EQ(g->必须("state")["存档数据"]["存档数量"], 2);
    // Another locked row follows the new slot, so a further one can be earned.
    EXPECT_THAT(g->必须("dump UI/存档/选择存档")["tree"].dump(), HasSubstr("广告解锁"));
    // Open slot 1 once so it can be deleted, then come back.
    g->必须("click-item UI/存档/选择存档 存档列表 1 载入按钮");
    g->必须("frames 4");
    // Button 6 leads from the main page back to the title page, from where the list is opened
    // again.
    g->必须("click UI/主页/主页 6");
    g->必须("frames 2");
    g->必须("click UI/首页/首页 0");
    g->必须("frames 4");
    g->必须("click-item UI/存档/选择存档 存档列表 1 删除按钮");
    g->必须("frames 2");
    // Button 1 of the dialog confirms; the tap on 删除按钮 alone only asks.
    g->必须("click UI/存档/删除存档 1");
    g->必须("frames 2");
    const json data = g->必须("state")["存档数据"];
    // Deleting resets the slot in place: the count stays at 2, so the slot paid for with a video
    // is kept.
    EXPECT_EQ(data["存档数量"], 2);
    EXPECT_FALSE(data["存档数组"][1]["解锁"]) << "the slot is new again";
}

// Two slots tapped in one frame, as two fingers can: the first opens, and
// the other is neither opened nor marked as played.
TEST_F(探索Test, TwoSlotsTappedInOneFrameOpenTheFirst) {
    auto g = 启动();
    打开存档列表(*g);
    // Slot 1 must be unlocked first, or the second of the two taps below would ask for a video
    // instead of opening a slot.
    g->必须("click-item UI/存档/选择存档 存档列表 1 载入按钮");
    g->必须("frames 6");
    g->必须("click-item UI/存档/选择存档 存档列表 0 载入按钮");
    // Sent with no frames after the tap on slot 0, so both taps fall before the next frame.
    g->必须("click-item UI/存档/选择存档 存档列表 1 载入按钮");
    g->必须("frames 6");
    EXPECT_THAT(面板(*g), Contains("UI/主页/主页"));
    const json data = g->必须("state")["存档数据"];
    EXPECT_EQ(data["当前存档索引"], 0);
    // Opening a slot sets 解锁, so false shows that the second tap never reached slot 1.
    EXPECT_FALSE(data["存档数组"][1]["解锁"]);
}

TEST_F(探索Test, GiftCodesAreOneTimeOrDailyAcrossADateChange) {
    // The clock is given outright, as the daily code depends on the date the game sees.
    auto g = 启动("2026-12-22 10:00:00");
    进入存档(*g);
    g->必须("click UI/主页/主页 5");
    g->必须("frames 2");
    g->必须("toasts");
    // Each valid code is entered twice, the first use paying and the second refused, and an
    // unknown code comes last. The toasts below must come in this order.
    for (const char* code : {"wpxk803", "wpxk803", "wpxk681", "wpxk681", "nothing"}) {
        g->必须(std::string("type UI/礼品/礼品 输入框 ") + code);
        g->必须("click UI/礼品/礼品 1");
    }
    g->必须("frames 2");
    const std::vector<std::string> toasts = g->必须("toasts")["toasts"];
    EXPECT_THAT(toasts, ::testing::ElementsAre("礼包领取成功,宝石+50", "该礼包只能领取一次", "宝石+10",
                                               "今天已经领取过了每日礼包了", "当前输入的礼包码不存在"));
    // The colony starts with no gems: 50 from the one-time code and 10 from the daily one make 60,
    // and the repeats add nothing.
    EXPECT_EQ(玩家(*g)["宝石"], 60);
    g->退出();
    // Only 23 hours after the first visit, so the daily code must go by the calendar date and not
    // by a full day having passed.
    auto tomorrow = 启动("2026-12-23 09:00:00");
    进入存档(*tomorrow);
    tomorrow->必须("click UI/主页/主页 5");
    tomorrow->必须("frames 2");
    tomorrow->必须("type UI/礼品/礼品 输入框 wpxk681");
    tomorrow->必须("click UI/礼品/礼品 1");
    tomorrow->必须("type UI/礼品/礼品 输入框 wpxk803");
    tomorrow->必须("click UI/礼品/礼品 1");
    // 60 and another 10 make 70; a one-time code that paid again would give 120.
    EXPECT_EQ(玩家(*tomorrow)["宝石"], 70) << "the daily code works again; the one-time code does not";
}

TEST_F(探索Test, FiveRewardedVideosADay) {
    auto g = 启动();
    进入存档(*g);
    g->必须("click UI/主页/主页 4");
    g->必须("frames 2");
    // The payout is measured against what the colony has now, so the test does not depend on its
    // starting essence.
    const int essence = 玩家(*g)["精华"];
    for (int i = 0; i < 5; ++i) {
        g->必须("click UI/广告/广告 1");
        // Each video needs time to finish before the next tap, because a tap while one is loading
        // starts no other.
        g->必须("frames 6");
    }
    // Five videos at 10000 each.
    EXPECT_EQ(玩家(*g)["精华"], essence + 50000);
    EXPECT_EQ(g->必须("text UI/广告/广告 精华次数")["text"], "看广告(0/5)");
    EXPECT_FALSE(g->命令("click UI/广告/广告 1")["ok"]) << "the button is off for today";
    // The gem videos keep a count of their own, which five essence videos leave untouched.
    EXPECT_EQ(g->必须("text UI/广告/广告 宝石次数")["text"], "看广告(5/5)");
}

// Asks for a gem video, closes the panel one frame later and opens it again, so the panel that
// asked is no longer the one on screen when the reward has come.
TEST_F(探索Test, AVideoThatPaysOutAfterItsPanelWasReopenedStillPays) {
    auto g = 启动();
    进入存档(*g);
    const int gems = 玩家(*g)["宝石"];
    g->必须("click UI/主页/主页 4");
    g->必须("frames 2");
    g->必须("click UI/广告/广告 2");
    g->必须("frames 1");
    // Button 0 closes the panel; the tap on the main page below opens a new one.
    g->必须("click UI/广告/广告 0");
    g->必须("frames 1");
    g->必须("click UI/主页/主页 4");
    g->必须("frames 3");
    EXPECT_EQ(玩家(*g)["宝石"], gems + 10) << "the reward reaches the panel that is there now";
}

// A quick second tap can close the screen that asked for a video before the
// video covers it; what the video earns is paid all the same.
TEST_F(探索Test, AVideoEarnedAfterItsScreenClosedStillPays) {
    {
        // The inner block ends this game through its destructor, so the save is complete before
        // the second game reads it.
        auto g = 启动();
        打开存档列表(*g);
        g->必须("click-item UI/存档/选择存档 存档列表 1 载入按钮");
        // The first tap asks for the video that unlocks slot 1, and this one opens slot 0 in the
        // same frame, which takes the list away.
        g->必须("click-item UI/存档/选择存档 存档列表 0 载入按钮");
        g->必须("frames 8");
        EXPECT_EQ(g->必须("state")["存档数据"]["存档数量"], 2) << "the slot unlocked with the list gone";
        const int essence = 玩家(*g)["精华"];
        g->必须("click UI/主页/主页 4");
        g->必须("frames 2");
        g->必须("click UI/广告/广告 1");
        // Closes the panel before a single frame has passed since the video was asked for.
        g->必须("click UI/广告/广告 0");
        g->必须("frames 8");
        EXPECT_EQ(玩家(*g)["精华"], essence + 10000) << "the essence paid with the ads closed";
    }
    auto again = 启动();
    EXPECT_EQ(again->必须("state")["存档数据"]["存档数量"], 2) << "and saved";
}

TEST_F(探索Test, SettingsAreStoredAndShownAfterARestart) {
    auto g = 启动();
    g->必须("click UI/首页/首页 1");
    g->必须("frames 3");
    EXPECT_EQ(g->必须("text UI/首页/帮助 0")["text"], "音乐：开");
    g->必须("click UI/首页/帮助 0");
    // Read without letting a frame pass, so the tap itself has to change the label.
    EXPECT_EQ(g->必须("text UI/首页/帮助 0")["text"], "音乐：关");
    // The neighbouring switch must not move along with the first.
    EXPECT_EQ(g->必须("text UI/首页/帮助 1")["text"], "音效：开");
    g->退出();
    // The config directory is the same one, and the new process knows the setting only from there.
    auto again = 启动();
    again->必须("click UI/首页/首页 1");
    again->必须("frames 3");
    EXPECT_EQ(again->必须("text UI/首页/帮助 0")["text"], "音乐：关");
}

TEST_F(探索Test, ARestartFindsTheColonyAsSaved) {
    auto g = 启动();
    进入存档(*g);
    g->必须("click-item UI/主页/主页 翻牌列表 0");
    g->必须("frames 2");
    g->必须("click UI/主页/主页 6");
    g->必须("frames 2");
    // Read after the main page was left; the slot stays the one in use, so 玩家 still finds it.
    const json saved = 玩家(*g);
    EXPECT_THAT(面板(*g), ::testing::Not(Contains("UI/主页/主页")));
    g->退出();
    auto again = 启动();
    // Right after start-up no slot is in use, so slot 0 is read from the array; 玩家 would give null
    // here.
    const json data = again->必须("state")["存档数据"];
    EXPECT_EQ(data["存档数组"][0]["游戏时间"], saved["游戏时间"]);
    EXPECT_EQ(data["存档数组"][0]["精华"], saved["精华"]);
    EXPECT_EQ(data["存档数组"][0]["队伍"].size(), saved["队伍"].size());
    EXPECT_EQ(data["存档数组"][0]["卡牌数组"][0]["翻开"], true);
}

TEST_F(探索Test, ABrokenSaveStopsStartUpWithItsMessageAndIsLeftAlone) {
    std::filesystem::create_directories(数据 / "vopra");
    std::ofstream(数据 / "vopra" / "存档.txt") << "not a save";
    // Built directly instead of through 启动, whose opening frames must succeed and would fail the
    // test here.
    游戏进程 g(数据, 配置, 7);
    // Has to come before the exit is noticed, because 检查结局 otherwise reports a non-zero code as a
    // failure.
    g.预期非零退出();
    const json answer = g.命令("panels");
    // The default is true, so an answer without the field fails as well.
    EXPECT_FALSE(answer.value("ok", true));
    EXPECT_THAT(answer.dump(), HasSubstr("无法读取存档"));
    EXPECT_NE(g.退出(), 0);
    std::ifstream in(数据 / "vopra" / "存档.txt");
    // The file must hold exactly what was put there: start-up neither repairs nor replaces a save
    // it cannot read.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not a save");
}

}  // namespace
}  // namespace gelhold

namespace gelhold {
namespace {

// Runs a command line of the real binary, after `before` (an environment, a
// time limit), and returns its exit code and output.
std::pair<int, std::string> 运行(const std::string& arguments, const std::string& before = "") {
    std::string output;
    // Standard error is merged into the output, so a message is found whichever stream it was
    // written to.
    FILE* pipe = popen((before + std::string(GELHOLD_BINARY) + " " + arguments + " 2>&1").c_str(), "r");
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
    // pclose waits for the command and returns a wait status, from which WEXITSTATUS takes the
    // code.
    const int status = pclose(pipe);
    return {WEXITSTATUS(status), output};
}

// The game's directories on a command line: its saves in data, the rest in config.
std::string 目录参数(const std::filesystem::path& data, const std::filesystem::path& config) {
    // Begins with a space so that it can be appended as it is; the quotes keep a path with spaces
    // in one argument.
    return " --data-dir '" + data.string() + "' --config-dir '" + config.string() + "' --cache-dir '" +
           (config / "cache").string() + "'";
}

TEST(存档导出, PrintsTheGraphOfASaveAndRefusesADamagedOne) {
    const auto dir = 临时目录("save-dump");
    {
        // The game ends with this block, and only then is its save read.
        游戏进程 g(dir, dir, 3);
        g.必须("frames 3");
        游戏测试::进入存档(g);
    }
    const auto save = dir / "vopra" / "存档.txt";
    const auto [code, text] = 运行("save-dump '" + save.string() + "'");
    ASSERT_EQ(code, 0) << text;
    // Standard error is part of the text too, so any stray line beside the graph would break the
    // parse.
    const json graph = json::parse(text);
    EXPECT_EQ(graph["class"], "存档数据");
    EXPECT_THAT(text, HasSubstr("\"ref\"")) << "shared objects show as references";
    // Half a file makes the decoder run out of data midway, a different refusal from the two
    // further down.
    std::filesystem::resize_file(save, std::filesystem::file_size(save) / 2);
    const auto [bad, message] = 运行("save-dump '" + save.string() + "'");
    EXPECT_NE(bad, 0);
    EXPECT_THAT(message, HasSubstr("字节"));
    // Refused with a message, as the game refuses them: a directory, and a
    // file over the limit, before a byte of it is read (this one is sparse).
    std::filesystem::resize_file(save, std::uintmax_t{1} << 30);
    for (const std::filesystem::path& refused : {save.parent_path(), save}) {
        const auto [code, text] = 运行("save-dump '" + refused.string() + "'");
        EXPECT_EQ(code, 1) << text;
        EXPECT_THAT(text, HasSubstr("无法读取存档 " + refused.string() + "：")) << text;
    }
    std::filesystem::remove_all(dir);
}

// Without a display, SDL would draw the window nowhere and the game would
// run unseen until killed.
TEST(命令行, AWindowWithoutADisplayStopsWithAMessage) {
    const auto dir = 临时目录("no-display");
    // Were the game to run on unseen, timeout would stop it after 60 seconds with a code other
    // than 1, so the test fails instead of hanging.
    const auto [code, text] = 运行("--quit-after-first-frame" + 目录参数(dir, dir),
                                   "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy timeout 60 ");
    EXPECT_EQ(code, 1) << text;
    EXPECT_THAT(text, HasSubstr("没有可用的显示器"));
    EXPECT_THAT(text, HasSubstr("--headless"));
    std::filesystem::remove_all(dir);
}

// A seed is a whole number of 64 bits as written: one that wrapped or was
// clamped would quietly play another game.
TEST(命令行, ASeedOutsideSixtyFourBitsIsRefused) {
    const auto dir = 临时目录("seed");
    const std::string dirs = " --headless --quit-after-first-frame" + 目录参数(dir, dir);
    // The second value is 2 to the 64th, the first one too large; the quoted pair reaches the game
    // as an empty argument.
    for (const char* seed : {"-1", "18446744073709551616", "99999999999999999999999", "7x", "''"}) {
        const auto [code, text] = 运行("--seed " + std::string(seed) + dirs);
        EXPECT_NE(code, 0) << seed;
        EXPECT_THAT(text, HasSubstr("种子应为 0 到 18446744073709551615 之间的整数")) << seed;
    }
    // The largest 64-bit value has to be accepted, which pins the limit from the other side.
    EXPECT_EQ(运行("--seed 18446744073709551615" + dirs).first, 0);
    std::filesystem::remove_all(dir);
}

TEST(命令行, ADataDirectoryThatCannotBeMadeStopsWithAMessage) {
    const auto dir = 临时目录("data-file");
    // A plain file stands where the data directory should be, so no directory can be made below
    // it, whatever rights the test runs with.
    std::ofstream(dir / "file") << "not a directory";
    const auto [code, text] = 运行("--headless --quit-after-first-frame" + 目录参数(dir / "file", dir));
    EXPECT_EQ(code, 1);
    EXPECT_THAT(text, HasSubstr("无法创建存档目录 " + (dir / "file" / "vopra").string() + "：")) << text;
    std::filesystem::remove_all(dir);
}

TEST(命令行, AnswersHelpAndVersion) {
    // Matched only up to the first dot, so a later number within 0 does not break the test.
    EXPECT_THAT(运行("--version").second, HasSubstr("gelhold 0."));
    const auto [code, help] = 运行("--help");
    EXPECT_EQ(code, 0);
    EXPECT_THAT(help, HasSubstr("--headless"));
}

}  // namespace
}  // namespace gelhold
