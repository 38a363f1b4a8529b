/*
 * Pins down the writer's exact byte layout. One small graph is built through the graph API and
 * once more as literal bytes; the writer must turn the first into the second, and a graph read
 * from those bytes must write back to them unchanged. A change in record order, in the numbering
 * of ids or in the choice of null record therefore fails here. The remaining tests cover the
 * library name, the length prefix in front of strings, and text the writer refuses.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "Bytes.h"
#include "framework/nrbf/ByteReader.h"
#include "framework/nrbf/ByteWriter.h"
#include "framework/nrbf/Reader.h"
#include "framework/nrbf/Writer.h"

namespace gelhold::nrbf::test {
namespace {

// One member of each sort that is encoded differently: a primitive, a string, a reference to the
// same class, and an object that may hold anything. The member order is also the order of names,
// types and values in the bytes below.
ClassLayout pointLayout() {
    return {"点",
            {{"横", MemberType::ofPrimitive(PrimitiveType::Int32)},
             {"名", MemberType::ofString()},
             {"邻", MemberType::ofClass("点")},
             {"值", MemberType::ofObject()}}};
}

// Two points, the second reached through the first; an object array with a
// string, two more arrays and null runs of 1, 3 and 256 items.
Graph pointGraph() {
    Graph graph;
    // Both points use this one layout, which lets the second be written as a short record that
    // refers to the first one's id.
    const LayoutIndex point = graph.addLayout(pointLayout());
    const Value bMembers[] = {Value::ofInt32(-1), Value::ofReference(graph.addString("甲")), Value::null(),
                              Value::ofSingle(1.5f)};
    const ObjectId b = graph.addClassObject(point, bMembers);
    // The grid's cells, row by row: 丙 and null, then null and 甲. The two nulls are adjacent in
    // that order, so they are written as one run across the row boundary.
    const Value cells[] = {Value::ofReference(graph.addString("丙")), Value::null(), Value::null(),
                           Value::ofReference(graph.addString("甲"))};
    const std::int32_t gridLengths[] = {2, 2};
    const ObjectId grid = graph.addArray(MemberType::ofString(), gridLengths, cells);
    const Value numbers[] = {Value::ofInt32(5), Value::ofInt32(6)};
    const ObjectId primitives = graph.addArray(MemberType::ofPrimitive(PrimitiveType::Int32), numbers);
    // Eight items, then 256 nulls, make the 264 in the array's header. The run lengths pick three
    // encodings: 1 is a plain null record, 3 has its count in one byte, and 256 is the first count
    // that no longer fits in one.
    std::vector<Value> items{Value::null(), Value::ofReference(b), Value::null(), Value::null(), Value::null(),
                             Value::ofReference(graph.addString("乙")), Value::ofReference(grid),
                             Value::ofReference(primitives)};
    items.insert(items.end(), 256, Value::null());
    const ObjectId objects = graph.addArray(MemberType::ofObject(), items);
    const Value aMembers[] = {Value::ofInt32(7), Value::ofReference(graph.addString("甲")), Value::ofReference(b),
                              Value::ofReference(objects)};
    // The root is added last because its members need the ids of the other objects. In the file it
    // still has id 1: ids there follow the order of writing, not of adding.
    graph.setRoot(graph.addClassObject(point, aMembers));
    return graph;
}

// The same graph assembled by hand, record by record.
std::vector<std::uint8_t> pointBytes() {
    // Objects are only referred to where they are met and written out later, while strings stand
    // in place at first sight. So the root hands out 3 to 甲, 4 to the second point and 5 to the
    // object array; 丙 gets 9, since its grid is written after 7 and 8 were given away.
    Bytes bytes;
    bytes.raw({0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00});
    bytes.library(2, "gelhold");
    // Root point, id 1: ClassWithMembersAndTypes.
    bytes.u8(5).i32(1).str("点").i32(4).str("横").str("名").str("邻").str("值");
    // The four member types come first, then the extra data of those that need it: 8 for Int32,
    // then the class name with its library id. The last 2 is the library of the root's own class.
    bytes.raw({0, 1, 4, 2}).u8(8).str("点").i32(2).i32(2);
    bytes.i32(7).u8(6).i32(3).str("甲").u8(9).i32(4).u8(9).i32(5);
    // Second point, id 4: ClassWithId on the root's layout; the string is a reference now.
    bytes.u8(1).i32(4).i32(1);
    // The 1.5 sits in a member typed as object, so its record has to name the primitive type, 11,
    // before the value. The -1 needs no such mark, as the layout already gives its type.
    bytes.i32(-1).u8(9).i32(3).u8(10).u8(8).u8(11).f32(1.5f);
    // Object array, id 5.
    bytes.u8(16).i32(5).i32(264);
    // The records add up to the array's length: 1 null, 1 reference, 3 nulls, 1 string, 2
    // references and 256 nulls are 264.
    bytes.u8(10).u8(9).i32(4).u8(13).u8(3).u8(6).i32(6).str("乙").u8(9).i32(7).u8(9).i32(8).u8(14).i32(256);
    // The 2 × 2 string grid, id 7: BinaryArray, rectangular, element type String.
    bytes.u8(7).i32(7).u8(2).i32(2).i32(2).i32(2).u8(1);
    bytes.u8(6).i32(9).str("丙").u8(13).u8(2).u8(9).i32(3);
    // The Int32 array, id 8.
    bytes.u8(15).i32(8).i32(2).u8(8).i32(5).i32(6);
    bytes.end();
    return bytes;
}

TEST(WriterLayout, MatchesTheHandAssembledFile) {
    EXPECT_EQ(writeGraph(pointGraph(), "gelhold"), pointBytes());
}

// The rewritten bytes are compared, not the graphs, so whatever the reader lost or reordered shows
// up as a difference in the file.
TEST(WriterLayout, HandAssembledFileReadsAndRewritesUnchanged) {
    const Graph graph = readGraph(pointBytes(), Schema("gelhold", {pointLayout()}));
    EXPECT_EQ(writeGraph(graph, "gelhold"), pointBytes());
}

// The root is a bare string, the smallest graph here. It takes id 1 although the library record,
// with id 2, stands before it.
TEST(WriterLayout, LibraryNameIsTheCallers) {
    Graph graph;
    graph.setRoot(graph.addString("x"));
    const std::vector<std::uint8_t> expected = Bytes().header().library(2, "其他").u8(6).i32(1).str("x").end();
    EXPECT_EQ(writeGraph(graph, "其他"), expected);
}

struct PrefixCase {
    std::size_t length;
    std::vector<std::uint8_t> prefix;
};

// GoogleTest finds this by argument-dependent lookup, so a failing case is shown by its length and
// not as a dump of its bytes.
void PrintTo(const PrefixCase& testCase, std::ostream* out) { *out << testCase.length; }

class LengthPrefix : public ::testing::TestWithParam<PrefixCase> {};

// Each byte carries seven bits, and its top bit says that another follows. For 200 the low seven
// bits are 72, or 0x48, which with the top bit gives 0xC8; the remaining 1 is the second byte.
TEST_P(LengthPrefix, IsSevenBitsPerByteLowGroupFirst) {
    const std::string text(GetParam().length, 'a');
    ByteWriter writer;
    writer.writeString(text);
    const std::vector<std::uint8_t> bytes = writer.take();
    // Must stop the test on failure: std::equal below reads as many bytes as the prefix has,
    // without checking the other end.
    ASSERT_EQ(bytes.size(), GetParam().prefix.size() + text.size());
    EXPECT_TRUE(std::equal(GetParam().prefix.begin(), GetParam().prefix.end(), bytes.begin()));
    ByteReader reader(bytes);
    EXPECT_EQ(reader.readString(), text);
    EXPECT_TRUE(reader.atEnd());
}

// Lengths on both sides of each step in prefix size: 127 is the last to fit in one byte, 16383 the
// last in two.
INSTANTIATE_TEST_SUITE_P(Lengths, LengthPrefix,
                         ::testing::Values(PrefixCase{0, {0x00}}, PrefixCase{127, {0x7F}},
                                           PrefixCase{128, {0x80, 0x01}}, PrefixCase{200, {0xC8, 0x01}},
                                           PrefixCase{16383, {0xFF, 0x7F}}, PrefixCase{16384, {0x80, 0x80, 0x01}}),
                         [](const auto& info) { return "Length" + std::to_string(info.param.length); });

// C0 80 is an overlong form of the zero character, which is not valid UTF-8.
TEST(WriterLayout, RefusesTextThatWouldNotReadBack) {
    ByteWriter writer;
    EXPECT_THROW(writer.writeString("\xC0\x80"), std::invalid_argument);
}

}  // namespace
}  // namespace gelhold::nrbf::test
