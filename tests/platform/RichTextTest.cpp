/*
 * Checks parseRichText, which cuts a string with colour tags into runs of text with a colour or
 * none, and parseTagColor, which reads the colour. Whole lists of runs are compared, so an extra
 * empty run fails a case too.
 */
#include "framework/platform/RichText.h"

#include <gtest/gtest.h>

#include <vector>

namespace gelhold {
namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

struct RichCase {
    const char* source;
    std::vector<TextRun> runs;
};

class RichTextTest : public ::testing::TestWithParam<RichCase> {};

TEST_P(RichTextTest, SplitsIntoColouredRunsWithoutTheTags) {
    EXPECT_EQ(parseRichText(GetParam().source), GetParam().runs) << GetParam().source;
}

// A short hex digit is doubled: the 8 in "#0f08" becomes 0x88, or 136 of 255. An inner closing tag
// returns to the outer colour, and an unclosed tag colours the text to its end. A tag with an
// unreadable colour stays in the text together with its closing tag.
INSTANTIATE_TEST_SUITE_P(
    Sources, RichTextTest,
    ::testing::Values(
        RichCase{"", {}},
        RichCase{"没有标签", {{"没有标签", std::nullopt}}},
        RichCase{"血量<color=#ff0000>-12</color>点", {{"血量", std::nullopt}, {"-12", kRed}, {"点", std::nullopt}}},
        RichCase{"<color=#f00>短</color>", {{"短", kRed}}},
        RichCase{"<color=#FF000080>半</color>", {{"半", Color{1, 0, 0, 128 / 255.0f}}}},
        RichCase{"<color=#0f08>半</color>", {{"半", Color{0, 1, 0, 136 / 255.0f}}}},
        RichCase{"<color=blue>名</color>", {{"名", kBlue}}},
        RichCase{"<color=\"#00ff00\">引</color>", {{"引", kGreen}}},
        RichCase{"<color=#ff0000>外<color=#00ff00>内</color>外</color>",
                 {{"外", kRed}, {"内", kGreen}, {"外", kRed}}},
        RichCase{"<color=#ff0000>甲</color>\n<color=#00ff00>乙</color>",
                 {{"甲", kRed}, {"\n", std::nullopt}, {"乙", kGreen}}},
        RichCase{"<color=#ff0000>没有结束", {{"没有结束", kRed}}},
        RichCase{"多余</color>", {{"多余</color>", std::nullopt}}},
        RichCase{"<color=#zzzzzz>坏</color>", {{"<color=#zzzzzz>坏</color>", std::nullopt}}},
        RichCase{"a<b>c", {{"a<b>c", std::nullopt}}},
        RichCase{"1 < 2 <color=#f00>", {{"1 < 2 ", std::nullopt}}}));

TEST(TagColor, ReadsEveryHexLengthAndNames) {
    // Without alpha digits the colour is opaque.
    EXPECT_EQ(parseTagColor("#009403"), (Color{0, 0x94 / 255.0f, 3 / 255.0f, 1}));
    EXPECT_EQ(parseTagColor("RED"), kRed);
    // Five digits match none of the accepted lengths.
    EXPECT_EQ(parseTagColor("#12345"), std::nullopt);
    EXPECT_EQ(parseTagColor("ff0000"), std::nullopt) << "hex needs its #";
    EXPECT_EQ(parseTagColor(""), std::nullopt);
}

}  // namespace
}  // namespace gelhold
