/*
 * Holds the record index to the behaviour of the full graph reader: for the same bytes and schema,
 * both must give the same content or fail with the same error at the same offset. outcomeOf runs
 * both readers and hands two successes to indexDifference, which walks the objects from the root.
 * The tests feed it intact, truncated and damaged samples, a very deep chain and primitive arrays.
 * Others check the index's own errors and how a schema works out whether a type can lead to a
 * cycle.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "Bytes.h"
#include "SampleGraph.h"
#include "framework/nrbf/FormatError.h"
#include "framework/nrbf/Reader.h"
#include "framework/nrbf/Writer.h"

namespace gelhold::nrbf::test {
namespace {

// The first object, from the root, whose kind, layout, lengths or values
// differ between the graph and the index of the same bytes; "" when none does.
std::string indexDifference(const Graph& graph, const RecordIndex& index) {
    if (graph.root() != index.root()) return "root";
    ValueBuffer stack;
    // Views from the index point into this buffer, so it gets its full room up front; growing
    // later would move the values under them.
    stack.reserve(index.valueCount());
    std::vector<ObjectId> due = {graph.root()};
    // One id is looked up on both sides, so graph and index must number objects alike. The root is
    // not entered here at the start: a cycle can bring it up a second time, but not a third.
    std::set<ObjectId> seen;
    const auto follow = [&](std::span<const Value> values) {
        for (const Value& value : values)
            if (value.isReference() && seen.insert(value.reference()).second) due.push_back(value.reference());
    };
    while (!due.empty()) {
        const ObjectId id = due.back();
        due.pop_back();
        const std::string where = fmt::format("object {}", id);
        if (graph.kind(id) != index.kind(id)) return where + ": kind";
        switch (graph.kind(id)) {
        case ObjectKind::String:
            if (graph.string(id) != index.string(id)) return where + ": text";
            // The try calls give an empty result for an object of another kind, so a string must
            // come back empty from both.
            if (index.tryClassObject(id, stack) || index.tryArray(id, stack)) {
                return where + ": a text read as an object";
            }
            break;
        case ObjectKind::Class: {
            const ClassView a = graph.classObject(id);
            if (index.tryArray(id, stack)) return where + ": a class read as an array";
            // Both ways of asking for it, each onto an empty stack.
            for (const bool tried : {false, true}) {
                const ClassView b = tried ? index.tryClassObject(id, stack).value() : index.classObject(id, stack);
                if (!(*a.layout == *b.layout)) return where + ": layout";
                if (!std::ranges::equal(a.members, b.members)) return where + ": members";
                // b's members lie on the stack, so they are dropped only after the comparison.
                // Without the cut the second pass would start on top of the first one's values and
                // could run out of the reserved room.
                stack.cut(0);
            }
            // Follows the graph's values, because those of the index have just been cut from the
            // stack.
            follow(a.members);
            break;
        }
        case ObjectKind::Array: {
            const ArrayView a = graph.array(id);
            if (index.tryClassObject(id, stack)) return where + ": an array read as a class";
            for (const bool tried : {false, true}) {
                const ArrayView b = tried ? index.tryArray(id, stack).value() : index.array(id, stack);
                if (!(*a.element == *b.element) || !std::ranges::equal(a.lengths, b.lengths)) return where + ": shape";
                if (!std::ranges::equal(a.items, b.items)) return where + ": items";
                stack.cut(0);
            }
            follow(a.items);
            break;
        }
        }
    }
    return "";
}

// What reading the bytes either way gives: the error, or a difference of content.
std::string outcomeOf(std::span<const std::uint8_t> bytes, const Schema& schema) {
    // Stays empty when readGraph throws, which is how the second half knows whether there is a
    // graph to compare with.
    std::optional<Graph> graph;
    std::string graphError, indexError;
    try {
        graph = readGraph(bytes, schema);
    } catch (const FormatError& error) {
        // The offset is part of the text, so the same message raised at another byte counts as a
        // difference. Exceptions of other types are not caught and fail the test.
        graphError = fmt::format("{} at {}", error.what(), error.offset());
    }
    try {
        const RecordIndex index = indexRecords(bytes, schema);
        // With no graph, an index that reads without error falls through and leaves indexError
        // empty, which then differs from graphError.
        if (graph) return indexDifference(*graph, index);
    } catch (const FormatError& error) {
        indexError = fmt::format("{} at {}", error.what(), error.offset());
    }
    // Two successes have already returned above, so equal texts here mean that both readers
    // refused the bytes in the same way.
    if (graphError == indexError) return "";
    return fmt::format("graph: \"{}\", index: \"{}\"", graphError, indexError);
}

// The sample with its cycle back to the root, under a schema that allows it
// and one that does not: the index has no values to look for the cycle in.
std::vector<Schema> schemas() {
    return {sampleSchema(), Schema(std::string(sampleLibrary), sampleLayouts(), Cycles::Refused),
            Schema::acceptingAnyClass()};
}

TEST(RecordIndex, HoldsWhatTheGraphHoldsAndRefusesWhatItRefuses) {
    const std::vector<std::uint8_t> bytes = writeGraph(buildSample().graph, sampleLibrary);
    for (const Schema& schema : schemas()) {
        // An empty outcome means agreement, not success: where the schema refuses cycles, both
        // readers must reject even the intact bytes alike.
        EXPECT_EQ(outcomeOf(bytes, schema), "");
        for (std::size_t size = 0; size < bytes.size(); ++size) {
            EXPECT_EQ(outcomeOf(std::span(bytes.data(), size), schema), "") << "cut at " << size;
        }
        // Flips the lowest bit, the highest bit, or all bits of one byte at a time: 0x05 becomes
        // 0x04, 0x85 or 0xFA.
        for (const std::uint8_t mask : {0x01, 0x80, 0xFF}) {
            for (std::size_t at = 0; at < bytes.size(); ++at) {
                std::vector<std::uint8_t> damaged = bytes;
                damaged[at] ^= mask;
                EXPECT_EQ(outcomeOf(damaged, schema), "") << "byte " << at << " ^ " << int{mask};
            }
        }
    }
}

// Records in place inside others, a hundred thousand deep: the index steps
// over each inline record to the next value, without the call stack.
TEST(RecordIndex, StepsOverRecordsInPlace) {
    // 尾 comes after the nested 下, so its value can be found only once the whole inline record
    // before it has been passed.
    const Schema schema("gelhold", {{"链", {{"号", MemberType::ofPrimitive(PrimitiveType::Int32)},
                                            {"下", MemberType::ofClass("链")},
                                            {"尾", MemberType::ofPrimitive(PrimitiveType::Int32)}}}});
    constexpr int depth = 100'000;
    Bytes bytes = Bytes().header().library(2, "gelhold");
    // The first record, object 1, spells out the class and its member types. Later records only
    // name object 1 as the source of their layout.
    bytes.u8(5).i32(1).str("链").i32(3).str("号").str("下").str("尾").raw({0, 4, 0}).u8(8).str("链").i32(2).u8(8);
    bytes.i32(2).i32(0);
    // Object ids go on from 3, as 2 is the library's. Each record opens inside the 下 of the one
    // before, and its 号 is its own id. With a depth of 3 the values run 0, 3, 4, null, -4, -3, -1.
    for (int id = 3; id < depth + 2; ++id) bytes.u8(1).i32(id).i32(1).i32(id);
    bytes.u8(10);
    // The innermost record closes first, so the 尾 values come in falling order of id, with the
    // root's -1 last.
    for (int id = depth + 1; id >= 3; --id) bytes.i32(-id);
    bytes.i32(-1).end();
    const std::vector<std::uint8_t>& data = bytes.data();

    const RecordIndex index = indexRecords(data, schema);
    ValueBuffer stack;
    stack.reserve(index.valueCount());
    ObjectId id = index.root();
    for (int link = 1; link <= depth; ++link) {
        const ClassView object = index.classObject(id, stack);
        ASSERT_EQ(object.members[0].asInt32(), link == 1 ? 0 : id) << link;
        ASSERT_EQ(object.members[2].asInt32(), -id) << "the value after the inline record, at link " << link;
        if (link == depth) {
            EXPECT_TRUE(object.members[1].isNull());
            break;
        }
        // The next id is read before the cut, since object.members is a view of the stack.
        id = object.members[1].reference();
        stack.cut(0);
    }
    EXPECT_EQ(outcomeOf(data, schema), "");
}

// The items of an array of primitives are read as one run of their size:
// every size, with the bytes of each value unlike one another, must come
// back as it was written and as the graph reads it.
TEST(RecordIndex, ReadsArraysOfPrimitivesOfEverySize) {
    using P = PrimitiveType;
    // Raw bit patterns, not numbers: 0x3FC00000 is the Single 1.5, and 0x80 as an SByte is -128. A
    // value such as 0x01020304 has four different bytes, so a wrong byte order or item size would
    // show.
    const struct {
        PrimitiveType type;
        std::vector<std::uint64_t> bits;
    } cases[] = {
        {P::Boolean, {1, 0, 1}},
        {P::Byte, {0x00, 0xA5, 0xFF}},
        {P::SByte, {0x80, 0x7F, 0x01}},
        {P::Int16, {0x0102, 0xFEDC, 0x8000}},
        {P::UInt16, {0xFFFF, 0x00FF, 0x1234}},
        {P::Int32, {0x01020304, 0xFFFFFFFF, 0x80000000}},
        {P::Single, {0x3FC00000, 0xC0490FDB, 0x00000001}},
        {P::Int64, {0x0102030405060708, 0xFFFFFFFFFFFFFFFF, 0x8000000000000000}},
        {P::Double, {0x400921FB54442D18, 0xC000000000000000, 0x0000000000000001}},
        {P::UInt64, {0xF0E0D0C0B0A09080, 0, 0x7FFFFFFFFFFFFFFF}},
    };
    for (const auto& c : cases) {
        std::vector<Value> items;
        for (const std::uint64_t bits : c.bits) items.push_back(Value::ofPrimitive(c.type, bits));
        Graph graph;
        // The array is itself the root, so no class is needed and a schema that accepts any class
        // will do.
        graph.setRoot(graph.addArray(MemberType::ofPrimitive(c.type), items));
        const std::vector<std::uint8_t> bytes = writeGraph(graph, sampleLibrary);
        const RecordIndex index = indexRecords(bytes, Schema::acceptingAnyClass());
        ValueBuffer stack;
        stack.reserve(index.valueCount());
        // Checks against the values that were written, as outcomeOf alone would miss a mistake
        // that both readers share.
        EXPECT_TRUE(std::ranges::equal(index.array(index.root(), stack).items, items)) << primitiveName(c.type);
        EXPECT_EQ(outcomeOf(bytes, Schema::acceptingAnyClass()), "") << primitiveName(c.type);
    }
}

TEST(RecordIndex, RefusesToOutgrowTheStackItWasGiven) {
    const std::vector<std::uint8_t> bytes = writeGraph(buildSample().graph, sampleLibrary);
    const RecordIndex index = indexRecords(bytes, sampleSchema());
    ValueBuffer stack;
    // A new buffer has no room reserved, so the index must throw rather than let it grow.
    EXPECT_THROW(index.classObject(index.root(), stack), std::logic_error) << "views handed out before would move";
    stack.reserve(index.valueCount());
    EXPECT_NO_THROW(index.classObject(index.root(), stack));
    EXPECT_THROW(index.array(index.root(), stack), std::logic_error);
    // std::out_of_range is itself a std::logic_error, so these checks are narrower than the one
    // above and tell an unknown id from a wrong kind.
    EXPECT_THROW(index.classObject(12345, stack), std::out_of_range);
    EXPECT_THROW(index.tryClassObject(12345, stack), std::out_of_range) << "an unknown id is not another kind";
    EXPECT_THROW(index.tryArray(12345, stack), std::out_of_range);
}

// One small schema and the type to start from. root may name a class or an array type such as 甲[],
// and mayCycle is the expected answer.
struct CycleCase {
    const char* what;
    std::vector<ClassLayout> classes;
    const char* root;
    bool mayCycle;
};

ClassLayout layout(const char* name, std::vector<MemberInfo> members) { return {name, std::move(members)}; }

TEST(SchemaCycles, FollowFromTheTypesOfTheMembers) {
    const MemberType number = MemberType::ofPrimitive(PrimitiveType::Int32);
    // A cycle is possible when the member types lead from the root type back to a class already
    // passed, or to Object, which can hold anything. Arrays count as their element type, so 甲[]
    // inside 甲 closes a loop while 乙[] with an empty 乙 does not. Strings and numbers end the
    // search.
    const CycleCase cases[] = {
        {"plain values only", {layout("甲", {{"数", number}, {"名", MemberType::ofString()}})}, "甲", false},
        {"a chain of classes", {layout("甲", {{"乙", MemberType::ofClass("乙")}}), layout("乙", {{"数", number}})}, "甲", false},
        {"a class that holds itself", {layout("甲", {{"下", MemberType::ofClass("甲")}})}, "甲", true},
        {"a loop through two classes",
         {layout("甲", {{"乙", MemberType::ofClass("乙")}}), layout("乙", {{"甲", MemberType::ofClass("甲")}})}, "甲", true},
        {"a loop through an array", {layout("甲", {{"子", MemberType::ofClass("甲[]")}})}, "甲", true},
        {"an array of another class", {layout("甲", {{"子", MemberType::ofClass("乙[]")}}), layout("乙", {})}, "甲", false},
        {"an Object member", {layout("甲", {{"任意", MemberType::ofObject()}})}, "甲", true},
        {"an Object[] member", {layout("甲", {{"任意", MemberType::ofObjectArray()}})}, "甲", true},
        {"arrays of strings and numbers",
         {layout("甲", {{"表", MemberType::ofSystemClass("System.String[,]")},
                        {"数", MemberType::ofPrimitiveArray(PrimitiveType::Int32)},
                        {"名", MemberType::ofStringArray()}})},
         "甲", false},
        {"a root array of objects", {}, "System.Object[]", true},
        {"a root array of arrays of objects", {}, "System.Object[][]", true},
        {"a root grid of numbers", {}, "System.Int32[,]", false},
        {"a root array of a class that holds itself", {layout("甲", {{"下", MemberType::ofClass("甲")}})}, "甲[]", true},
        {"a class the schema does not know", {}, "丙", false},
    };
    for (const CycleCase& c : cases) {
        // No bytes are read here: the answer comes from the declared types alone.
        EXPECT_EQ(Schema("gelhold", c.classes).mayLeadToCycle(c.root), c.mayCycle) << c.what;
    }
    EXPECT_TRUE(Schema::acceptingAnyClass().mayLeadToCycle("甲")) << "any class may hold anything";
}

}  // namespace
}  // namespace gelhold::nrbf::test
