/*
 * Redeems gift codes for the current player and compares the reply with what was added to the
 * gems, essence, food or team. Two of the codes come from the settings and the rest are known to
 * 礼品 itself. Daily codes depend on the device date, so the clock is fixed before each test and
 * released after it. All steps within a test act on one player, so their order matters.
 */
#include <gtest/gtest.h>

#include "explore/礼品.h"
#include "framework/storage/DeviceClock.h"
#include "framework/storage/Settings.h"
#include "model/史莱姆.h"
#include "model/资源.h"
#include "tests/model/存档测试.h"

namespace gelhold {
namespace {

class 礼品Test : public 存档测试 {
protected:
    void SetUp() override {
        存档测试::SetUp();
        Settings::instance().set("礼包码一", "111");
        Settings::instance().set("礼包码二", "222");
        DeviceClock::fix("2026-12-22 10:00:00");
    }
    void TearDown() override {
        DeviceClock::release();
        存档测试::TearDown();
    }
    玩家& p() { return 资源::单例().玩家(); }
};

// The totals run on from row to row. The first gift of 5000 ends at 5100, so the player starts
// with 100 essence; the later 500 makes 5600, and the gems go 0, 10, 15. A refused code leaves
// both as they were. The last rows show that codes are matched exactly: a trailing space, capitals
// or an empty text is unknown.
TEST_F(礼品Test, OneTimeCodesPayOnceAndDailyCodesOncePerDay) {
    struct Step {
        const char* code;
        const char* message;
        int gems;
        int essence;
    } steps[] = {
        {"wpxk792", "礼包领取成功,史莱姆精华+5000", 0, 5100},
        {"wpxk792", "该礼包只能领取一次", 0, 5100},
        {"wpxk681", "宝石+10", 10, 5100},
        {"wpxk681", "今天已经领取过了每日礼包了", 10, 5100},
        {"111", "每日礼包领取成功,史莱姆宝石+5", 15, 5100},
        {"222", "新手礼包领取成功,史莱姆精华+500", 15, 5600},
        {"222", "新手礼包只能领取一次", 15, 5600},
        {"wpxk681 ", "当前输入的礼包码不存在", 15, 5600},
        {"WPXK681", "当前输入的礼包码不存在", 15, 5600},
        {"", "当前输入的礼包码不存在", 15, 5600},
    };
    for (const auto& s : steps) {
        EXPECT_EQ(礼品::兑换(p(), s.code), s.message) << s.code;
        EXPECT_EQ(p().宝石, s.gems) << s.code;
        EXPECT_EQ(p().精华, s.essence) << s.code;
    }
    // Only 22 hours have passed, but the date has changed: a daily code goes by the calendar day.
    DeviceClock::fix("2026-12-23 08:00:00");
    EXPECT_EQ(礼品::兑换(p(), "wpxk681"), "宝石+10") << "a daily code works again the next day";
    EXPECT_EQ(p().每日礼包码.at("wpxk681"), "2026-12-23");
}

TEST_F(礼品Test, TheSettingsCodesAreThreeDigitsAndTwoDifferentOnes) {
    EXPECT_NO_THROW(礼品::检查设置());
    // Each pair breaks one rule: two equal codes, letters for digits, four digits for three.
    for (const auto& [first, second] : {std::pair{"111", "111"}, std::pair{"abc", "222"}, std::pair{"111", "2222"}}) {
        Settings::instance().set("礼包码一", first);
        Settings::instance().set("礼包码二", second);
        EXPECT_THROW(礼品::检查设置(), std::runtime_error) << first << " " << second;
    }
}

TEST_F(礼品Test, SlimeAndFoodGifts) {
    const std::size_t before = p().队伍.size();
    EXPECT_EQ(礼品::兑换(p(), "wpxk358"), "一只绿色史莱姆加入了队伍");
    EXPECT_EQ(礼品::兑换(p(), "wpxk469"), "一只红色史莱姆加入了队伍");
    ASSERT_EQ(p().队伍.size(), before + 2);
    EXPECT_EQ(p().队伍.back()->天赋索引列表[0].索引, 9);
    // From an empty store the gift makes 10000, yet reading gives the limit.
    p().食物(0);
    EXPECT_EQ(礼品::兑换(p(), "wpxk570"), "食物+10000");
    EXPECT_EQ(p().食物(), p().食物上限()) << "the store is raw; reading caps it";
}

}  // namespace
}  // namespace gelhold
