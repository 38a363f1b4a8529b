#include "framework/utilities/方法.h"

#include <gtest/gtest.h>

#include <set>

#include "framework/storage/PackagedResources.h"
#include "framework/core/Random.h"

namespace gelhold {
namespace {

TEST(随机数, IntegerFormIncludesBothBounds) {
    engineRandom().seed(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(方法::单例().随机数(1, 6));
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(方法::单例().随机数(3, 3), 3);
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
    for (const auto& c : cases) EXPECT_EQ(方法::单例().颜色转换(c.text), c.expected) << c.text;
}

TEST(判断数字, AcceptsExactly32BitIntegers) {
    struct Case {
        const char* text;
        bool expected;
    } cases[] = {{"42", true},         {" -7 ", true},        {"+3", true},  {"2147483647", true},
                 {"2147483648", false}, {"-2147483649", false}, {"1.5", false}, {"", false},
                 {"12a", false},        {"--1", false}};
    for (const auto& c : cases) EXPECT_EQ(方法::单例().判断数字(c.text), c.expected) << c.text;
}

TEST(命中, ComparesTheDrawWithTheThreshold) {
    EXPECT_TRUE(方法::单例().命中(1, 1, 2));
    EXPECT_FALSE(方法::单例().命中(2, 2, 2)) << "integers need the draw strictly below";
    EXPECT_TRUE(方法::单例().命中(0.5f, 0.5f, 0.5f)) << "floats accept equality";
}

TEST(读取csv, SplitsRowsAndKeepsQuotedCommas) {
    PackagedResources::setRoot(GELHOLD_TEST_FIXTURES);
    const auto table = 方法::单例().读取csv("样例");
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[1], (std::vector<std::string>{"史莱姆", "黏,软", "3"}));
    EXPECT_EQ(table[2], (std::vector<std::string>{"孢子", "食物", ""})) << "short rows are padded";
}

TEST(随机名字, IsAFamilyNameAndOneOrTwoGivenCharacters) {
    engineRandom().seed(11);
    std::set<std::size_t> lengths;
    for (int i = 0; i < 200; ++i) {
        const std::string name = 方法::单例().随机名字();
        lengths.insert(name.size() / 3);  // every character here is three UTF-8 bytes
    }
    EXPECT_TRUE(lengths.count(2) && lengths.count(3));
    EXPECT_LE(*lengths.rbegin(), 4u);
}

TEST(随机颜色, IsOpaqueWithChannelsInRange) {
    const Color c = 方法::单例().随机颜色();
    EXPECT_EQ(c.a, 1.0f);
    for (float v : {c.r, c.g, c.b}) {
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
    }
}

}  // namespace
}  // namespace gelhold
