/*
 * Checks a map that is walked and indexed by the order in which keys were first added, not by
 * their sorting.
 */
#include "framework/core/OrderedMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gelhold {
namespace {

// A new key starts from zero, so c becomes 0 + 1 + 3 = 4 and still stands first.
TEST(OrderedMap, EnumeratesInFirstInsertionOrder) {
    OrderedMap<std::string, int> map;
    map["c"] += 1;
    map["a"] += 2;
    map["c"] += 3;  // an existing key keeps its place
    map.insert("b", 4);
    std::vector<std::string> keys;
    for (const auto& [k, v] : map) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(map.at("c"), 4);
    EXPECT_EQ(map.entryAt(1).first, "a");
}

TEST(OrderedMap, InsertRefusesARepeatedKeyAndKeepsTheFirstValue) {
    OrderedMap<int, int> map;
    EXPECT_TRUE(map.insert(1, 10));
    EXPECT_FALSE(map.insert(1, 20));
    EXPECT_EQ(map.at(1), 10);
    EXPECT_EQ(map.size(), 1u);
}

TEST(OrderedMap, MissingKeysAreReportedNotInvented) {
    OrderedMap<int, int> map{{1, 10}, {2, 20}};
    EXPECT_EQ(map.find(3), nullptr);
    EXPECT_FALSE(map.contains(3));
    EXPECT_THROW((void)map.at(3), std::out_of_range);
    // Erasing closes the gap: key 2 moves from position 1 to 0.
    EXPECT_TRUE(map.erase(1));
    EXPECT_FALSE(map.erase(1));
    EXPECT_EQ(map.entryAt(0).first, 2);
}

}  // namespace
}  // namespace gelhold
