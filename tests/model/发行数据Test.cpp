// Checks the tables the game ships with against what the rules rely on.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <set>

#include "model/史莱姆.h"
#include "model/地形属性.h"
#include "model/存档数据.h"
#include "model/资源.h"
#include "规则测试.h"

namespace gelhold {
namespace {

// Runs the shared set-up first and then loads the shipped tables, so these are the ones every test
// below reads. In the reverse order the base set-up would have the last word.
class 发行数据Test : public 规则测试 {
protected:
    void SetUp() override {
        规则测试::SetUp();
        载入表(GELHOLD_SOURCE_DATA_DIR);
    }
};

// Sums in double and allows 1e-6, because float weights such as 0.1 are not exact. The total
// matters because a roll takes the first entry whose running sum reaches it; with a total of 0.9,
// a roll of 0.95 would find nothing.
template <class Map, class WeightOf>
void expectWeightsAddUpToOne(const Map& map, WeightOf weightOf, const std::string& what) {
    double sum = 0;
    for (const auto& entry : map) sum += weightOf(entry.second);
    EXPECT_NEAR(sum, 1.0, 1e-6) << what;
}

TEST_F(发行数据Test, TerrainsCoverEveryDepthLevelWithWeightsAddingUpToOne) {
    const auto& terrains = 资源::单例().地形字典;
    EXPECT_GE(terrains.size(), 5u);
    int explored = 0;
    for (const auto& [index, terrain] : terrains) {
        // Counts the terrains that start out partly explored; at least two are required at the
        // end.
        explored += terrain->探索度 > 0;
        ASSERT_EQ(terrain->地形深入程度.size(), 6u) << terrain->名称;
        int level = 1;
        for (const auto& [key, depth] : terrain->地形深入程度) {
            // Keys must run 1, 2, 3 and so on in iteration order. With the size check above, this
            // means exactly the levels 1 to 6.
            EXPECT_EQ(key, level) << terrain->名称;
            EXPECT_EQ(depth.卡牌类型概率.size(), 4u);
            // Four entries and these four names together rule out a misspelt or additional kind.
            for (const char* kind : {"食物牌概率", "精华牌概率", "回血牌概率", "回蓝牌概率"})
                EXPECT_TRUE(depth.卡牌类型概率.contains(kind)) << terrain->名称 << " " << kind;
            expectWeightsAddUpToOne(depth.卡牌类型概率, [](float w) { return w; },
                                    terrain->名称 + " 深度 " + std::to_string(key));
            EXPECT_LE(depth.奖励值范围.lower, depth.奖励值范围.upper);
            EXPECT_LE(depth.敌人值范围.lower, depth.敌人值范围.upper);
            // Level 1 has nothing before it to compare with. From level 2 on only the upper bounds
            // must not shrink; lower bounds are free to fall.
            if (key > 1) {
                const auto& previous = terrain->地形深入程度.at(key - 1);
                EXPECT_GE(depth.奖励值范围.upper, previous.奖励值范围.upper) << terrain->名称 << " " << key;
                EXPECT_GE(depth.敌人值范围.upper, previous.敌人值范围.upper) << terrain->名称 << " " << key;
            }
            ++level;
        }
        EXPECT_EQ(terrain->影响战斗属性最小值.size(), 10u) << terrain->名称;
        // A kind with a minimum but no maximum makes at() throw, which fails the test as well.
        for (const auto& [kind, low] : terrain->影响战斗属性最小值)
            EXPECT_LE(low, terrain->影响战斗属性最大值.at(kind)) << terrain->名称 << " 物件 " << kind;
    }
    EXPECT_GE(explored, 2);
}

TEST_F(发行数据Test, CardRulesHaveEveryTypeAndWeightsAddingUpToOne) {
    const 资源& r = 资源::单例();
    EXPECT_FALSE(r.卡牌难度字典.empty());
    expectWeightsAddUpToOne(r.卡牌难度字典, [](const auto& d) { return d->概率; }, "卡牌难度");
    expectWeightsAddUpToOne(r.卡牌类型字典, [](const auto& t) { return t->概率; }, "卡牌类型");
    // Types 0 to 6 are the ones the face rule is tested with, so each needs a row.
    for (int type = 0; type <= 6; ++type) EXPECT_TRUE(r.卡牌类型字典.contains(type)) << type;
}

TEST_F(发行数据Test, TwentyOneTalentsWithElevenGrowthsInTheFixedOrder) {
    const auto& rules = 资源::单例().天赋生成规则字典;
    ASSERT_EQ(rules.size(), 21u);
    const std::vector<std::string> elements{"生命元素", "寒冰元素", "火焰元素", "雷电元素", "光明元素", "黑暗元素"};
    const std::set<std::string> base{"生命成长", "蓝量成长", "攻击成长", "防御成长", "智力"};
    for (int index = 0; index <= 20; ++index) {
        ASSERT_TRUE(rules.contains(index)) << index;
        const 天赋生成规则& rule = *rules.at(index);
        // The size is asserted before the loops below index up to position 10; a shorter list
        // would be read out of bounds.
        ASSERT_EQ(rule.天赋成长列表.size(), 11u) << index;
        std::set<std::string> first;
        // The five base growths may stand in any order within the first five places, hence the
        // set.
        for (std::size_t i = 0; i < 5; ++i) first.insert(rule.天赋成长列表[i].成长名称);
        EXPECT_EQ(first, base) << index;
        // Element growths are found by position, element number plus 5, so fire (2) must sit at 7.
        // Swapping two rows would give slimes the wrong element power.
        for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(rule.天赋成长列表[i + 5].成长名称, elements[i]) << index;
        for (const 天赋成长& g : rule.天赋成长列表) EXPECT_LE(g.成长最小值, g.成长最大值) << index;
        EXPECT_GT(rule.寿命1, 0) << index;
        EXPECT_LE(rule.寿命1, rule.寿命2) << index;
    }
}

TEST_F(发行数据Test, SkillGroupsHoldTheFormsAndTheEightTalentSkills) {
    const auto& skills = 资源::单例().技能字典;
    for (int i = 0; i <= 2; ++i) EXPECT_TRUE(skills.at(0).contains(i)) << "form " << i;
    // Skills 0 to 6 belong to the seven elements and 7 to the rainbow slime, which is why eight
    // are needed.
    for (int i = 0; i <= 7; ++i) {
        ASSERT_TRUE(skills.at(1).contains(i)) << "talent skill " << i;
        EXPECT_FALSE(skills.at(1).at(i)->介绍.empty()) << i;
    }
    // The rainbow skill must cost mana.
    EXPECT_GT(skills.at(1).at(7)->耗蓝, 0);
}

TEST_F(发行数据Test, GachaOffersAndEnemyRulesAreConsistent) {
    const 资源& r = 资源::单例();
    ASSERT_GE(r.ckDic.size(), 2u);
    for (const auto& [id, offer] : r.ckDic) {
        expectWeightsAddUpToOne(offer.dic, [](float w) { return w; }, "抽卡 " + std::to_string(id));
        for (const auto& [talent, weight] : offer.dic) EXPECT_TRUE(r.天赋生成规则字典.contains(talent)) << talent;
    }
    int key = 0;
    // Starting at -1 lets the first rule have a final value of 0.
    int previous = -1;
    for (const auto& [index, rule] : r.敌人生成规则字典) {
        EXPECT_EQ(index, key++) << "enemy rules are keyed 0, 1, 2 …";
        // The lookup returns the first rule that covers a value, so a rule whose final value is
        // not above the one before it could never be chosen.
        EXPECT_GT(rule.敌人最终值, previous) << "ascending by final value";
        previous = rule.敌人最终值;
        // Each enemy rule names the offer its talents are drawn from, so that offer must exist.
        EXPECT_TRUE(r.ckDic.contains(rule.卡池)) << index;
        EXPECT_GE(rule.数量范围1, 1) << index;
        EXPECT_LE(rule.数量范围1, rule.数量范围2) << index;
        EXPECT_GE(rule.等级范围1, 1) << index;
        // 200 is the level cap.
        EXPECT_LE(rule.等级范围2, 200) << index;
    }
}

TEST_F(发行数据Test, TheStartingColonyIsHealthy) {
    // Five green and five red level-1 slimes start every colony.
    for (int talent : {0, 2}) {
        // Shipped growths are ranges, so the checks are lower limits; only purity is exact, since
        // all talents are of one element.
        const 史莱姆 s(talent, 1);
        EXPECT_GT(s.血量上限, 0) << talent;
        EXPECT_GT(s.攻击, 0) << talent;
        EXPECT_GT(s.寿命上限, 30) << talent;
        EXPECT_EQ(s.纯度, 1.0f);
    }
}

}  // namespace
}  // namespace gelhold
