/*
 * Checks what happens as slimes age: dying for essence, splitting in two, giving birth, and how
 * talents mutate in the children. Apart from the mutation test, each one replaces the slot's whole
 * colony with a single slime just short of an event, lets 更新史莱姆寿命 pass, and then counts members,
 * essence and messages.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "model/史莱姆.h"
#include "model/存档数据.h"
#include "model/资源.h"
#include "存档测试.h"

namespace gelhold {
namespace {

using ::testing::Contains;
using 生命周期Test = 存档测试;

玩家& slot() { return 资源::单例().玩家(); }

// A colony of one slime that is about to reach the end of its life.
std::shared_ptr<史莱姆> lastDay(int talent, int level, int form) {
    auto s = std::make_shared<史莱姆>(talent, level);
    if (form != 0) {
        s->形态技能 = 资源::单例().技能字典.at(0).at(form);
        s->分化();
    }
    // Set after the form is taken, so that the age equals the cap as it stands by then.
    s->寿命(s->寿命上限);
    slot().队伍 = {s};
    return s;
}

TEST_F(生命周期Test, AnEndOfLifePaysEssenceOrSplits) {
    // Essence is the level squared, 19 × 19 = 361. Level 20 splits instead, but not once a form is
    // taken: levels 30 and 50 here still pay.
    struct Case {
        int level;
        int form;
        int essence;
        std::size_t children;
        const char* message;
    } cases[] = {
        {19, 0, 361, 0, "等级19的绿色史莱姆寿命已耗尽，史莱姆精华+361"},
        {20, 0, 0, 2, "等级20的绿色史莱姆寿命已耗尽，分裂成两个"},
        {50, 1, 2500, 0, "等级50的战士史莱姆寿命已耗尽，史莱姆精华+2500"},
        {30, 2, 900, 0, "等级30的母体史莱姆寿命已耗尽，史莱姆精华+900"},
    };
    for (const auto& c : cases) {
        lastDay(0, c.level, c.form);
        slot().精华 = 0;
        提示.消息.clear();
        slot().更新史莱姆寿命();
        EXPECT_EQ(slot().精华, c.essence) << c.message;
        EXPECT_EQ(slot().队伍.size(), c.children) << c.message;
        EXPECT_THAT(提示.消息, Contains(c.message));
    }
}

TEST_F(生命周期Test, ASplitGreenSlimeMakesTwoGreenChildren) {
    lastDay(0, 20, 0);
    slot().更新史莱姆寿命();
    ASSERT_EQ(slot().队伍.size(), 2u);
    for (const auto& child : slot().队伍) {
        EXPECT_EQ(child->颜色, "绿色");
        EXPECT_EQ(child->等级, 1);
        EXPECT_EQ(child->寿命(), 1) << "children born today are not aged today";
        for (const 天赋& t : child->天赋索引列表) EXPECT_TRUE(t.索引 == 0 || t.索引 == 7) << t.索引;
    }
    EXPECT_EQ(std::count(提示.消息.begin(), 提示.消息.end(), "绿色史莱姆加入了队伍"), 2);
}

TEST_F(生命周期Test, AMotherGivesBirthEveryHundredDays) {
    auto mother = std::make_shared<史莱姆>(2, 5);
    mother->形态技能 = 资源::单例().技能字典.at(0).at(2);
    mother->分化();
    // The update ages the slime first, so 99 becomes 100 and the birth falls within this same
    // call.
    mother->寿命(99);
    slot().队伍 = {mother};
    slot().更新史莱姆寿命();
    ASSERT_EQ(slot().队伍.size(), 2u);
    EXPECT_EQ(slot().队伍[1]->颜色, "红色");
    EXPECT_THAT(提示.消息, Contains("等级5的红色母体史莱姆诞出一个新成员"));
    slot().更新史莱姆寿命();
    EXPECT_EQ(slot().队伍.size(), 2u) << "day 101 brings no child";
}

TEST_F(生命周期Test, MutationMovesTiersButKeepsTheElement) {
    for (int t = 0; t < 21; ++t) {
        std::set<int> results;
        for (int i = 0; i < 400; ++i) results.insert(史莱姆::天赋突变(t));
        for (int r : results) {
            EXPECT_EQ(r % 7, t % 7);
            EXPECT_GE(r, 0);
            EXPECT_LE(r, 20);
        }
        // Seven elements repeat over three tiers, so 10 is tier 1 of element 3 and may become 3,
        // 10 or 17. The steps are uneven: the lowest tier climbs one tier at most, while the
        // highest can fall by two.
        const std::set<int> expected = t < 7 ? std::set<int>{t, t + 7}
                                     : t < 14 ? std::set<int>{t - 7, t, t + 7}
                                              : std::set<int>{t - 14, t - 7, t};
        EXPECT_EQ(results, expected) << t;
    }
}

}  // namespace
}  // namespace gelhold
