/*
 * Checks how a terrain's exploration degree picks its level, and how that level's weights decide
 * what is drawn. The plain tests build their own terrains and weights; those on the fixture read
 * the tables held by 资源::单例(). Random results are checked by drawing many times and comparing the
 * set of values or their shares.
 */
#include <gtest/gtest.h>

#include <set>

#include "model/加权抽取.h"
#include "model/卡牌类型.h"
#include "model/卡牌难度.h"
#include "model/地形属性.h"
#include "model/资源.h"
#include "规则测试.h"

namespace gelhold {
namespace {

using 地形Test = 规则测试;

// A bound belongs to the level below it: 0.2 is still level 1 and 0.21 is level 2. A degree of 0
// gives level 1, so levels count from 1.
TEST(探索度索引, FollowsSinglePrecisionSteps) {
    struct Case {
        float degree;
        int level;
    } cases[] = {{0.0f, 1}, {0.2f, 1}, {0.21f, 2}, {0.4f, 2}, {0.41f, 3}, {1.0f, 5}, {1.0099994f, 6}};
    for (const auto& c : cases) EXPECT_EQ(地形属性(0, "t", c.degree).探索度索引(), c.level) << c.degree;
}

TEST(探索度索引, HundredMigrationStepsFromZeroStayAtLevelFive) {
    地形属性 terrain(0, "t", 0);
    // Added one step at a time because each float addition rounds; a single multiplication by 100
    // would not carry the same error.
    for (int i = 0; i < 100; ++i) terrain.探索度 += 0.01f;
    EXPECT_EQ(terrain.探索度索引(), 5);
    terrain.探索度 += 0.01f;
    EXPECT_EQ(terrain.探索度索引(), 6) << "the step past 1 reaches the sixth level";
}

// With these weights the running sums are 0.5, 0.8 and 1.0, so a draw of 0.8 passes "a" and stops
// at "b". When the weights add up to less than the draw, the result is null.
TEST(加权抽取, FirstEntryWhoseRunningSumReachesTheDrawWins) {
    const OrderedMap<std::string, float> weights{{"a", 0.5f}, {"b", 0.3f}, {"c", 0.2f}};
    auto draw = [&](float r) {
        const auto* e = 加权抽取(weights, r, [](float w) { return w; });
        return e ? e->first : std::string("(none)");
    };
    EXPECT_EQ(draw(0.0f), "a");
    EXPECT_EQ(draw(0.5f), "a") << "equality counts";
    EXPECT_EQ(draw(0.8f), "b");
    EXPECT_EQ(draw(1.0f), "c");
    const OrderedMap<std::string, float> short_{{"a", 0.25f}};
    EXPECT_EQ(加权抽取(short_, 0.5f, [](float w) { return w; }), nullptr);
}

TEST_F(地形Test, ReaderFillsTerrainsDepthsAndBattleObjects) {
    const auto& terrains = 资源::单例().地形字典;
    ASSERT_EQ(terrains.size(), 2u);
    const 地形属性& grass = *terrains.at(0);
    EXPECT_EQ(grass.名称, "草原");
    // Six depths are needed because 探索度索引 reaches 6 once the degree has passed 1.
    EXPECT_EQ(grass.地形深入程度.size(), 6u);
    const auto& weights = grass.地形深入程度.at(1).卡牌类型概率;
    EXPECT_EQ(weights.entryAt(0), (std::pair<std::string, float>("食物牌概率", 0.5f)));
    EXPECT_EQ(weights.entryAt(3).first, "回蓝牌概率");
    EXPECT_EQ(grass.影响战斗属性最小值, (OrderedMap<int, int>{{0, 1}, {1, 0}, {2, 3}}));
    EXPECT_EQ(grass.影响战斗属性最大值, (OrderedMap<int, int>{{0, 2}, {1, 0}, {2, 4}}));
    EXPECT_TRUE(terrains.at(1)->影响战斗属性最小值.empty()) << "a terrain may have no battle objects";
}

TEST_F(地形Test, RollsComeFromTheCurrentDepthLevel) {
    const 地形属性& grass = *资源::单例().地形字典.at(0);
    std::set<int> rewards, enemies;
    // Comparing whole sets demands that no value falls outside the range and that each one turns
    // up. If three values are equally likely, 300 draws miss a given one with a chance of
    // (2/3)^300.
    for (int i = 0; i < 300; ++i) {
        rewards.insert(grass.奖励随机数());
        enemies.insert(grass.敌人随机数());
    }
    EXPECT_EQ(rewards, (std::set<int>{3}));
    EXPECT_EQ(enemies, (std::set<int>{3, 4, 5}));
    // The swamp at 0.4 is at level 2, where only essence cards are weighted.
    const 地形属性& swamp = *资源::单例().地形字典.at(1);
    EXPECT_EQ(swamp.卡牌类型(), "精华牌概率");
    EXPECT_EQ(swamp.奖励随机数(), 2);
}

TEST_F(地形Test, CardKindDrawFollowsTheWeights) {
    const 地形属性& grass = *资源::单例().地形字典.at(0);
    std::map<std::string, int> counts;
    for (int i = 0; i < 4000; ++i) ++counts[grass.卡牌类型()];
    EXPECT_EQ(counts.count("回蓝牌概率"), 0u) << "a weight of 0 is never drawn";
    // For a share of 0.5 over 4000 draws the standard deviation is about 0.008, so the tolerance
    // of 0.04 is five times that and a chance failure is very rare.
    EXPECT_NEAR(counts["食物牌概率"] / 4000.0, 0.5, 0.04);
    EXPECT_NEAR(counts["精华牌概率"] / 4000.0, 0.3, 0.04);
}

TEST_F(地形Test, CardTablesKeepTheirOwnAttributeOrder) {
    const auto& difficulties = 资源::单例().卡牌难度字典;
    const auto& types = 资源::单例().卡牌类型字典;
    // The pointers are dereferenced to compare the rows by value; comparing the pointers would
    // compare addresses.
    EXPECT_EQ(*difficulties.at(2), (卡牌难度{2, "困难", 0.25f, 2}));
    EXPECT_EQ(types.size(), 7u);
    EXPECT_EQ(*types.at(0), (卡牌类型{0, "食物", 10, 0.2f})) << "multiplier before weight";
}

}  // namespace
}  // namespace gelhold
