// The colony screens' rules on the fixture tables: talents have fixed growths
// (生命成长 2, 蓝量成长 1, 攻击成长 0.5, 防御成长 0.25, 智力 1, and 1 in their
// own element's growth), talent i lives 10 + i days, offer 0 weighs talents 0
// and 2 at 0.5 each.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "manage/管理规则.h"
#include "model/史莱姆.h"
#include "model/天赋生成规则.h"
#include "model/玩家.h"
#include "model/资源.h"
#include "tests/model/规则测试.h"

namespace gelhold {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::Each;
using ::testing::AnyOf;

using 管理规则Test = 规则测试;

// Each call makes a new object, so two slimes with the same talent and level are still different
// to any lookup by pointer.
std::shared_ptr<史莱姆> slime(int talent, int level) { return std::make_shared<史莱姆>(talent, level); }

TEST_F(管理规则Test, SortsAreStableAndLeaveTheColonyAsItIs) {
    // Elements: 5 black, 0 green, 2 red, 13 white (awakened), 0 green.
    const 史莱姆列表 colony{slime(5, 3), slime(0, 7), slime(2, 3), slime(13, 7), slime(0, 3)};
    // The copy holds the same shared pointers in the same order. The comparison with it further
    // down therefore notices a reordered, added or dropped slime, but not a change inside a slime.
    const 史莱姆列表 before = colony;
    EXPECT_THAT(队伍按颜色(colony), ElementsAre(colony[1], colony[4], colony[2], colony[0], colony[3]))
        << "the colour table's order, equal colours in colony order";
    // Levels 7, 7, 3, 3, 3: highest first, with equal levels left in colony order. The talent sort
    // below puts index 13 first with 10 × 2 = 20 against 10 for the others. Among those, the level
    // 3 slime stays ahead of the level 7 one, so level breaks no ties there.
    EXPECT_THAT(队伍按等级(colony), ElementsAre(colony[1], colony[3], colony[0], colony[2], colony[4]));
    EXPECT_THAT(队伍按等级(队伍按等级(colony)), ElementsAreArray(队伍按等级(colony))) << "sorting twice changes nothing";
    // Weight totals: tier 1 (index 13) counts 2 a talent.
    EXPECT_THAT(队伍按天赋(colony), ElementsAre(colony[3], colony[0], colony[1], colony[2], colony[4]));
    EXPECT_EQ(colony, before);
    EXPECT_EQ(队伍位置(colony, colony[3].get()), 3);
    // The lookup goes by address. The temporary lives until the whole statement ends, so its
    // pointer is valid during the call, and not being in the colony gives -1.
    EXPECT_EQ(队伍位置(colony, slime(0, 1).get()), -1);
}

// The pay is level × level + 50, so level 10 gives 100 + 50 = 150.
TEST_F(管理规则Test, DecomposingPaysTheLevelSquaredAndFifty) {
    EXPECT_EQ(分解精华(*slime(0, 10)), 150);
    EXPECT_EQ(分解精华(*slime(0, 1)), 51);
    EXPECT_EQ(分解精华(*slime(0, 200)), 40050);
}

// Going from level n to n + 1 costs 2 × n × n. The cost to the cap sums this from the current
// level through 199, which leaves a single term at 199 and nothing at 200.
TEST_F(管理规则Test, LevelUpArithmetic) {
    EXPECT_EQ(升到满级所需经验(1), 史莱姆满级所需经验);
    EXPECT_EQ(升到满级所需经验(199), 2 * 199 * 199);
    EXPECT_EQ(升到满级所需经验(200), 0);
    struct Case {
        int level, experience, essence;
        int left, levels;
    } cases[] = {
        {1, 0, 10, 0, 2},            // 2 reach level 2, 8 more level 3
        {1, 0, 9, 7, 1},
        {1, 0, 1, 1, 0},             // buys no level: all of it stays as experience
        {10, 0, 641, 199, 2},        // 200 for level 11, 242 for level 12, 288 would be next
        {10, 100, 100, 0, 1},        // the slime's own experience counts
        {1, 0, 史莱姆满级所需经验 + 5, 5, 199},  // never past 200; the rest stays
        {200, 1234, 0, 1234, 0},
    };
    // The slime's own experience and the essence form one pool that is spent level by level. With
    // 641 at level 10, 200 and 242 are paid and 199 remain, short of the 288 for level 13.
    for (const Case& c : cases) {
        const 升级结果 r = 计算升级经验(c.level, c.experience, c.essence);
        EXPECT_EQ(r.剩余经验, c.left) << c.level << " +" << c.essence;
        EXPECT_EQ(r.升级数量, c.levels) << c.level << " +" << c.essence;
    }
}

// Offer 0 costs 100 essence a draw, while offers 1 and 3 cost one gem a draw. The currencies do
// not stand in for each other: 5000 essence cannot make up for the tenth gem.
TEST_F(管理规则Test, GachaPricesTakeOnlyWhatThePlayerHas) {
    struct Case {
        int offer, draws, essence, gems;
        bool pays;
        int essenceAfter, gemsAfter;
        const char* shortText;
    } cases[] = {
        {0, 1, 99, 50, false, 99, 50, "精华不足,抽卡失败"},
        {0, 1, 100, 0, true, 0, 0, "精华不足,抽卡失败"},
        {0, 10, 999, 50, false, 999, 50, "精华不足,抽卡失败"},
        {0, 10, 1000, 0, true, 0, 0, "精华不足,抽卡失败"},
        {1, 10, 5000, 9, false, 5000, 9, "宝石不足,抽卡失败"},
        {1, 1, 0, 9, true, 0, 8, "宝石不足,抽卡失败"},
        {3, 10, 0, 10, true, 0, 0, "宝石不足,抽卡失败"},
    };
    for (const Case& c : cases) {
        玩家 wj;
        wj.精华 = c.essence;
        wj.宝石 = c.gems;
        const 抽卡价格 price = 计算抽卡价格(c.offer, c.draws);
        EXPECT_EQ(price.付得起(wj), c.pays) << c.offer << "×" << c.draws;
        // Payment follows only a successful check, so in the refused cases both balances must come
        // out exactly as they went in.
        if (price.付得起(wj)) price.支付(wj);
        EXPECT_EQ(wj.精华, c.essenceAfter) << c.offer << "×" << c.draws;
        EXPECT_EQ(wj.宝石, c.gemsAfter) << c.offer << "×" << c.draws;
        // The text depends on the offer's currency alone, so it is compared in the payable cases
        // too.
        EXPECT_STREQ(price.不足提示(), c.shortText);
    }
}

TEST_F(管理规则Test, ARollTakesTheFirstTalentWhoseRunningSumReachesIt) {
    const ckgz& offer = 资源::单例().ckDic.at(0);
    // The running sums are 0.5 after talent 0 and 1.0 after talent 2. Both are exact in binary, so
    // the comparisons at the borders are reliable.
    EXPECT_EQ(掷天赋(offer, 0.0f), 0);
    EXPECT_EQ(掷天赋(offer, 0.5f), 0) << "reaching the sum counts";
    EXPECT_EQ(掷天赋(offer, 0.50001f), 2);
    EXPECT_EQ(掷天赋(offer, 1.0f), 2);
    ckgz shortOffer;
    shortOffer.dic = {{0, 0.25f}};
    // The weights stop at 0.25, so a roll of 0.5 is never reached and no talent comes back.
    EXPECT_EQ(掷天赋(shortOffer, 0.5f), std::nullopt);
    const std::vector<int> draw = 抽取天赋(offer);
    EXPECT_EQ(draw.size(), 10u);
    // The draw is random, so only its size and the talents it may contain can be checked.
    EXPECT_THAT(draw, Each(AnyOf(0, 2)));
}

// The formula is 2 × level × level, so level 10 gives 200, the same amount that takes a slime from
// 10 to 11.
TEST_F(管理规则Test, FusionGivesTheExperienceOfThePartnersNextLevel) {
    EXPECT_EQ(融合提供经验(*slime(0, 10)), 200);
    EXPECT_EQ(融合提供经验(*slime(0, 1)), 2);
}

TEST_F(管理规则Test, TheTalentComparisonColoursOnlyWhatIsStrictlyGreater) {
    const 史莱姆 green(0, 1), red(2, 1);
    const 天赋& t0 = green.天赋索引列表[0];
    const 天赋& t2 = red.天赋索引列表[0];
    const std::string black = "#000000", better = "#009403";
    // Every row but the first closes the colour of the row before it, and the last one is closed
    // by the tag added at the end. The label brings the ">" that completes the opening tag.
    auto line = [](const std::string& colour, const char* label, const char* value, bool first = false) {
        return std::string(first ? "<color=" : "</color>\n<color=") + colour + label + value;
    };
    // Talent 2 lives 12 days against 10 and grows fire; talent 0 grows life. The rest is equal.
    EXPECT_EQ(天赋对比(t2, t0), line(better, ">寿命：", "12.00", true) + line(black, ">生命成长：", "2.00") +
                                    line(black, ">蓝量成长：", "1.00") + line(black, ">攻击成长：", "0.50") +
                                    line(black, ">防御成长：", "0.25") + line(black, ">智慧：", "1.00") +
                                    line(black, ">生命元素：", "0.00") + line(black, ">寒冰元素：", "0.00") +
                                    line(better, ">火焰元素：", "1.00") + line(black, ">雷电元素：", "0.00") +
                                    line(black, ">光明元素：", "0.00") + line(black, ">黑暗元素：", "0.00") + "</color>");
    const std::string againstItself = 天赋对比(t0, t0);
    EXPECT_EQ(againstItself.find(better), std::string::npos) << "equal values are black on both sides";
    // With the arguments swapped, the life element is the greater one: the first talent is the one
    // whose values are shown and coloured.
    EXPECT_NE(天赋对比(t0, t2).find(better + ">生命元素：1.00"), std::string::npos);
}

TEST_F(管理规则Test, DifferentiationPrices) {
    EXPECT_EQ(分化价格(1), 100);
    EXPECT_EQ(分化价格(2), 10000);
}

TEST_F(管理规则Test, RadarAxesAreMeasuredAgainstWhatTenTalentsCanReach) {
    // The row is filled while still mutable and then handed out as pointer to const, the form the
    // rule table holds.
    auto rule = [](float lifeMax, float iceMax) {
        auto r = std::make_shared<天赋生成规则>();
        r->天赋成长列表 = {{"生命成长", 0, lifeMax}, {"寒冰元素", 0.5f, iceMax}};
        return std::shared_ptr<const 天赋生成规则>(r);
    };
    const 天赋规则表 rules{{0, rule(3, 1)}, {1, rule(2.5f, 4)}};
    // The two maxima come from different rows: life takes 3 from row 0 and ice takes 4 from row 1,
    // each times ten.
    EXPECT_EQ(成长上限(rules, "生命成长"), 30.0f) << "ten times the largest upper bound over the rows";
    EXPECT_EQ(成长上限(rules, "寒冰元素"), 40.0f);
    EXPECT_EQ(成长上限(rules, "智力"), 0.0f) << "a growth no row gives";

    // On the fixture table every growth tops out at its fixed value, so a
    // slime of ten equal talents fills its axes.
    const auto& table = 资源::单例().天赋生成规则字典;
    const 史莱姆 green(0, 1);
    EXPECT_THAT(基础雷达值(green, table), ElementsAre(1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_THAT(元素雷达值(green, table), ElementsAre(1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f));
    // Six red talents (fire), three blue (ice), one black (dark): purity 0.6.
    const 史莱姆 mixed({2, 2, 2, 2, 2, 2, 1, 1, 1, 5});
    // Each element sum is divided by ten: fire 6 / 10, ice 3 / 10, dark 1 / 10.
    EXPECT_THAT(元素雷达值(mixed, table), ElementsAre(0.0f, 0.6f, 0.3f, 0.1f, 0.0f, 0.0f))
        << "生命, 火焰, 寒冰, 黑暗, 光明, 雷电";
    // Base growths are the same for all fixture talents, so mixing colours lowers only the purity
    // axis, to 6 / 10.
    EXPECT_THAT(基础雷达值(mixed, table), ElementsAre(1.0f, 1.0f, 0.6f, 1.0f, 1.0f, 1.0f))
        << "生命成长, 蓝量成长, 纯度, 智力, 防御成长, 攻击成长";
}

}  // namespace
}  // namespace gelhold
