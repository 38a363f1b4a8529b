#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "framework/core/OrderedMap.h"
#include "model/成长名.h"

namespace gelhold {
namespace {

TEST(成长名Test, TheSameTextIsTheSameNameAndANameGivesItsTextBack) {
    const 成长名 life = "生命成长";
    EXPECT_EQ(life, 成长名(std::string("生命成长")));
    EXPECT_NE(life, 成长名("智力"));
    EXPECT_EQ(life.文本(), "生命成长");
    EXPECT_EQ(成长名().文本(), "");
    EXPECT_EQ(成长名(""), 成长名());
    EXPECT_EQ(fmt::format("[{}]", life), "[生命成长]");
    const 成长名 strange = "没有哪张表里有的成长，名字还很长很长";  // longer than a short string holds
    EXPECT_EQ(strange.文本(), "没有哪张表里有的成长，名字还很长很长");
}

TEST(成长名Test, AMapLookedUpByTextFindsItsEntriesAndNamesWhatItLacks) {
    OrderedMap<成长名, float> growths{{"生命成长", 1.5f}, {"智力", 0.5f}};
    EXPECT_EQ(growths.at("智力"), 0.5f);
    EXPECT_EQ(growths.entryAt(0).first, "生命成长");
    try {
        growths.at("火焰元素");
        FAIL() << "a missing key is an error";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("火焰元素"), std::string::npos) << e.what();
    }
}

// In a child process, so that the full list does not outlast the case.
TEST(成长名Test, NoMoreNamesThanTheListHoldsAreTaken) {
    // Other cases may have left the save's writing thread running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::size_t made = 0;
            try {
                for (; made <= 成长名::kMostNames; ++made) 成长名(fmt::format("名{}", made));
            } catch (const std::length_error&) {
                // The names already there still stand.
                std::_Exit(made < 成长名::kMostNames && 成长名("名7").文本() == "名7" ? 0 : 2);
            }
            std::_Exit(1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace gelhold
