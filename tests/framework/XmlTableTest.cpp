/*
 * Parses small XML tables from strings and reads them by position: a table gives rows, a row gives
 * attributes and child rows, and an attribute converts itself to the type asked for. Conversion
 * happens on access, so a table with an unusable value still loads and throws only when that value
 * is read. Many checks compare the text of the TableError, since that text has to lead the reader
 * to the faulty cell.
 */
#include "framework/storage/XmlTable.h"

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "framework/storage/PackagedResources.h"

namespace gelhold {
namespace {

using ::testing::HasSubstr;

// Only a TableError becomes text; another kind of exception escapes and fails the test.
std::string failureOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const TableError& e) {
        return e.what();
    }
    return "no error";
}

constexpr const char* kTable = R"(<?xml version="1.0" encoding="utf-8"?>
<!-- a note before the root is fine -->
<数据>
  <行 a="12" b="0.5" c="3-5" d="abc" e="7" f="1-2-3"/>
  <组>
    <子 x="1"/>
  </组>
</数据>
)";

TEST(XmlTable, ReadsRowsAndAttributesByPosition) {
    XmlTable table("测试", kTable);
    // The two rows are 行 and 组; neither the note nor the whitespace between elements counts as
    // one.
    ASSERT_EQ(table.rows().size(), 2u);
    const XmlRow& row = table.row(0);
    EXPECT_EQ(row.line(), 4);
    EXPECT_EQ(row.attribute(0).asInt(), 12);
    EXPECT_EQ(row.attribute(1).asFloat(), 0.5f);
    EXPECT_EQ(row.attribute(2).asIntRange(), (Range<int>{3, 5}));
    EXPECT_EQ(row.attribute(5).asIntRange(), (Range<int>{1, 2})) << "only the first two parts count";
    EXPECT_EQ(table.row(1).child(0).attribute(0).name(), "x");
}

TEST(XmlTable, ErrorsNameTableLineElementAttributeAndExpectation) {
    XmlTable table("测试", kTable);
    const XmlRow& row = table.row(0);
    struct Case {
        std::function<void()> action;
        std::string expected;
    } cases[] = {
        {[&] { (void)row.attribute(3).asInt(); }, "表“测试”第 4 行 <行>：第 4 个属性 d=\"abc\"：应为一个整数"},
        {[&] { (void)row.attribute(4).asIntRange(); }, "第 5 个属性 e=\"7\"：应为用“-”连接的范围"},
        {[&] { (void)row.attribute(3).asFloat(); }, "应为一个小数"},
        {[&] { (void)row.attribute(9); }, "第 4 行 <行>：至少需要 10 个属性，只有 6 个"},
        {[&] { (void)row.child(0); }, "至少需要 1 个子元素，只有 0 个"},
        {[&] { (void)table.row(2); }, "表“测试”：<数据> 至少需要 3 个子元素"},
    };
    // Messages count from 1 while the code counts from 0: attribute(3) is reported as the fourth,
    // and attribute(9) needs 10 attributes where the row has 6.
    for (const auto& c : cases) EXPECT_THAT(failureOf(c.action), HasSubstr(c.expected));
}

TEST(XmlTable, RejectsNumbersWithTrailingJunk) {
    XmlTable table("测试", R"(<数据><行 a="12x" b="1.5.2" c="1-x" d="-3"/></数据>)");
    const XmlRow& row = table.row(0);
    EXPECT_THROW((void)row.attribute(0).asInt(), TableError);
    EXPECT_THROW((void)row.attribute(1).asFloat(), TableError);
    EXPECT_THROW((void)row.attribute(2).asIntRange(), TableError);
    EXPECT_THROW((void)row.attribute(3).asIntRange(), TableError) << "bounds cannot be negative";
}

TEST(XmlTable, WeightsAndMultipliersRefuseOnlyNumbersBelowZero) {
    XmlTable table("测试", R"(<数据><行 a="-3" b="-0.5" c="0" d="-0" e="1e-3"/></数据>)");
    const XmlRow& row = table.row(0);
    EXPECT_EQ(row.attribute(0).asInt(), -3) << "a plain integer may be negative";
    EXPECT_THAT(failureOf([&] { (void)row.attribute(0).asNonNegativeInt(); }),
                HasSubstr("第 1 个属性 a=\"-3\"：应为一个不小于 0 的整数"));
    EXPECT_THAT(failureOf([&] { (void)row.attribute(1).asNonNegativeFloat(); }),
                HasSubstr("第 2 个属性 b=\"-0.5\"：应为一个不小于 0 的小数"));
    EXPECT_EQ(row.attribute(2).asNonNegativeInt(), 0);
    // Minus zero is not below zero, and it compares equal to 0.0f.
    EXPECT_EQ(row.attribute(3).asNonNegativeFloat(), 0.0f);
    EXPECT_EQ(row.attribute(4).asNonNegativeFloat(), 0.001f);
}

TEST(XmlTable, ProblemsOfTheWholeTableNameIt) {
    EXPECT_EQ(failureOf([] { XmlTable("天赋", "<数据/>").fail("缺少天赋索引 0"); }), "表“天赋”：缺少天赋索引 0");
}

TEST(XmlTable, DocumentLevelProblemsAreReported) {
    EXPECT_THAT(failureOf([] { XmlTable("坏", "<数据><行></数据>"); }), HasSubstr("表“坏”第 1 行：XML 格式错误"));
    EXPECT_THAT(failureOf([] { XmlTable("坏", "<根/>"); }), HasSubstr("缺少根元素 <数据>"));
    EXPECT_THAT(failureOf([] { XmlTable("坏", "<数据>文字<行/></数据>"); }), HasSubstr("子节点应为元素"));
}

TEST(XmlTable, MissingResourceNamesThePath) {
    // The root is shared by the whole program, so the test sets it instead of relying on what an
    // earlier one left.
    PackagedResources::setRoot(GELHOLD_TEST_FIXTURES);
    try {
        XmlTable::load("没有这张表");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), HasSubstr("找不到资源“xml/没有这张表”"));
    }
    // A name that climbs out of the root is answered with an empty path, not with an exception as
    // load gives for a missing table.
    EXPECT_TRUE(PackagedResources::locate("../etc/passwd").empty());
}

}  // namespace
}  // namespace gelhold
