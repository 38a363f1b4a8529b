/*
 * Checks the rules of a colony's daily life on a newly made slot: its starting stock, terrains and
 * cards, then migration, hunger, recovery and the ad count. The tests set degrees, food or health
 * by hand, call a rule, and read the outcome from the slot or from the messages the fixture
 * records. A degree is a plain field, so after changing one the tests call the choosing or summing
 * method again before they look at what follows from it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "framework/storage/DeviceClock.h"
#include "framework/scene/事件.h"
#include "model/史莱姆.h"
#include "model/存档数据.h"
#include "model/资源.h"
#include "存档测试.h"

namespace gelhold {
namespace {

using ::testing::ElementsAre;
using 玩家Test = 存档测试;

玩家& slot() { return 资源::单例().玩家(); }

TEST_F(玩家Test, ANewSlotStartsWithTenSlimesFullFoodAndTenCards) {
    玩家& p = slot();
    EXPECT_EQ(p.游戏时间, 1);
    EXPECT_EQ(p.精华, 100);
    EXPECT_EQ(p.宝石, 0);
    EXPECT_FALSE(p.解锁);
    EXPECT_EQ(p.食物(), 1000);
    EXPECT_EQ(p.食物上限(), 1000);
    EXPECT_EQ(p.消耗(), 10);
    ASSERT_EQ(p.队伍.size(), 10u);
    for (std::size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(p.队伍[i]->颜色, i < 5 ? "绿色" : "红色");
        EXPECT_EQ(p.队伍[i]->等级, 1);
    }
    for (const auto& card : p.卡牌数组) {
        ASSERT_NE(card, nullptr);
        EXPECT_FALSE(card->翻开);
        EXPECT_GT(card->d->探索度, 0.0f) << "cards come from explored terrains";
    }
    EXPECT_TRUE(p.广告次数.contains(0) && p.广告次数.contains(1));
}

TEST_F(玩家Test, TheSlotOwnsACopyOfTheTerrainTable) {
    玩家& p = slot();
    const auto& shared = 资源::单例().地形字典;
    ASSERT_EQ(p.地形字典.size(), shared.size());
    // Addresses differ while the contents match, which is what makes it a copy; the shared
    // pointers alone could have been copied by mistake.
    EXPECT_NE(p.地形字典.at(0).get(), shared.at(0).get());
    p.地形字典.at(0)->探索度 = 0.9f;
    EXPECT_EQ(shared.at(0)->探索度, 0.0f) << "exploring one slot leaves the table alone";
    EXPECT_EQ(*p.地形字典.at(1), *shared.at(1));
    // Where the colony stands and its cards are entries of the slot's own table.
    EXPECT_EQ(p.所在地形, p.地形字典.at(1));
    EXPECT_EQ(p.卡牌数组[0]->d, p.地形字典.at(1));
}

TEST_F(玩家Test, EqualDegreesKeepTableOrderAndTheLocationNamesBothTerrains) {
    玩家& p = slot();
    p.地形字典.at(0)->探索度 = 0.4f;
    p.选择所在地形();
    EXPECT_EQ(p.所在地形->名称, "草原");
    EXPECT_EQ(p.交界地形->名称, "沼泽");
    EXPECT_EQ(p.当前位置(), "草原外围与沼泽外围交界处");
    p.地形字典.at(0)->探索度 = 1.0099994f;  // one step past the end: depth 6 reads as the centre
    p.选择所在地形();
    EXPECT_EQ(p.当前位置(), "草原中心与沼泽外围交界处");
}

TEST_F(玩家Test, RichnessAndDangerSumTheFlooredDegreeTimesTheUpperBounds) {
    玩家& p = slot();
    // Grass at 0 adds nothing; the swamp at 0.4 is at depth 2 with bounds 2-2.
    EXPECT_EQ(p.富饶程度, 0);
    p.地形字典.at(0)->探索度 = 0.5f;  // depth 3: 20-30, floor(0.5 × 30) = 15
    // The swamp still adds floor(0.4 × 2) = 0, so the grass's 15 is the whole sum.
    EXPECT_EQ(p.计算富饶程度(), 15);
    EXPECT_EQ(p.计算危险程度(), 15);
}

TEST_F(玩家Test, MigrationRaisesTheTargetAndTakesFromAnotherTerrain) {
    玩家& p = slot();
    auto& terrains = p.地形字典;
    terrains.insert(2, std::make_shared<地形属性>(*terrains.at(1)));
    terrains.at(0)->探索度 = 0.5f;  // A
    terrains.at(1)->探索度 = 0.3f;  // B
    terrains.at(2)->探索度 = 0.2f;  // C
    std::set<int> losers;
    for (int i = 0; i < 40; ++i) {
        // A migration shifts degrees by 0.01, so they are put back each round; otherwise the
        // comparisons with 0.31, 0.5 and 0.2 would drift. Forty rounds give both other terrains
        // ample chance to be the one that pays.
        terrains.at(0)->探索度 = 0.5f;
        terrains.at(1)->探索度 = 0.3f;
        terrains.at(2)->探索度 = 0.2f;
        const int day = p.游戏时间;
        p.迁徙(1);
        EXPECT_EQ(p.游戏时间, day + 1);
        EXPECT_FLOAT_EQ(terrains.at(1)->探索度, 0.31f);
        if (terrains.at(0)->探索度 < 0.5f) losers.insert(0);
        if (terrains.at(2)->探索度 < 0.2f) losers.insert(2);
    }
    EXPECT_EQ(losers, (std::set<int>{0, 2}));
}

TEST_F(玩家Test, MigratingToAFullyExploredTerrainChangesNoDegree) {
    玩家& p = slot();
    p.地形字典.at(1)->探索度 = 1.0f;
    p.地形字典.at(0)->探索度 = 0.5f;
    p.迁徙(1);
    EXPECT_EQ(p.地形字典.at(1)->探索度, 1.0f);
    EXPECT_EQ(p.地形字典.at(0)->探索度, 0.5f);
    EXPECT_EQ(p.游戏时间, 2) << "the day still passes and the cards are dealt again";
}

TEST_F(玩家Test, FoodRunsDownThenHungerCostsHealth) {
    玩家& p = slot();
    // With a maximum of 100, one percent is exactly one point, so the hungry day below takes 11 to
    // 10.
    p.队伍[0]->血量上限 = 100;
    p.队伍[0]->血量(50);
    p.食物(5);
    p.增加一天();
    // Five in store counts as fed: the store goes negative and reads 0.
    EXPECT_EQ(p.食物(), 0);
    EXPECT_EQ(p.队伍[0]->血量(), 51);
    EXPECT_EQ(提示.消息.back(), "全队恢复血蓝1");
    p.队伍[0]->血量(11);
    提示.消息.clear();
    p.增加一天();
    EXPECT_EQ(p.队伍[0]->血量(), 10);
    EXPECT_THAT(提示.消息, ElementsAre("食物不足", "全队损失血蓝1%"));
    p.增加一天();
    EXPECT_EQ(p.队伍[0]->血量(), 10) << "hunger stops at about a tenth";
}

TEST_F(玩家Test, ADayRaisesTheAttributesEvent) {
    // Static, because the lambda is turned into a plain function pointer and can capture nothing;
    // it is zeroed below since it outlasts a single run of the test.
    static int raised;
    raised = 0;
    const 回调<> listener(+[] { ++raised; });
    事件::单例().添加监听事件("属性", listener);
    slot().增加一天();
    事件::单例().移除监听事件("属性", listener);
    slot().增加一天();
    EXPECT_EQ(raised, 1);
}

TEST_F(玩家Test, RecoveryIsSharedInColonyOrderUntilItRunsOut) {
    玩家& p = slot();
    p.队伍.resize(3);
    for (auto& s : p.队伍) s->血量(s->血量上限 - 30);
    // Each slime lacks 30, so the 50 points go 30 to the first, 20 to the second, left 10 short,
    // and none to the third.
    p.史莱姆恢复(0, 50);
    EXPECT_EQ(p.队伍[0]->血量(), p.队伍[0]->血量上限);
    EXPECT_EQ(p.队伍[1]->血量(), p.队伍[1]->血量上限 - 10);
    EXPECT_EQ(p.队伍[2]->血量(), p.队伍[2]->血量上限 - 30);
    p.队伍[0]->蓝量(0);
    p.史莱姆恢复(1, 7);
    EXPECT_EQ(p.队伍[0]->蓝量(), 7);
}

TEST_F(玩家Test, AdViewsStartAtFiveEachCalendarDay) {
    玩家& p = slot();
    DeviceClock::fix("2026-12-22 10:00:00");
    EXPECT_EQ(p.广告观看次数(0), 5);
    // at() throws on a missing key, so this line relies on the day's entry being there after the
    // query above.
    p.广告次数.at(0).at("2026-12-22") = 2;
    EXPECT_EQ(p.广告观看次数(0), 2);
    EXPECT_EQ(p.广告观看次数(1), 5) << "each kind counts on its own";
    DeviceClock::fix("2026-12-23 00:00:01");
    EXPECT_EQ(p.广告观看次数(0), 5);
    EXPECT_EQ(p.广告次数.at(0).size(), 1u) << "old days are dropped";
    // The fixed time is held outside the fixture and would carry over into later tests if it were
    // not released here.
    DeviceClock::release();
}

}  // namespace
}  // namespace gelhold
