// The headless driver itself: it taps like a player and survives any line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "model/史莱姆.h"
#include "model/天赋.h"
#include "model/存档.h"
#include "model/存档数据.h"
#include "model/玩家.h"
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

// A row below the end of a list's view is out of reach until the wheel
// brings it in, as for a player with a mouse.
TEST_F(驱动Test, ScrollBringsARowBelowTheViewWithinReach) {
    auto g = 主页();
    // The team list under the gacha, opened in the same frame.
    g->必须("click UI/主页/主页 0");
    g->必须("click UI/主页/主页 1");
    // Its rows are in place once both have loaded.
    g->必须("frames 4");
    const std::size_t rows = 找(g->必须("dump UI/抽卡/抽卡")["tree"], "抽卡列表")["children"].size();
    ASSERT_GT(rows, 3u) << "the gacha offers more rows than it shows";
    const std::string lastRow = "click-item UI/抽卡/抽卡 抽卡列表 " + std::to_string(rows - 1) + " btn/4";
    EXPECT_FALSE(g->命令(lastRow)["ok"]) << "below the view";
    g->必须("scroll UI/抽卡/抽卡 列表框 -20");
    g->必须("frames 1");
    g->必须(lastRow);
    EXPECT_THAT(g->命令("scroll UI/队伍/队伍 列表框 -1").dump(), HasSubstr("被 UI/抽卡/抽卡/"));
    for (const char* refused : {"scroll UI/抽卡/抽卡 没有这个 -1", "scroll UI/抽卡/抽卡 列表框 很多"})
        EXPECT_FALSE(g->命令(refused)["ok"]) << refused;
    EXPECT_EQ(g->退出(), 0);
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

// A shared row stands once in its table and is named by its key; a row that a
// save of another version of the table kept stands beside the shipped row of
// the same key, under a key of its own.
TEST_F(驱动Test, StateNamesSharedRowsByKeyAndKeepsARowOfAnotherTableVersionApart) {
    const auto file = 数据 / "vopra" / "存档.txt";
    改写存档([&](gelhold::玩家& p) {
        // The first slime once more, its talents' rows read apart from the
        // others' and changed, as a save of another talent table holds them.
        std::ifstream in(file, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        const std::shared_ptr<史莱姆> other = 存档::解码(bytes)->存档数组.at(0)->队伍.at(0);
        // Rows decoded from a save are the reader's own objects, not the tables'.
        for (const 天赋& t : other->天赋索引列表) const_cast<天赋生成规则&>(t.规则()).寿命2 = 9999;
        p.队伍.push_back(other);
    });
    auto g = 启动();
    const json state = 状态(*g);
    const json& slot = state["存档数据"]["存档数组"][0];
    const json& team = slot["队伍"];
    ASSERT_EQ(team.size(), 11u);
    for (std::size_t i = 0; i < 10; ++i) {
        const json& shipped = team[0]["天赋索引列表"][i];
        const json& kept = team[10]["天赋索引列表"][i];
        const std::string index = std::to_string(shipped["索引"].get<int>());
        EXPECT_EQ(shipped["t"], index) << "the row met first keeps the plain key";
        EXPECT_EQ(kept["t"], index + "#2");
        json row = 表行(state, "天赋表", kept["t"]);
        EXPECT_EQ(row["寿命2"], 9999);
        row["寿命2"] = 表行(state, "天赋表", shipped["t"])["寿命2"];
        EXPECT_EQ(row, 表行(state, "天赋表", shipped["t"])) << "and is the same row otherwise";
    }
    for (const auto& [key, row] : state["天赋表"].items()) {
        const std::string index = std::to_string(row["索引"].get<int>());
        EXPECT_TRUE(key == index || key.starts_with(index + "#")) << key;
    }
    for (const json& s : team) {
        EXPECT_EQ(表行(state, "技能表", s["形态技能"])["类别"], 0);
        EXPECT_EQ(表行(state, "技能表", s["天赋技能"])["类别"], 1);
    }

    // Terrains are the slot's own: named by their key in its 地形字典.
    const json& terrains = slot["地形字典"];
    std::vector<json> named{slot["所在地形"], slot["交界地形"]};
    for (const json& card : slot["卡牌数组"]) {
        named.push_back(card["d"]);
        EXPECT_TRUE(表行(state, "卡牌类型表", card["类型"])["名称"].is_string());
        EXPECT_TRUE(表行(state, "卡牌难度表", card["难度"])["名称"].is_string());
    }
    for (const json& key : named) EXPECT_TRUE(terrains.contains(key.get<std::string>())) << key;
    double deepest = 0;
    for (const auto& [key, terrain] : terrains.items()) deepest = std::max(deepest, terrain["探索度"].get<double>());
    EXPECT_EQ(terrains[slot["所在地形"].get<std::string>()]["探索度"], deepest) << "the colony lives in the terrain explored furthest";
    EXPECT_EQ(g->退出(), 0);
}

}  // namespace
}  // namespace gelhold
