// The colony screens played through from the main page: a slime drawn,
// levelled, differentiated and fed, a neighbour decomposed, and the colony
// found again after a restart; which steps write the save at once and which
// wait for the next save point.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "model/史莱姆.h"
#include "model/存档.h"
#include "model/存档数据.h"
#include "model/技能.h"
#include "model/玩家.h"
#include "游戏测试.h"

namespace gelhold {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;
using json = nlohmann::json;

// What the growth screens change: the colony's size and essence, and the one
// slime they work on.
struct 族群 {
    std::size_t 数量 = 0;
    int 精华 = 0;
    int 等级 = 0;
    int 经验 = 0;
    int 寿命上限 = 0;
    int 形态 = 0;
    bool operator==(const 族群&) const = default;
};

std::ostream& operator<<(std::ostream& out, const 族群& c) {
    return out << "{" << c.数量 << " slimes, essence " << c.精华 << "; level " << c.等级 << ", experience " << c.经验
               << ", lifespan cap " << c.寿命上限 << ", form " << c.形态 << "}";
}

// As the game holds it, from slot p of the driver's state.
族群 族群于(const json& state, const json& p, std::size_t i) {
    const json& s = p["队伍"].at(i);
    const int form = 游戏测试::表行(state, "技能表", s["形态技能"])["索引"];
    return {p["队伍"].size(), p["精华"], s["等级"], s["_经验"], s["寿命上限"], form};
}

// Each of a slime's talents was rolled from the row it names: the row's index
// and name, a lifespan and growths within the row's ranges.
void 出自所名之行(const json& state, const json& slime) {
    for (const json& talent : slime["天赋索引列表"]) {
        const json& row = 游戏测试::表行(state, "天赋表", talent["t"]);
        EXPECT_EQ(talent["索引"], row["索引"]);
        EXPECT_EQ(talent["名称"], row["名称"]);
        EXPECT_GE(talent["寿命"], row["寿命1"]);
        EXPECT_LE(talent["寿命"], row["寿命2"]);
        for (const json& growth : row["天赋成长列表"]) {
            const json& value = talent["属性成长"].at(growth["成长名称"].get<std::string>());
            EXPECT_GE(value, growth["成长最小值"]) << growth["成长名称"];
            EXPECT_LE(value, growth["成长最大值"]) << growth["成长名称"];
        }
    }
}

// As a save file holds it.
族群 族群于(const 玩家& p, std::size_t i) {
    const 史莱姆& s = *p.队伍.at(i);
    return {p.队伍.size(), p.精华, s.等级, s.经验(), s.寿命上限, s.形态技能->索引};
}

class 管理E2ETest : public 游戏测试 {
protected:
    static std::vector<std::string> 消息(游戏进程& g) { return g.必须("toasts")["toasts"]; }
    static std::string 文本(游戏进程& g, const std::string& panel, const std::string& name) {
        return g.必须("text " + panel + " " + name)["text"];
    }

