// The headless driver itself: it taps like a player and survives any line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "游戏测试.h"

namespace gelhold {
namespace {

using ::testing::HasSubstr;
using json = nlohmann::json;

class 驱动Test : public 游戏测试 {
protected:
    // A game on slot 0's main page.
    std::unique_ptr<游戏进程> 主页() {
        auto g = 启动();
        进入存档(*g);
        return g;
    }

    // The gift dialog open over the main page.
    std::unique_ptr<游戏进程> 礼品() {
        auto g = 主页();
        g->必须("click UI/主页/主页 5");
        g->必须("frames 2");
        return g;
    }

    static std::string 输入框文字(游戏进程& g) { return 找(g.必须("dump UI/礼品/礼品")["tree"], "输入框").value("text", "?"); }

    static json 找(const json& node, const std::string& name) {
        if (node["name"] == name) return node;
        for (const auto& child : node.value("children", json::array()))
            if (json found = 找(child, name); !found.is_null()) return found;
        return nullptr;
    }

};

TEST_F(驱动Test, ATapOnAPanelInTheFrameItAppearsIsRefusedAndChangesNothing) {
    auto g = 主页();
    g->必须("click UI/主页/主页 5");
    g->必须("frames 1");
    const json answer = g->命令("click UI/礼品/礼品 0");
    EXPECT_FALSE(answer.value("ok", true));
    EXPECT_THAT(answer.dump(), HasSubstr("还没有开始"));
    g->必须("frames 1");
    g->必须("click UI/礼品/礼品 0");
    g->必须("frames 1");
    EXPECT_THAT(面板(*g), ::testing::Not(::testing::Contains("UI/礼品/礼品"))) << "once started, the same tap closes it";
}

TEST_F(驱动Test, AControlUnderAnotherPanelIsRefusedAndTheAnswerNamesTheCover) {
    struct Case {
        const char* what;
        std::vector<std::string> setup;
        std::string command;
        std::string cover;
        // An answer the refused command must leave as it was.
        std::string probe;
    };
    const std::vector<Case> cases{
        {"a title page button under the main page", {}, "click UI/首页/首页 1", "UI/主页/主页/", "panels"},
        {"a card under the migration dialog's mask", {"click-item UI/主页/主页 位置列表 1", "frames 2"},
         "click-item UI/主页/主页 翻牌列表 0", "UI/迁徙/迁徙/", "state"},
        // Two taps in one frame open both dialogs; the second lies over the first.
        {"the gift field under the ads dialog", {"click UI/主页/主页 5", "click UI/主页/主页 4", "frames 2"},
         "type UI/礼品/礼品 输入框 111", "UI/广告/广告/", "dump UI/礼品/礼品"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto g = 主页();
        for (const std::string& line : c.setup) g->必须(line);
        const json before = g->必须(c.probe);
        const json answer = g->命令(c.command);
        EXPECT_FALSE(answer["ok"]);
        const std::string error = answer.value("error", "");
        EXPECT_THAT(error, HasSubstr("被 " + c.cover));
        EXPECT_THAT(error, HasSubstr("挡住"));
        g->必须("frames 2");
        EXPECT_EQ(g->必须(c.probe), before) << "the refused tap changed nothing";
        EXPECT_EQ(g->退出(), 0);
    }
}

TEST_F(驱动Test, ALineThatIsNotUtf8IsRefusedAndTheNextCommandStillAnswers) {
    auto g = 礼品();
    for (const std::string line : {
             "type UI/礼品/礼品 输入框 \xe7\xa4",        // a character cut short
             "type UI/礼品/礼品 输入框 wpxk\xff",        // a byte no UTF-8 text holds
             "click UI/礼品/礼品 \xc0\xb1",              // an overlong "1"
             "nonsense\xed\xa0\x80",                     // a surrogate
             "\x80",                                     // a lone continuation byte
         }) {
        const json answer = g->命令(line);
        EXPECT_FALSE(answer["ok"]) << line;
        EXPECT_THAT(answer.value("error", ""), HasSubstr("UTF-8")) << line;
        g->必须("panels");
    }
    EXPECT_EQ(输入框文字(*g), "") << "no refused text reached the field";
    EXPECT_EQ(g->退出(), 0);
}

TEST_F(驱动Test, TypeKeepsTheTextAfterTheOneSpaceThatEndsTheName) {
    auto g = 礼品();
    const std::vector<std::pair<std::string, std::string>> cases{
        {"type UI/礼品/礼品 输入框 wpxk803", "wpxk803"},
        {"type UI/礼品/礼品 输入框   两个  空格 ", "  两个  空格 "},
        {"type UI/礼品/礼品 输入框\t制表符", "制表符"},
        {"type UI/礼品/礼品 输入框", ""},
    };
    for (const auto& [line, text] : cases) {
        g->必须(line);
        EXPECT_EQ(输入框文字(*g), text) << line;
    }
    EXPECT_FALSE(g->命令("type UI/礼品/礼品")["ok"]);
    EXPECT_EQ(g->退出(), 0);
}

TEST_F(驱动Test, TileNeedsAnOpenBattle) {
    auto g = 主页();
    const std::vector<std::pair<std::string, std::string>> cases{
        {"tile 0 0", "没有打开的战斗"},
        {"tile 3 -1", "没有打开的战斗"},
        {"tile a 0", "横坐标 应为整数"},
        {"tile 0", "需要 2 个参数"},
    };
    for (const auto& [line, error] : cases) {
        const json answer = g->命令(line);
        EXPECT_FALSE(answer["ok"]) << line;
        EXPECT_THAT(answer.value("error", ""), HasSubstr(error)) << line;
    }
    EXPECT_EQ(g->退出(), 0);
}

TEST_F(驱动Test, TileTapsATileOfTheOpenBoardAndRefusesOneThatIsNotThereOrCovered) {
    写入测试设置(配置, 5);  // a video that stays on screen
    auto g = 主页();
    // The second card of this seed's first row is an enemy card.
    g->必须("click UI/主页/主页 卡牌 1");
    g->必须("wait 1");
    for (const char* line : {"tile 0 0", "tile 9 9", "tile 4 7"}) EXPECT_TRUE(g->命令(line)["ok"]) << line;
    const std::vector<std::pair<std::string, std::string>> refused{
        {"tile 10 0", "“10,0”"},
        {"tile 0 -1", "“0,-1”"},
    };
    for (const auto& [line, error] : refused) {
        const json answer = g->命令(line);
        EXPECT_FALSE(answer["ok"]) << line;
        EXPECT_THAT(answer.value("error", ""), HasSubstr(error)) << line;
    }
    // While placing, a tap chooses the tile: row 9 is the top row, column 9 the right.
    g->必须("click UI/战斗/战斗 2");
    g->必须("frames 1");
    const json rows = g->必须("state")["战斗"]["物体"];
    for (int y = 9; y >= 0; --y)
        if (rows[9][y] == -1) {
            g->必须("tile 9 " + std::to_string(y));
            EXPECT_EQ(g->必须("state")["战斗"]["落子地块"], (json{9, y}));
            break;
        }
    g->必须("click UI/战斗/战斗 3");
    g->必须("frames 3");
    const json answer = g->命令("tile 4 4");
    EXPECT_FALSE(answer["ok"]) << "the video covers the board";
    EXPECT_THAT(answer.value("error", ""), HasSubstr("被 UI/广告/视频"));
    EXPECT_EQ(g->退出(), 0);
}

}  // namespace
}  // namespace gelhold
