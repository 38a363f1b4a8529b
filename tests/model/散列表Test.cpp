#include "model/散列表.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace gelhold {
namespace {

constexpr auto any = [](std::uint32_t) { return true; };

TEST(散列表, FindsNothingBeforeAnythingIsStored) {
    const 散列表 table;
    EXPECT_EQ(table.找(1, any), nullptr);
}

// Enough entries to grow the table many times over; keys close together and
// far apart, as addresses and text hashes are.
TEST(散列表, KeepsEveryValueAcrossGrowth) {
    散列表 table;
    constexpr std::uint32_t n = 20000;
    const auto key = [](std::uint32_t i) { return (std::uint64_t{i} << (i % 3 == 0 ? 40 : 4)) + 1; };
    for (std::uint32_t i = 0; i < n; ++i) table.放(key(i), i);
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint32_t* found = table.找(key(i), any);
        ASSERT_NE(found, nullptr) << "key " << key(i);
        EXPECT_EQ(*found, i);
    }
    EXPECT_EQ(table.找(2, any), nullptr);
    EXPECT_EQ(table.找(~std::uint64_t{0}, any), nullptr);
}

// Texts of one hash share a key; the caller's test of the value tells them apart.
TEST(散列表, TellsTheValuesOfOneKeyApartByTheCallersTest) {
    散列表 table;
    table.放(7, 10);
    table.放(7, 11);
    table.放(8, 12);
    const auto is = [](std::uint32_t wanted) { return [wanted](std::uint32_t value) { return value == wanted; }; };
    ASSERT_NE(table.找(7, is(10)), nullptr);
    EXPECT_EQ(*table.找(7, is(10)), 10u);
    ASSERT_NE(table.找(7, is(11)), nullptr);
    EXPECT_EQ(*table.找(7, is(11)), 11u);
    EXPECT_EQ(table.找(7, is(12)), nullptr) << "a value under another key";
    EXPECT_EQ(*table.找(8, any), 12u);
}

}  // namespace
}  // namespace gelhold
