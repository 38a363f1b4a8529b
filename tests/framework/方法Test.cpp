/*
 * Checks the number and colour helpers reached through one singleton, seeding the shared engine
 * generator so that the random cases repeat.
 */
#include "framework/utilities/方法.h"

#include <gtest/gtest.h>

#include <set>

#include "framework/core/Random.h"

namespace gelhold {
namespace {

TEST(随机数, IntegerFormIncludesBothBounds) {
    engineRandom().seed(7);
    std::set<int> seen;
    // With 2000 draws over six values, a bound that can be drawn is practically certain to turn
    // up.
    for (int i = 0; i < 2000; ++i) seen.insert(方法::单例().随机数(1, 6));
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(方法::单例().随机数(3, 3), 3);
    // With the bounds reversed, the first argument comes back.
    EXPECT_EQ(方法::单例().随机数(5, 4), 5);
}

TEST(随机数, FloatFormStaysWithinBothBounds) {
    engineRandom().seed(7);
    for (int i = 0; i < 5000; ++i) {
        const float v = 方法::单例().随机数(0.5f, 3.5f);
        ASSERT_GE(v, 0.5f);
        ASSERT_LE(v, 3.5f);
    }
}

TEST(颜色转换, ParsesTheFourHtmlForms) {
    struct Case {
        const char* text;
        Color expected;
    } cases[] = {
        {"ff0000", {1, 0, 0, 1}},
        {"00ff0080", {0, 1, 0, 128 / 255.0f}},
        {"00f", {0, 0, 1, 1}},
        {"fff0", {1, 1, 1, 0}},
        {"FFFFFF", {1, 1, 1, 1}},
        {"12345", {0, 0, 0, 1}},   // no such length
        {"gg0000", {0, 0, 0, 1}},  // not hexadecimal
    };
    // Short forms double each digit, so f means ff. Unreadable text gives opaque black.
    for (const auto& c : cases) EXPECT_EQ(方法::单例().颜色转换(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace gelhold
