/*
 * Checks talents rolled from generation rules, the mana cost and description of skills, and the
 * table rows these and the enemy draws come from. A talent takes a shared rule, rolls its lifespan
 * and growths once on construction, and still refers to that rule afterwards. Skills are filled in
 * by hand to test the arithmetic, while the fixture's tests read the loaded tables.
 */
#include <gtest/gtest.h>

#include <set>

#include "model/天赋.h"
#include "model/技能.h"
#include "model/资源.h"
#include "规则测试.h"

namespace gelhold {
namespace {

using 天赋Test = 规则测试;

// Index and name are the same for every rule made here; only the lifespan bounds and the growth
// ranges vary. The rule is handed out as const, since talents share it.
std::shared_ptr<const 天赋生成规则> rule(int lower, int upper, std::vector<天赋成长> growths) {
    auto r = std::make_shared<天赋生成规则>();
    r->索引 = 3;
    r->名称 = "雷";
    r->寿命1 = lower;
    r->寿命2 = upper;
    r->天赋成长列表 = std::move(growths);
    return r;
}

TEST_F(天赋Test, RollsLifespanAndEveryGrowthWithinTheRule) {
    const auto r = rule(30, 31, {{"攻击成长", 1.0f, 2.0f}, {"智力", 0.5f, 0.5f}, {"生命成长", 0, 0}});
    std::set<int> lifespans;
    // Each pass constructs a new talent, because the rolls happen in the constructor. Seeing both
    // 30 and 31 shows that the upper bound is included.
    for (int i = 0; i < 200; ++i) {
        const 天赋 t(r);
        lifespans.insert(t.寿命);
        ASSERT_GE(t.属性成长.at("攻击成长"), 1.0f);
        ASSERT_LE(t.属性成长.at("攻击成长"), 2.0f);
        ASSERT_EQ(t.属性成长.at("智力"), 0.5f) << "a range whose ends are equal always yields that value";
    }
    EXPECT_EQ(lifespans, (std::set<int>{30, 31}));
    const 天赋 t(r);
    EXPECT_EQ(t.属性成长.entryAt(2).first, "生命成长") << "growths keep the rule's order";
    EXPECT_EQ(t.索引, 3);
    // Compares addresses, so a talent holding an equal copy of the rule would fail.
    EXPECT_EQ(&t.规则(), r.get());
    EXPECT_EQ(天赋(rule(30, 30, {})).寿命, 30);
}

TEST_F(天赋Test, TalentsKeepAReferenceToTheSharedTableRow) {
    const auto& rules = 资源::单例().天赋生成规则字典;
    ASSERT_EQ(rules.size(), 21u);
    const 天赋 t(rules.at(9));
    EXPECT_EQ(&t.规则(), rules.at(9).get());
    EXPECT_EQ(t.寿命, 19);
}

// A factor of 0.5 on 7 gives 3.5, floored to 3. Index 7 ignores both the factor and the argument:
// 1000 would otherwise cost 500, yet the cost stays 30.
TEST(技能, ManaCostIsTheFlooredFactorOrTheRainbowFixedCost) {
    技能 fire;
    fire.索引 = 2;
    fire.耗蓝倍率 = 0.5f;
    EXPECT_EQ(fire.消耗蓝量(7), 3);
    EXPECT_EQ(fire.消耗蓝量(0), 0);
    技能 rainbow;
    rainbow.索引 = 7;
    rainbow.耗蓝倍率 = 0.5f;
    rainbow.耗蓝 = 30;
    EXPECT_EQ(rainbow.消耗蓝量(0), 30);
    EXPECT_EQ(rainbow.消耗蓝量(1000), 30);
}

// The strength is factor times power with the fraction dropped: 1.5 * 7 is 10.5 and shows as 10,
// 0.25 * 7 is 1.75 and shows as 1. The text holds the letter twice to prove that both places are
// replaced.
TEST(技能, DescriptionPutsTheStrengthWhereverTheLetterNStands) {
    struct Case {
        int index;
        float factor;
        float power;
        const char* expected;
    } cases[] = {
        {0, 2.0f, 7, "造成14点，再14点"},  // 恢复倍率
        {1, 0.5f, 7, "造成3点，再3点"},    // 降攻倍率
        {2, 1.5f, 7, "造成10点，再10点"},  // 伤害倍率
        {3, 1.5f, 7, "造成10点，再10点"},  // 伤害倍率
        {4, 0.25f, 7, "造成1点，再1点"},   // 增防倍率
        {6, 3.0f, 7, "造成21点，再21点"},  // 治疗倍率
        {5, 3.0f, 7, "造成n点，再n点"},    // the dark skill shows its text as written
        {7, 3.0f, 7, "造成n点，再n点"},
        {2, 1.5f, 0, "造成0点，再0点"},
    };
    for (const auto& c : cases) {
        技能 s;
        s.索引 = c.index;
        s.介绍 = "造成n点，再n点";
        // All five multipliers get the same number, so a row needs just one factor whichever
        // multiplier its index selects.
        s.恢复倍率 = s.降攻倍率 = s.伤害倍率 = s.增防倍率 = s.治疗倍率 = c.factor;
        EXPECT_EQ(s.技能介绍(c.power), c.expected) << "skill " << c.index;
    }
}

TEST_F(天赋Test, SkillReaderAppliesAttributesByFieldName) {
    const auto& skills = 资源::单例().技能字典;
    ASSERT_EQ(skills.at(0).size(), 3u);
    ASSERT_EQ(skills.at(1).size(), 8u);
    // The first key picks a group of skills and the second the skill within it.
    const 技能& fire = *skills.at(1).at(2);
    EXPECT_EQ(fire.名称, "火焰");
    EXPECT_EQ(fire.介绍, "造成n点伤害");
    EXPECT_EQ(fire.伤害倍率, 1.5f);
    EXPECT_EQ(fire.类别, 0);
    EXPECT_EQ(skills.at(1).at(7)->耗蓝, 30);
}

TEST_F(天赋Test, GachaAndEnemyTablesKeepRowOrderAndRanges) {
    const auto& offers = 资源::单例().ckDic;
    ASSERT_EQ(offers.size(), 2u);
    EXPECT_EQ(offers.at(1).id, 1);
    EXPECT_EQ(offers.at(0).d, "精华");
    // Keys may leave gaps, here 0 and then 2, so entries are matched by key and not by counting.
    EXPECT_EQ(offers.at(0).dic, (OrderedMap<int, float>{{0, 0.5f}, {2, 0.5f}}));
    const 敌人生成规则& band = 资源::单例().敌人生成规则字典.at(1);
    EXPECT_EQ(band.卡池, 1);
    std::set<int> counts, levels;
    for (int i = 0; i < 200; ++i) {
        counts.insert(band.数量());
        levels.insert(band.等级());
    }
    EXPECT_EQ(counts, (std::set<int>{2}));
    // Both ends of the level range can be drawn; 200 draws make it very unlikely that one of three
    // evenly drawn levels stays unseen.
    EXPECT_EQ(levels, (std::set<int>{3, 4, 5}));
    std::set<int> small;
    for (int i = 0; i < 200; ++i) small.insert(资源::单例().敌人生成规则字典.at(0).数量());
    EXPECT_EQ(small, (std::set<int>{1, 2}));
}

}  // namespace
}  // namespace gelhold