    // Slot 0 as the save file is now, read while the game runs on.
    族群 存档中(std::size_t i) const {
        std::ifstream in(数据 / "vopra" / "存档.txt", std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        return 族群于(*存档::解码(bytes)->存档数组.at(0), i);
    }

    // From the main page to the detail page of the colony's first slime.
    static void 打开第一只(游戏进程& g) {
        g.必须("click UI/主页/主页 0");
        g.必须("frames 3");
        g.必须("click-item UI/队伍/队伍 史莱姆列表 0");
        g.必须("frames 2");
    }
};

constexpr const char* kMain = "UI/主页/主页";
constexpr const char* kTeam = "UI/队伍/队伍";
constexpr const char* kDetails = "UI/队伍/详情";
constexpr const char* kLevelUp = "UI/队伍/升级";

TEST_F(管理E2ETest, ADrawnSlimeLevelledDifferentiatedAndFedIsThereAfterARestart) {
    auto g = 启动();
    进入存档(*g);
    消息(*g);
    ASSERT_EQ(文本(*g, kMain, "精华"), "史莱姆精华：100") << "a new slot pays for one draw";
    ASSERT_EQ(文本(*g, kMain, "宝石"), "史莱姆宝石：0");

    g->必须("click UI/主页/主页 1");
    g->必须("frames 2");
    g->必须("click UI/抽卡/抽卡 1");
    g->必须("frames 1");
    const json drawnState = 状态(*g);
    const json drawn = 当前存档(drawnState);
    const json& newcomer = drawn["队伍"].at(10);
    EXPECT_THAT(消息(*g), ElementsAre("获得" + newcomer["颜色"].get<std::string>() + "史莱姆"));
    EXPECT_TRUE(newcomer["新获得"]);
    const int cap = newcomer["寿命上限"];
    const 族群 bought{11, 0, 1, 0, cap, 0};
    EXPECT_EQ(族群于(drawnState, drawn, 10), bought);
    出自所名之行(drawnState, newcomer);
    EXPECT_EQ(存档中(10), bought) << "a new slime is saved at once";
    // Broke now: the shortcut takes nothing and says nothing, an offer's own
    // buttons say why (the count and the essence below show nothing was taken).
    g->必须("click UI/抽卡/抽卡 1");
    g->必须("click-item UI/抽卡/抽卡 抽卡列表 0 btn/3");
    g->必须("click-item UI/抽卡/抽卡 抽卡列表 1 btn/3");
    EXPECT_THAT(消息(*g), ElementsAre("精华不足,抽卡失败", "宝石不足,抽卡失败"));
    g->必须("click UI/抽卡/抽卡 0");
    g->必须("frames 2");

    // Essence for what follows, as a player gets it.
    g->必须("click UI/主页/主页 5");
    g->必须("frames 2");
    g->必须("type UI/礼品/礼品 输入框 wpxk792");
    g->必须("click UI/礼品/礼品 1");
    g->必须("click UI/礼品/礼品 0");
    g->必须("frames 2");
    EXPECT_THAT(消息(*g), ElementsAre("礼包领取成功,史莱姆精华+5000"));

    // The list shows its first rows only; the detail page steps to the newcomer at the end.
    打开第一只(*g);
    EXPECT_EQ(文本(*g, kTeam, "数量"), "族群数量11只");
    for (int i = 0; i < 10; ++i) g->必须("click UI/队伍/详情 下");
    EXPECT_FALSE(g->命令("click UI/队伍/详情 下")["ok"]) << "the last slime has no next";
    EXPECT_EQ(文本(*g, kDetails, "史莱姆等级"), "等级：1");

    g->必须("click UI/队伍/详情 升");
    g->必须("frames 2");
    g->必须("type UI/队伍/升级 输入框 1000");
    // 2 + 8 + … + 200 = 770 experience buy ten levels; 230 go into level 11, which needs 242.
    EXPECT_EQ(文本(*g, kLevelUp, "消耗经验提示"), "提供1000经验　　等级+10级");
    EXPECT_EQ(文本(*g, kLevelUp, "剩余精华数量"), "剩余史莱姆精华：4000");
    g->必须("click UI/队伍/升级 1");
    g->必须("frames 2");
    EXPECT_THAT(面板(*g), Not(Contains(kLevelUp)));
    EXPECT_EQ(文本(*g, kDetails, "史莱姆等级"), "等级：11");
    EXPECT_EQ(文本(*g, kDetails, "经验文本"), "230/242");
    const 族群 levelled{11, 4000, 11, 230, cap, 0};
    EXPECT_EQ(存档中(10), levelled) << "a level-up is saved at once";

    g->必须("click UI/队伍/详情 分");
    g->必须("frames 2");
    EXPECT_EQ(文本(*g, "UI/队伍/分化", "战士_消耗精华"), "消耗史莱姆精华　　100/4000");
    EXPECT_EQ(文本(*g, "UI/队伍/分化", "母体_消耗精华"), "消耗史莱姆精华　　10000/4000");
    EXPECT_FALSE(g->命令("click UI/队伍/分化 2")["ok"]) << "a mother costs more than there is";
    g->必须("click UI/队伍/分化 1");
    g->必须("frames 2");
    EXPECT_FALSE(g->命令("click UI/队伍/详情 分")["ok"]) << "a slime takes one form for good";
    const json differentiatedState = 状态(*g);
    const json differentiated = 当前存档(differentiatedState);
    EXPECT_EQ(族群于(differentiatedState, differentiated, 10), (族群{11, 3900, 11, 230, cap * 10, 1}));
    EXPECT_EQ(文本(*g, kDetails, "形态技能名称"),
              表行(differentiatedState, "技能表", differentiated["队伍"][10]["形态技能"])["名称"]);
    EXPECT_EQ(存档中(10), levelled) << "a differentiation waits for the next save point";

    // The first slime of the colony is the partner offered first; it stood
    // before the fused slime, which moves up one.
    g->必须("click UI/队伍/详情 融");
    g->必须("frames 2");
    EXPECT_EQ(文本(*g, "UI/队伍/融合", "消耗经验提示"), "提供2经验");
    g->必须("click UI/队伍/融合 1");
    g->必须("frames 1");
    g->必须("click UI/队伍/融合 2");
    g->必须("frames 2");
    EXPECT_THAT(消息(*g), ElementsAre("经验+2")) << "its own talent kept";
    EXPECT_EQ(文本(*g, kDetails, "经验文本"), "232/242");
    EXPECT_FALSE(g->命令("click UI/队伍/详情 下")["ok"]) << "still the last slime";
    // The form stays with the slime's own talents.
    const 族群 fused{10, 3900, 11, 232, cap * 10, 1};
    EXPECT_EQ(存档中(9), fused) << "a fusion is saved at once, and the differentiation with it";

    g->必须("click UI/队伍/详情 上");
    EXPECT_EQ(文本(*g, kDetails, "史莱姆等级"), "等级：1");
    g->必须("click UI/队伍/详情 分2");
    g->必须("frames 2");
    EXPECT_THAT(消息(*g), ElementsAre("分解史莱姆后获得了51精华"));
    EXPECT_THAT(面板(*g), Not(Contains(kDetails)));
    EXPECT_EQ(文本(*g, kTeam, "数量"), "族群数量9只");
    EXPECT_EQ(存档中(9), fused) << "a decomposition waits for the next save point";
    g->必须("click UI/队伍/队伍 0");
    g->必须("frames 2");
    EXPECT_EQ(文本(*g, kMain, "精华"), "史莱姆精华：3951");
    // Closing the game on the main page is the save point the last two steps wait for.
    EXPECT_EQ(g->退出(), 0);

    // Its neighbour above gone, the slime moved up again.
    auto again = 启动();
    const json restarted = 状态(*again);
    EXPECT_EQ(族群于(restarted, restarted["存档数据"]["存档数组"][0], 8), (族群{9, 3951, 11, 232, cap * 10, 1}));
    进入存档(*again);
    打开第一只(*again);
    EXPECT_EQ(文本(*again, kTeam, "数量"), "族群数量9只");
    for (int i = 0; i < 8; ++i) again->必须("click UI/队伍/详情 下");
    EXPECT_EQ(文本(*again, kDetails, "史莱姆等级"), "等级：11");
    EXPECT_EQ(文本(*again, kDetails, "经验文本"), "232/242");
    EXPECT_FALSE(again->命令("click UI/队伍/详情 分")["ok"]) << "still a warrior";
    EXPECT_EQ(again->退出(), 0);
}

// A slime that takes over its partner's talent is made anew from its talents:
// the form it had is gone, and the detail page offers differentiation again.
TEST_F(管理E2ETest, KeepingThePartnersTalentUndoesTheFormAndIsSavedAtOnce) {
    auto g = 启动();
    进入存档(*g);
    打开第一只(*g);
    g->必须("click UI/队伍/详情 分");
    g->必须("frames 2");
    g->必须("click UI/队伍/分化 1");
    g->必须("frames 2");
    const json beforeState = 状态(*g);
    const json before = 当前存档(beforeState);
    const json& warrior = before["队伍"][0];
    ASSERT_EQ(表行(beforeState, "技能表", warrior["形态技能"])["索引"], 1);
    const json& partner = before["队伍"][1];
    消息(*g);

    g->必须("click UI/队伍/详情 融");
    g->必须("frames 2");
    g->必须("click UI/队伍/融合 1");
    g->必须("frames 1");
    g->必须("toggle UI/队伍/融合 天赋2 on");
    const std::string given = 文本(*g, "UI/队伍/融合", "天赋1名称");
    const std::string taken = 文本(*g, "UI/队伍/融合", "天赋2名称");
    g->必须("click UI/队伍/融合 2");
    g->必须("frames 2");
    EXPECT_THAT(消息(*g), ElementsAre("经验+2", "元素属性更新成功"));

    const json afterState = 状态(*g);
    const json after = 当前存档(afterState);
    const json& fused = after["队伍"][0];
    EXPECT_EQ(表行(afterState, "技能表", fused["形态技能"])["索引"], 0);
    EXPECT_LT(fused["寿命上限"], warrior["寿命上限"]) << "without the warrior's factor";
    std::vector<std::size_t> changed;
    for (std::size_t i = 0; i < 10; ++i)
        if (fused["天赋索引列表"][i] != warrior["天赋索引列表"][i]) changed.push_back(i);
    ASSERT_EQ(changed.size(), 1u) << "one talent replaced";
    const json& talent = fused["天赋索引列表"][changed[0]];
    EXPECT_EQ(warrior["天赋索引列表"][changed[0]]["名称"], given);
    EXPECT_EQ(talent["名称"], taken);
    EXPECT_THAT(partner["天赋索引列表"], Contains(talent)) << "the partner's own talent";
    出自所名之行(afterState, fused);
    EXPECT_EQ(存档中(0), 族群于(afterState, after, 0)) << "saved at once, in its base form";

    g->必须("click UI/队伍/详情 分");
    g->必须("frames 2");
    EXPECT_EQ(文本(*g, "UI/队伍/分化", "战士_消耗精华"), "消耗史莱姆精华　　100/0");
    EXPECT_FALSE(g->命令("click UI/队伍/分化 1")["ok"]) << "the first form took the essence";
    EXPECT_EQ(g->退出(), 0);
}

}  // namespace
}  // namespace gelhold
