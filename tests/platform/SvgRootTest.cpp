/*
 * Checks how the root element of an SVG is read and rewritten. SvgRoot::parse takes the picture's
 * size from the root tag, or gives nothing when it cannot tell, and stretchedTo returns the text
 * with a root that fills a new size. Both tests are driven by tables, one run for each case.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "framework/platform/SvgRoot.h"

namespace gelhold {
namespace {

struct RootCase {
    const char* what;
    const char* svg;
    // nullopt means that parse must give no root at all, not a root with a size of zero.
    std::optional<std::pair<int, int>> size;
};

class SvgRootSize : public ::testing::TestWithParam<RootCase> {};

TEST_P(SvgRootSize, ComesFromTheRootAttributes) {
    const RootCase& c = GetParam();
    const std::optional<SvgRoot> root = SvgRoot::parse(c.svg);
    // An ASSERT, because the comparison below dereferences c.size and is reached only if both
    // sides have a value.
    ASSERT_EQ(root.has_value(), c.size.has_value()) << c.what;
    if (root) {
        EXPECT_EQ(std::make_pair(root->pixelWidth(), root->pixelHeight()), *c.size) << c.what;
    }
}

// Fractions round up so that nothing is cut off: 10.2 × 3.9 needs 11 × 4 pixels. The viewBox
// stands in for a width and height that are absent, not for ones that are not understood: the
// percentage case has a good viewBox and still gives nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, SvgRootSize,
    ::testing::Values(
        RootCase{"plain numbers", R"(<svg xmlns="http://www.w3.org/2000/svg" width="220" height="170">)", {{220, 170}}},
        RootCase{"pixels", R"(<svg width="40px" height = '20px'></svg>)", {{40, 20}}},
        RootCase{"fractions round up", R"(<svg width="10.2" height="3.9"/>)", {{11, 4}}},
        RootCase{"the viewBox when there is no width and height", R"(<svg viewBox="0 0 64,32"/>)", {{64, 32}}},
        RootCase{"width and height before the viewBox", R"(<svg viewBox="0 0 64 32" width="16" height="8"/>)", {{16, 8}}},
        RootCase{"past a declaration and a comment",
                 "<?xml version=\"1.0\"?>\n<!-- <svg width=\"1\" height=\"1\"> -->\n<svg width=\"5\" height=\"6\">",
                 {{5, 6}}},
        RootCase{"a longer tag name is not the root", R"(<svgx width="1" height="1"/><svg width="7" height="9"/>)",
                 {{7, 9}}},
        RootCase{"other units are not understood", R"(<svg width="10mm" height="10mm"/>)", std::nullopt},
        RootCase{"percentages are not understood", R"(<svg width="100%" height="100%" viewBox="0 0 5 5"/>)",
                 std::nullopt},
        RootCase{"no size at all", R"(<svg xmlns="http://www.w3.org/2000/svg"><rect/></svg>)", std::nullopt},
        RootCase{"a broken viewBox", R"(<svg viewBox="0 0 wide"/>)", std::nullopt},
        RootCase{"an empty size", R"(<svg width="0" height="10"/>)", std::nullopt},
        RootCase{"a tag that never ends", R"(<svg width="10" height="10)", std::nullopt},
        RootCase{"not an svg", "<html><body/></html>", std::nullopt}));

struct StretchCase {
    const char* what;
    const char* svg;
    bool stretches;
    const char* expectedRoot;  // the root element the stretched picture starts with
};

class SvgRootStretch : public ::testing::TestWithParam<StretchCase> {};

TEST_P(SvgRootStretch, RewritesOnlyTheRootElement) {
    const StretchCase& c = GetParam();
    const std::optional<SvgRoot> root = SvgRoot::parse(c.svg);
    ASSERT_TRUE(root) << c.what;
    // The cases share the target 90 × 30. A root of 40 × 20 is scaled by 2.25 across and 1.5 down,
    // so a stretch that kept the proportions would show.
    const std::optional<std::string> out = root->stretchedTo(c.svg, 90, 30);
    ASSERT_EQ(out.has_value(), c.stretches) << c.what;
    if (!out) return;
    // The root ends at the first '>', which holds as long as no attribute value in the table
    // contains one.
    EXPECT_EQ(out->substr(0, out->find('>') + 1), c.expectedRoot) << c.what;
    const std::string body(c.svg);
    EXPECT_EQ(out->substr(out->find('>') + 1), body.substr(body.find('>') + 1)) << c.what;
}

// Where a root has no viewBox its old size becomes one, so the shapes inside keep their
// coordinates. The refused case would fit its 10 × 10 square into 40 × 20 as 20 × 20 with a bar of
// 10 on either side; preserveAspectRatio="none" would stretch those bars away and change the
// picture.
INSTANTIATE_TEST_SUITE_P(
    Cases, SvgRootStretch,
    ::testing::Values(
        StretchCase{"user coordinates come from the old size", R"(<svg xmlns="x" width="40" height="20"><rect/></svg>)",
                    true, R"(<svg xmlns="x" width="90" height="30" viewBox="0 0 40 20" preserveAspectRatio="none">)"},
        StretchCase{"a viewBox is kept", R"(<svg viewBox="1 2 3 4" width="30" height="40"/>)", true,
                    R"(<svg width="90" height="30" viewBox="1 2 3 4" preserveAspectRatio="none"/>)"},
        StretchCase{"a quote inside a value keeps its other quotes", R"(<svg id='a"b' width="4" height="2"/>)", true,
                    R"(<svg id='a"b' width="90" height="30" viewBox="0 0 4 2" preserveAspectRatio="none"/>)"},
        StretchCase{"a picture letterboxed inside its box cannot be stretched by its root",
                    R"(<svg viewBox="0 0 10 10" width="40" height="20"/>)", false, ""}));

}  // namespace
}  // namespace gelhold
