/*
 * Checks how a slime's colour, purity, attributes, lifespan and skills follow from its talents and
 * level, and how later changes act on them. Construction computes everything from the talent list.
 * Writing experience may raise the level and recompute, while differentiation adjusts the computed
 * values by the current form. Expected numbers are worked out by hand from the fixture's fixed
 * growths.
 */
#include <gtest/gtest.h>

#include "model/史莱姆.h"
#include "model/资源.h"
#include "规则测试.h"

namespace gelhold {
namespace {

// The fixture talents have fixed growths: 生命成长 2, 蓝量成长 1, 攻击成长 0.5,
// 防御成长 0.25, 智力 1, and 1 in their own element's growth; talent i lives 10 + i days.
using 史莱姆Test = 规则测试;

// Expands (talent, count) pairs into a flat list, so {2, 4}, {9, 3}, {1, 3} becomes ten entries in
// that order.
std::vector<int> talents(std::initializer_list<std::pair<int, int>> counts) {
    std::vector<int> list;
    for (auto [index, n] : counts) list.insert(list.end(), static_cast<std::size_t>(n), index);
    return list;
}

// The element is the index modulo 7, and the weight is 1 for 0 to 6, 2 for 7 to 13 and 3 for 14 to
// 20. Four 2s and three 9s give red 4 + 3 × 2 = 10; with three blue the total is 13 and purity 10
// / 13. For white, 6 + 4 × 3 = 18.
TEST_F(史莱姆Test, ColourAndPurityComeFromTheTalentWeights) {
    struct Case {
        const char* what;
        std::vector<int> list;
        OrderedMap<int, int> weights;
        int total;
        const char* colour;
        float purity;
        int ownElement;
    } cases[] = {
        {"ten green", talents({{0, 10}}), {{0, 10}}, 10, "绿色", 1.0f, 0},
        {"red with awakened", talents({{2, 4}, {9, 3}, {1, 3}}), {{2, 10}, {1, 3}}, 13, "红色", 10.0f / 13.0f, 2},
        {"tie goes to the lower element", talents({{1, 5}, {0, 5}}), {{1, 5}, {0, 5}}, 10, "绿色", 0.5f, 0},
        {"one awakened kind is not rainbow", talents({{7, 7}, {1, 3}}), {{0, 14}, {1, 3}}, 17, "绿色", 14.0f / 17.0f, 0},
        {"white", talents({{6, 6}, {20, 4}}), {{6, 18}}, 18, "白色", 1.0f, 6},
    };
    for (const auto& c : cases) {
        const 史莱姆 s(c.list);
        EXPECT_EQ(s.天赋索引_数量, c.weights) << c.what;
        EXPECT_EQ(s.元素天赋和, c.total) << c.what;
        EXPECT_EQ(s.颜色, c.colour) << c.what;
        EXPECT_EQ(s.纯度, c.purity) << c.what;
        EXPECT_EQ(s.代表元素(), c.ownElement) << c.what;
        EXPECT_EQ(s.天赋技能->索引, c.ownElement) << c.what;
    }
}

TEST_F(史莱姆Test, SevenDifferentAwakenedTalentsMakeARainbowSlime) {
    const 史莱姆 s({7, 8, 9, 10, 11, 12, 13, 0, 0, 1});
    EXPECT_EQ(s.颜色, "彩色");
    // By weight alone green would lead with 4 of 17; a rainbow slime counts as fully pure instead.
    EXPECT_EQ(s.纯度, 1.0f);
    EXPECT_EQ(s.天赋技能->索引, 7);
    EXPECT_EQ(s.激发天赋表().size(), 7u);
    // Lifespans 17..23 for 7..13, then 10, 10, 11: 140 + 31 = 171, five times over.
    EXPECT_EQ(s.寿命上限, 171 * 5);
    // White and rainbow slimes use the sum of all six element growths: 1 per talent but the 7th element.
    EXPECT_EQ(s.元素力成长, 9.0f);
}

TEST_F(史莱姆Test, AttributesFollowLevelGrowthIntelligenceAndPurity) {
    const 史莱姆 s(0, 1);
    // g(x) = ⌊x × (1 + 20) × 10 × 1⌋ with growth sums 20, 10, 5, 2.5 and element 10.
    EXPECT_EQ(s.血量上限, 4200);
    EXPECT_EQ(s.血量(), 4200);
    EXPECT_EQ(s.蓝量上限, 2100);
    EXPECT_EQ(s.攻击, 1050);
    EXPECT_EQ(s.防御, 525);
    EXPECT_EQ(s.元素力, 2100);
    EXPECT_EQ(s.寿命(), 1);
    EXPECT_EQ(s.寿命上限, 100);
    EXPECT_EQ(s.经验(), 0);
    EXPECT_TRUE(s.新获得);
    EXPECT_EQ(s.形态技能->索引, 0);
    EXPECT_FALSE(s.临时状态.has_value());

    const 史莱姆 mixed(talents({{2, 4}, {9, 3}, {1, 3}}));
    // Purity 10/13 scales everything; red uses the fire growth (position 7): 4 + 3 = 7.
    EXPECT_EQ(mixed.元素力成长, 7.0f);
    const float p = 10.0f / 13.0f;
    // The product is 1050 × 10 / 13 = 807.69, cut to 807. It is computed in single precision.
    EXPECT_EQ(mixed.攻击, static_cast<int>(std::floor(5.0f * 21.0f * 10.0f * p)));
}

// Reads stay between 0 and the maximum, so -50 shows as 0 and ten too many shows as the maximum.
TEST_F(史莱姆Test, HealthAndManaReadClampedButStoreAsWritten) {
    史莱姆 s(0, 1);
    s.血量(-50);
    EXPECT_EQ(s.血量(), 0);
    s.血量(s.血量上限 + 10);
    EXPECT_EQ(s.血量(), s.血量上限);
    s.蓝量(-1);
    EXPECT_EQ(s.蓝量(), 0);
    EXPECT_FALSE(s.蓝够());
}

TEST_F(史莱姆Test, ExperienceLevelsUpAsFarAsItReaches) {
    struct Case {
        int level;
        int experience;
        int newLevel;
        int left;
    } cases[] = {{10, 200, 11, 0}, {10, 641, 12, 199}, {10, 199, 10, 199}, {199, 2 * 199 * 199 + 5, 200, 5},
                 {200, 1000000, 200, 1000000}};
    for (const auto& c : cases) {
        史莱姆 s(0, c.level);
        // The setter itself levels up, paying 2 × level × level each time. At level 200 nothing is
        // spent and the whole million stays.
        s.经验(c.experience);
        EXPECT_EQ(s.等级, c.newLevel) << c.level << "+" << c.experience;
        EXPECT_EQ(s.经验(), c.left) << c.level << "+" << c.experience;
    }
    史莱姆 s(0, 10);
    s.经验(200);
    // The slime is now level 11, so health is 20 × (11 + 20) × 10 = 6200.
    EXPECT_EQ(s.血量上限, 2 * 10 * 31 * 10) << "a level-up recomputes and refills";
}

// Capacity is 100 for each started block of ten levels: 10 is still in the first block, 11 opens
// the second.
TEST_F(史莱姆Test, CarryingCapacityStepsEveryTenLevels) {
    for (auto [level, capacity] : {std::pair{1, 100}, {10, 100}, {11, 200}, {20, 200}, {200, 2000}})
        EXPECT_EQ(史莱姆(0, level).负重(), capacity) << level;
}

TEST_F(史莱姆Test, FormsAdjustAttackDefenceAndHealthRoundingUp) {
    const auto& forms = 资源::单例().技能字典.at(0);
    史莱姆 s(0, 1);
    s.形态技能 = forms.at(1);
    s.攻击 = 10;
    s.判断形态技能();
    // Widening the float 1.1 to double would keep about 11.0000002, which rounds up to 12.
    EXPECT_EQ(s.攻击, 11) << "10 × 1.1 in single precision is 11, not 12";
    s.形态技能 = forms.at(2);
    s.攻击 = 7;
    s.判断形态技能();
    // Form 2 halves attack, and 3.5 rounds up to 4.
    EXPECT_EQ(s.攻击, 4);
}

TEST_F(史莱姆Test, DifferentiationMultipliesLifespanAndRecomputingUndoesIt) {
    const auto& forms = 资源::单例().技能字典.at(0);
    史莱姆 warrior(0, 1);
    // The form has to be set before the call, which reads its multipliers. Form 1 makes the
    // lifespan ten times as long and form 2 fifty times.
    warrior.形态技能 = forms.at(1);
    warrior.分化();
    EXPECT_EQ(warrior.寿命上限, 1000);
    EXPECT_EQ(warrior.攻击, 1155);
    EXPECT_EQ(warrior.血量上限, 4620);
    EXPECT_EQ(warrior.血量(), 4620);

    史莱姆 mother(0, 1);
    mother.形态技能 = forms.at(2);
    mother.分化();
    EXPECT_EQ(mother.寿命上限, 5000);
    // Half of 525 is 262.5, rounded up.
    EXPECT_EQ(mother.防御, 263);
    EXPECT_EQ(mother.蓝量上限, 2100) << "mana is never adjusted";

    mother.经验(50);
    mother.寿命(40);
    mother.重新计算属性();
    EXPECT_EQ(mother.形态技能->索引, 0);
    EXPECT_EQ(mother.寿命上限, 100);
    // Of the 50 experience, 2 + 8 + 18 = 28 pay for levels 2 to 4, and the remaining 22 are short
    // of the next 32.
    EXPECT_EQ(mother.等级, 4);
    EXPECT_EQ(mother.寿命(), 40) << "level, experience and age stay";
}

TEST_F(史莱姆Test, SkillsAreTheSharedTableRows) {
    const 史莱姆 a(0, 1), b(0, 3);
    // Compares addresses: slimes point into the table, so a change to a row would show in every
    // slime using it.
    EXPECT_EQ(a.天赋技能.get(), 资源::单例().技能字典.at(1).at(0).get());
    EXPECT_EQ(a.形态技能, b.形态技能);
}

}  // namespace
}  // namespace gelhold
