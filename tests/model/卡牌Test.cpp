/*
 * Checks how a card gets its face and reward from its type and the terrain's exploration degree,
 * and how an enemy rule is looked up by value. The tests build a card on a private copy of the
 * swamp, overwrite what the constructor chose, and run the face rule again, which makes the result
 * predictable. Other cases look at a freshly dealt card and at the borders of the enemy rules.
 */
#include <gtest/gtest.h>

#include "model/卡牌.h"
#include "model/翻牌结算.h"
#include "model/资源.h"
#include "规则测试.h"

namespace gelhold {
namespace {

using 卡牌Test = 规则测试;

// The fixture swamp has one card kind per depth: food at 1, essence at 2,
// health pool at 3 and mana pool at 4.
std::shared_ptr<地形属性> swampAt(float degree) {
    // Copying the row lets a test change the degree or the weights without touching the shared
    // table.
    auto t = std::make_shared<地形属性>(*资源::单例().地形字典.at(1));
    t->探索度 = degree;
    return t;
}

struct FaceCase {
    int type;
    float degree;
    const char* face;
    int reward;
};

// For types 1 to 3 the type sets the size and the depth sets the kind: degree 0.5 falls in level
// 3, so type 2 becomes the middle health pool with reward 3. Enemy types carry reward -1.
TEST_F(卡牌Test, TheFaceFollowsTheTypeAndTheTerrainsCardKind) {
    const FaceCase cases[] = {
        {0, 0.5f, "史莱姆宝石", 0}, {1, 0.1f, "大量食物", 1},   {2, 0.5f, "中回血池", 3}, {3, 0.3f, "小宝箱", 2},
        {3, 0.7f, "小回蓝池", 4},  {4, 0.1f, "普通敌人", -1}, {5, 0.1f, "危险敌人", -1}, {6, 0.1f, "可怕的敌人", -1},
    };
    for (const auto& c : cases) {
        卡牌 card(swampAt(c.degree));
        auto type = std::make_shared<卡牌类型>(*资源::单例().卡牌类型字典.at(c.type));
        card.类型 = type;
        card.正面.clear();
        card.奖励类型 = 0;
        card.确定卡牌正面();
        EXPECT_EQ(card.正面, c.face) << c.type;
        EXPECT_EQ(card.奖励类型, c.reward) << c.type;
    }
}

TEST_F(卡牌Test, ATerrainWithoutAKindLeavesTheCardBlank) {
    auto barren = swampAt(0.1f);
    // With the only weight at zero no kind can be picked, so face and reward keep the cleared
    // values.
    barren->地形深入程度.at(1).卡牌类型概率 = {{"食物牌概率", 0.0f}};
    卡牌 card(barren);
    card.类型 = 资源::单例().卡牌类型字典.at(1);
    card.正面.clear();
    card.奖励类型 = 0;
    card.确定卡牌正面();
    EXPECT_EQ(card.正面, "");
    EXPECT_EQ(card.奖励类型, 0);
}

TEST_F(卡牌Test, ADealtCardIsFaceDownWithSharedTableRows) {
    const auto terrain = swampAt(0.1f);
    const 卡牌 card(terrain);
    EXPECT_FALSE(card.翻开);
    EXPECT_EQ(card.d, terrain);
    ASSERT_NE(card.难度, nullptr);
    ASSERT_NE(card.类型, nullptr);
    // Pointers are compared, so the card must hold the table's own row, not an equal copy.
    EXPECT_EQ(card.难度, 资源::单例().卡牌难度字典.at(card.难度->难度));
    EXPECT_EQ(card.正面名称(2, 2), "中回血池");
    EXPECT_EQ(card.正面名称(0, 0), "");
}

TEST_F(卡牌Test, TheEnemyRuleIsTheFirstThatCoversTheValueOrTheLast) {
    EXPECT_EQ(确定敌人生成规则(0).索引, 0);
    // A rule's final value is inclusive: 10 still belongs to rule 0 and 11 moves on to rule 1.
    EXPECT_EQ(确定敌人生成规则(10).索引, 0);
    EXPECT_EQ(确定敌人生成规则(11).索引, 1);
    EXPECT_EQ(确定敌人生成规则(100000).索引, 1);
}

}  // namespace
}  // namespace gelhold
