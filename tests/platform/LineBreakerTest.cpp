/*
 * Checks breakLines with a measuring function that gives every character the same width, so each
 * expected break can be found by counting characters. One table compares whole lists of lines. A
 * second test sweeps many widths and checks two rules about marks and words instead of exact
 * lines. Both turn the result into plain strings through lineTexts, while the last two tests look
 * at the pieces and widths directly.
 */
#include "framework/platform/LineBreaker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gelhold {
namespace {

// Every character 10 pixels wide.
int tenPixels(char32_t) { return 10; }

// Joins the pieces of each line again, so a case compares only where lines end and not how they
// are cut into runs. A line without pieces stays in the list as "".
std::vector<std::string> lineTexts(const std::vector<TextLine>& lines) {
    std::vector<std::string> out;
    for (const TextLine& line : lines) {
        std::string text;
        for (const LinePiece& p : line.pieces) text += p.text;
        out.push_back(text);
    }
    return out;
}

struct BreakCase {
    const char* what;
    const char* text;
    // In pixels: at ten per character, 30 holds three characters. 0 turns wrapping off, so only
    // line feeds break.
    int wrap;
    std::vector<std::string> lines;
};

class LineBreakerTest : public ::testing::TestWithParam<BreakCase> {};

TEST_P(LineBreakerTest, BreaksWhereALineMayEnd) {
    const BreakCase& c = GetParam();
    EXPECT_EQ(lineTexts(breakLines({{c.text, std::nullopt}}, tenPixels, c.wrap)), c.lines) << c.what;
}

// In "打开 settings，改字体" at 110, "打开 settings" is exactly 11 characters and would fit, but the comma
// would be the twelfth. It may not begin a line, so the word goes down with it, and "settings，改字"
// fills the next 11. In the same way "一二，三四" at 20 gives up 二 to the second line to keep the comma
// off its start.
INSTANTIATE_TEST_SUITE_P(
    Texts, LineBreakerTest,
    ::testing::Values(
        BreakCase{"empty text is one empty line", "", 0, {""}},
        BreakCase{"no wrapping: one line however long", "一二三四五六七八", 0, {"一二三四五六七八"}},
        BreakCase{"line feeds always break", "甲\n乙\n\n丙", 0, {"甲", "乙", "", "丙"}},
        BreakCase{"Chinese breaks between any two characters", "一二三四五六七", 30, {"一二三", "四五六", "七"}},
        BreakCase{"exactly full stays on the line", "一二三", 30, {"一二三"}},
        BreakCase{"words break at spaces, which are dropped", "ab cd ef", 50, {"ab cd", "ef"}},
        BreakCase{"a word longer than the line breaks inside", "abcdefgh", 30, {"abc", "def", "gh"}},
        BreakCase{"closing punctuation stays with its word", "一二，三四", 20, {"一", "二，", "三四"}},
        BreakCase{"an opening bracket goes with what follows", "一（二）", 30, {"一", "（二）"}},
        BreakCase{"many spaces at the break are all dropped", "ab   cd", 40, {"ab", "cd"}},
        BreakCase{"Latin after Chinese may break at the seam", "寿命ab", 30, {"寿命", "ab"}},
        BreakCase{"wrapping restarts after a line feed", "一二\n三四五", 20, {"一二", "三四", "五"}},
        BreakCase{"a mark with no place to go hangs past the edge", "一。二", 10, {"一。", "二"}},
        BreakCase{"marks hanging at the end add no empty line", "一……", 10, {"一……"}},
        BreakCase{"marks hanging before a line feed add no empty line", "一。\n二", 10, {"一。", "二"}},
        BreakCase{"a Latin word and its comma move down together", "打开 settings，改字体", 110, {"打开", "settings，改字", "体"}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// Marks that close a phrase: a line never begins with one.
bool beginsWithClosingMark(const std::string& line) {
    // Each mark takes several bytes in UTF-8, so it is held as a string and compared as a prefix,
    // not as a single char.
    static const char* const marks[] = {"，", "。", "、", "）", "」", "』", "》", "！", "？", "；", "：", "…"};
    for (const char* mark : marks)
        if (line.starts_with(mark)) return true;
    return false;
}

struct PunctuationCase {
    const char* what;
    const char* text;
    // Latin words that must each stay on one line wherever they fit.
    std::vector<std::string> words;
};

class LineBreakerPunctuationTest : public ::testing::TestWithParam<PunctuationCase> {};

// At every width from two characters to the whole text, so that each mark
// meets the end of a line somewhere.
TEST_P(LineBreakerPunctuationTest, NoLineBeginsWithAClosingMarkAndNoWordIsSplit) {
    const PunctuationCase& c = GetParam();
    // Goes up one character at a time. The longest text here has 36 characters, or 360 pixels, so
    // the last widths hold every text on one line.
    for (int wrap = 20; wrap <= 400; wrap += 10) {
        const std::vector<std::string> lines = lineTexts(breakLines({{c.text, std::nullopt}}, tenPixels, wrap));
        std::string joined;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // The first line is exempt: its start is the start of the text, not a place the
            // breaker chose.
            EXPECT_FALSE(i > 0 && beginsWithClosingMark(lines[i])) << c.what << ", width " << wrap << ": " << lines[i];
            // The line feed keeps the ends of neighbouring lines apart. A word cut in two becomes
            // "sett\nings" and the search below no longer finds it.
            joined += lines[i] + "\n";
        }
        for (const std::string& word : c.words) {
            // size() counts bytes, which equals characters only because the listed words are
            // ASCII. "settings" needs 80 pixels, so below that width it has to be cut and is not
            // checked.
            if (static_cast<int>(word.size()) * 10 > wrap) continue;
            EXPECT_NE(joined.find(word), std::string::npos) << c.what << ", width " << wrap << ": " << word << " split";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LineBreakerPunctuationTest,
    ::testing::Values(
        PunctuationCase{"commas and a full stop", "食物不足，全队损失血蓝，请尽快寻找食物。", {}},
        PunctuationCase{"brackets and corner quotes", "点击「开始游戏」进入（第一个）存档。", {}},
        PunctuationCase{"a pause mark and an ellipsis", "精华、食物、宝石……都在卡牌里！", {}},
        PunctuationCase{"question and exclamation marks", "要迁徙吗？确定！取消？", {}},
        PunctuationCase{"Latin words among Chinese", "打开 gelhold 的 settings 文件，修改 font 一项。", {"gelhold", "settings", "font"}},
        PunctuationCase{"a word right before a comma", "版本 Linux，桌面 SDL。", {"Linux", "SDL"}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(LineBreaker, KeepsEachRunsPiecesAndWidths) {
    const std::vector<TextRun> runs{{"攻击", std::nullopt}, {"+12", Color{1, 0, 0, 1}}, {"点伤害", std::nullopt}};
    // 攻击 takes 20 and "+12" takes 30, which makes 50. One more character would reach 60, past 55,
    // so the third run starts a new line.
    const std::vector<TextLine> lines = breakLines(runs, tenPixels, 55);
    // Stops the test here on a wrong count, since the indexing below would otherwise read past the
    // end of the vector.
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(lines[0].pieces.size(), 2u);
    // The first value of a piece is the index of its run in the input, which leads back to the
    // run's colour.
    EXPECT_EQ(lines[0].pieces[0], (LinePiece{0, "攻击", 20}));
    EXPECT_EQ(lines[0].pieces[1], (LinePiece{1, "+12", 30})) << "\"+12\" is one word and fits";
    EXPECT_EQ(lines[0].width, 50);
    ASSERT_EQ(lines[1].pieces.size(), 1u);
    EXPECT_EQ(lines[1].pieces[0], (LinePiece{2, "点伤害", 30}));
}

TEST(LineBreaker, PassesMalformedBytesThroughAsOneCharacterEach) {
    // The literal is in two parts because a hex escape takes in every hex digit that follows, and
    // "b" is one. The four characters are a, two stray bytes and b, hence the width of 40.
    const std::vector<TextLine> lines = breakLines({{"a\xff\xfe" "b", std::nullopt}}, tenPixels, 0);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].width, 40);
    EXPECT_EQ(lines[0].pieces[0].text, "a\xff\xfe" "b");
}

}  // namespace
}  // namespace gelhold
