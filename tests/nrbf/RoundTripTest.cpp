/*
 * Writes the sample graph to bytes, reads it back and checks that nothing was lost. The fixture
 * does this anew for each test, and the tests then look at the whole graph, the rewritten bytes,
 * or single features such as sharing, grids and runs of nulls. The last test reads without the
 * sample's class layouts.
 */
#include <gtest/gtest.h>

#include "SampleGraph.h"
#include "framework/nrbf/Reader.h"
#include "framework/nrbf/Writer.h"

namespace gelhold::nrbf::test {
namespace {

class RoundTrip : public ::testing::Test {
protected:
    // The order of these members matters: each is initialised from those above it, and root is a
    // view of an object in read.
    Sample sample = buildSample();
    std::vector<std::uint8_t> bytes = writeGraph(sample.graph, sampleLibrary);
    Graph read = readGraph(bytes, sampleSchema());
    ClassView root = read.classObject(read.root());
};

// Ids need not match between the two graphs, since graphDifference pairs objects by their place.
TEST_F(RoundTrip, ReadsBackTheSameGraph) { EXPECT_EQ(graphDifference(sample.graph, read), ""); }

TEST_F(RoundTrip, WritingAReadGraphAgainGivesTheSameBytes) {
    EXPECT_EQ(writeGraph(read, sampleLibrary), bytes);
    EXPECT_EQ(writeGraph(sample.graph, sampleLibrary), bytes) << "the writer must be deterministic";
}

TEST_F(RoundTrip, KeepsPrimitivesBitForBit) {
    EXPECT_EQ(root.member("数量").asInt32(), 1000);
    EXPECT_EQ(root.member("比例").asSingle(), 0.1f);
    EXPECT_TRUE(root.member("开启").asBool());
    EXPECT_EQ(root.member("任意").asDouble(), -1e300);
    EXPECT_TRUE(root.member("空").isNull());
    // Item 1 of 地形表 is the hills terrain, whose negative depth and 大数 show that signs survive in
    // both integer widths.
    const ClassView hills = read.classObject(read.array(root.member("地形表").reference()).items[1].reference());
    EXPECT_EQ(read.string(hills.member("名称").reference()), "山地");
    EXPECT_EQ(hills.member("深度").asInt32(), -1);
    EXPECT_EQ(hills.member("大数").asInt64(), -5);
}

TEST_F(RoundTrip, SharedObjectsStayShared) {
    const ObjectId current = root.member("当前").reference();
    EXPECT_EQ(root.member("边界").reference(), current);
    EXPECT_EQ(read.array(root.member("地形表").reference()).items[0].reference(), current);
    // The cycle: the object array refers back to the root.
    const ArrayView misc = read.array(root.member("杂项").reference());
    // The root reference sits at index 404 of 406, just before the grid.
    EXPECT_EQ(misc.items[misc.items.size() - 2].reference(), read.root());
}

TEST_F(RoundTrip, EqualStringsBecomeOneObject) {
    EXPECT_EQ(root.member("名字").reference(), root.member("别名").reference());
    const ArrayView tags = read.array(root.member("标签").reference());
    // Tags 0 and 2 are both 甲, and tag 3 has the same text as the root's 名字, so sharing must work
    // within one array and across objects.
    EXPECT_EQ(tags.items[0].reference(), tags.items[2].reference());
    EXPECT_EQ(tags.items[3].reference(), root.member("名字").reference());
}

TEST_F(RoundTrip, KeepsTheRectangularGrid) {
    const ArrayView grid = read.array(root.member("格子").reference());
    EXPECT_EQ(*grid.element, MemberType::ofString());
    // A fatal check, because the lengths are indexed right after it.
    ASSERT_EQ(grid.rank(), 2u);
    EXPECT_EQ(grid.lengths[0], 4);
    EXPECT_EQ(grid.lengths[1], 4);
    EXPECT_TRUE(grid.items[5].isNull());
    EXPECT_EQ(read.string(grid.items[7].reference()), "面1");
}

TEST_F(RoundTrip, ExpandsNullRuns) {
    const ArrayView misc = read.array(root.member("杂项").reference());
    // 2 + 1 + 100 + 1 + 300 + 1 + 1 items. The run of 300 is too long for a count held in one
    // byte, while the run of 100 fits.
    ASSERT_EQ(misc.items.size(), 406u);
    EXPECT_TRUE(misc.items[1].isNull());
    EXPECT_EQ(misc.items[2].asInt32(), 42);
    for (std::size_t i = 3; i < 103; ++i) EXPECT_TRUE(misc.items[i].isNull()) << i;
    EXPECT_EQ(read.string(misc.items[103].reference()), "杂");
    for (std::size_t i = 104; i < 404; ++i) EXPECT_TRUE(misc.items[i].isNull()) << i;
}

TEST(RoundTripDumpMode, ReadsWithoutKnowingTheClasses) {
    const Sample sample = buildSample();
    const Graph read = readGraph(writeGraph(sample.graph, sampleLibrary), Schema::acceptingAnyClass());
    EXPECT_EQ(graphDifference(sample.graph, read), "");
}

}  // namespace
}  // namespace gelhold::nrbf::test
