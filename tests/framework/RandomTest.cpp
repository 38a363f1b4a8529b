/*
 * Draws from seeded generators and checks the bounds of each range, so every run sees the same
 * numbers.
 */
#include "framework/core/Random.h"

#include <gtest/gtest.h>

#include <set>

namespace gelhold {
namespace {

TEST(Random, IntegerRangeExcludesItsUpperArgument) {
    Random random(1);
    std::set<int> seen;
    // With six possible values, 2000 draws leave practically no chance of missing one.
    for (int i = 0; i < 2000; ++i) seen.insert(random.range(1, 7));
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6}));
}

TEST(Random, EmptyIntegerRangeYieldsItsLowerEnd) {
    Random random(1);
    EXPECT_EQ(random.range(5, 5), 5);
    EXPECT_EQ(random.range(5, 4), 5);
}

TEST(Random, WholeIntegerRangeDoesNotOverflow) {
    Random random(3);
    for (int i = 0; i < 100; ++i) {
        // The width is 2 to the power 32 less 1, which does not fit in an int.
        const int v = random.range(INT32_MIN, INT32_MAX);
        EXPECT_LT(v, INT32_MAX);
    }
}

TEST(Random, FloatRangeStaysWithinBothEnds) {
    Random random(2);
    for (int i = 0; i < 10000; ++i) {
        const float v = random.range(0.5f, 3.5f);
        ASSERT_GE(v, 0.5f);
        ASSERT_LE(v, 3.5f);
    }
    EXPECT_EQ(random.range(2.0f, 2.0f), 2.0f);
}

TEST(Random, SameSeedReplaysTheSameDraws) {
    Random a(42), b(42);
    for (int i = 0; i < 100; ++i) {
        // Both kinds of draw alternate, so they must advance the two generators alike.
        EXPECT_EQ(a.range(0, 1000), b.range(0, 1000));
        EXPECT_EQ(a.unit(), b.unit());
    }
}

}  // namespace
}  // namespace gelhold
