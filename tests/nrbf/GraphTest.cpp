/*
 * Checks the in-memory object graph from both ends: layouts and objects go in, and views and
 * values come out. Mistakes fall into two groups according to when they can be seen. Those local
 * to one call must be refused by that call with std::invalid_argument. Those that depend on other
 * objects or on the root must pass the building calls and be refused by writeGraph. Both groups
 * share one parameter type, and their cases address layouts by the index that registration order
 * gives them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "framework/nrbf/Graph.h"
#include "framework/nrbf/Writer.h"

namespace gelhold::nrbf::test {
namespace {

using P = PrimitiveType;

// One member each of a primitive, a string and a class type, so the cases can break each rule in
// its own slot. The class member names its type by text, which lets this layout be registered
// before the talent layout.
ClassLayout slimeLayout() {
    return {"史莱姆",
            {{"等级", MemberType::ofPrimitive(P::Int32)},
             {"名字", MemberType::ofString()},
             {"天赋", MemberType::ofClass("天赋")}}};
}

ClassLayout talentLayout() { return {"天赋", {{"值", MemberType::ofPrimitive(P::Single)}}}; }

TEST(Graph, BuildsAndWalksObjects) {
    Graph graph;
    const LayoutIndex slime = graph.addLayout(slimeLayout());
    const LayoutIndex talent = graph.addLayout(talentLayout());
    EXPECT_EQ(graph.addLayout(slimeLayout()), slime) << "an equal layout is registered once";
    EXPECT_EQ(graph.findLayout("天赋"), talent);

    const Value talentMembers[] = {Value::ofSingle(2.5f)};
    const ObjectId t = graph.addClassObject(talent, talentMembers);
    // The string is added while this list is evaluated, so it is the second object, after the
    // talent and before the slime.
    const Value slimeMembers[] = {Value::ofInt32(3), Value::ofReference(graph.addString("小绿")),
                                  Value::ofReference(t)};
    const ObjectId s = graph.addClassObject(slime, slimeMembers);

    const ClassView view = graph.classObject(s);
    EXPECT_EQ(view.className(), "史莱姆");
    EXPECT_EQ(view.member("等级").asInt32(), 3);
    EXPECT_EQ(graph.string(view.member("名字").reference()), "小绿");
    EXPECT_EQ(graph.classObject(view.member("天赋").reference()).members[0].asSingle(), 2.5f);
    // Talent, string and slime make three; the Int32 and the Single are held as values and do not
    // count.
    EXPECT_EQ(graph.objectCount(), 3u);
    EXPECT_THROW(view.member("没有"), std::out_of_range);
}

TEST(Graph, SetValueFillsASlotLater) {
    Graph graph;
    const LayoutIndex slime = graph.addLayout(slimeLayout());
    // Null is accepted in the string and class slots, but slot 0 is a primitive and needs a real
    // value from the start.
    const Value members[] = {Value::ofInt32(1), Value::null(), Value::null()};
    const ObjectId s = graph.addClassObject(slime, members);
    graph.setValue(s, 0, Value::ofInt32(9));
    EXPECT_EQ(graph.classObject(s).members[0].asInt32(), 9);
    // Replacing a value obeys the same type rule as building: slot 0 is Int32, so a Single is
    // refused.
    EXPECT_THROW(graph.setValue(s, 0, Value::ofSingle(1)), std::invalid_argument);
    // Valid slots are 0 to 2, so 3 is the first index past the end.
    EXPECT_THROW(graph.setValue(s, 3, Value::null()), std::out_of_range);
}

TEST(Graph, AccessorsRefuseTheWrongKind) {
    Graph graph;
    const ObjectId text = graph.addString("字");
    EXPECT_THROW(graph.classObject(text), std::logic_error);
    EXPECT_THROW(graph.array(text), std::logic_error);
    // The string is the only object, so the next id belongs to nothing. A missing id gives
    // out_of_range, whereas an existing object of another kind gives logic_error.
    EXPECT_THROW(graph.string(text + 1), std::out_of_range);
    EXPECT_THROW(Value::ofInt32(1).asSingle(), std::logic_error);
    EXPECT_THROW(Value::null().reference(), std::logic_error);
}

struct BuildCase {
    // Becomes the test name unchanged, so it must be unique within its suite and hold only
    // characters GoogleTest allows in names.
    std::string name;
    std::function<void(Graph&)> build;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const BuildCase& testCase, std::ostream* out) { *out << testCase.name; }

class BuildMistake : public ::testing::TestWithParam<BuildCase> {};

// The slime layout is the first one registered; the cases rely on that and pass 0 as its index.
TEST_P(BuildMistake, IsRefused) {
    Graph graph;
    graph.addLayout(slimeLayout());
    EXPECT_THROW(GetParam().build(graph), std::invalid_argument);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BuildMistake,
    ::testing::Values(
        BuildCase{"AnotherLayoutOfTheSameName",
                  [](Graph& g) { g.addLayout({"史莱姆", {}}); }},
        BuildCase{"TooFewMembers",
                  [](Graph& g) {
                      // One value for a layout of three members.
                      const Value members[] = {Value::ofInt32(1)};
                      g.addClassObject(0, members);
                  }},
        BuildCase{"PrimitiveOfAnotherType",
                  [](Graph& g) {
                      // The two nulls are valid where they stand, leaving the Single in the Int32
                      // slot as the sole mistake.
                      const Value members[] = {Value::ofSingle(1), Value::null(), Value::null()};
                      g.addClassObject(0, members);
                  }},
        BuildCase{"NullInAPrimitiveMember",
                  [](Graph& g) {
                      const Value members[] = {Value::null(), Value::null(), Value::null()};
                      g.addClassObject(0, members);
                  }},
        BuildCase{"PrimitiveInAStringMember",
                  [](Graph& g) {
                      // Slot 1 wants a string, which is given as a reference or null, never as a
                      // bare Int32.
                      const Value members[] = {Value::ofInt32(1), Value::ofInt32(2), Value::null()};
                      g.addClassObject(0, members);
                  }},
        BuildCase{"ItemsNotMatchingTheLengths",
                  [](Graph& g) {
                      // Lengths 2 and 2 call for 2 × 2 = 4 items, but three are given.
                      const std::int32_t lengths[] = {2, 2};
                      const Value items[] = {Value::null(), Value::null(), Value::null()};
                      g.addArray(MemberType::ofString(), lengths, items);
                  }},
        BuildCase{"RankZero",
                  [](Graph& g) { g.addArray(MemberType::ofString(), std::span<const std::int32_t>{}, {}); }},
        BuildCase{"NullInAPrimitiveArray",
                  [](Graph& g) {
                      const Value items[] = {Value::ofInt32(1), Value::null()};
                      g.addArray(MemberType::ofPrimitive(P::Int32), items);
                  }}),
    [](const auto& info) { return info.param.name; });

// Mistakes only visible once the whole graph is there: the writer refuses
// them rather than produce a file that would not read back.
class WriteMistake : public ::testing::TestWithParam<BuildCase> {};

// Layout 0 is the slime and layout 1 the talent. The build step stands outside EXPECT_THROW, so a
// case whose building calls throw fails the test.
TEST_P(WriteMistake, IsRefused) {
    Graph graph;
    graph.addLayout(slimeLayout());
    graph.addLayout(talentLayout());
    GetParam().build(graph);
    EXPECT_THROW(writeGraph(graph, "gelhold"), std::invalid_argument);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WriteMistake,
    ::testing::Values(
        BuildCase{"NoRoot", [](Graph&) {}},
        BuildCase{"ReferenceToNowhere",
                  [](Graph& g) {
                      // No object has id 99. Adding the object still succeeds, and the dangling
                      // reference only counts when the graph is written.
                      const Value members[] = {Value::ofInt32(1), Value::ofReference(99), Value::null()};
                      g.setRoot(g.addClassObject(0, members));
                  }},
        BuildCase{"ReferenceToAnotherClass",
                  [](Graph& g) {
                      const Value members[] = {Value::ofInt32(1), Value::null(), Value::null()};
                      const ObjectId other = g.addClassObject(0, members);
                      // Slot 2 is declared as 天赋 but refers to another 史莱姆, an object that exists
                      // and is valid in itself.
                      const Value root[] = {Value::ofInt32(1), Value::null(), Value::ofReference(other)};
                      g.setRoot(g.addClassObject(0, root));
                  }},
        BuildCase{"ArrayWhereAStringBelongs",
                  [](Graph& g) {
                      const ObjectId array = g.addArray(MemberType::ofString(), std::span<const Value>{});
                      const Value members[] = {Value::ofInt32(1), Value::ofReference(array), Value::null()};
                      g.setRoot(g.addClassObject(0, members));
                  }},
        BuildCase{"StringThatIsNotUtf8",
                  [](Graph& g) {
                      // The byte 0xFF occurs nowhere in UTF-8. addString takes it as it is; the
                      // encoding is checked on writing.
                      const Value members[] = {Value::ofInt32(1), Value::ofReference(g.addString("\xFF")),
                                               Value::null()};
                      g.setRoot(g.addClassObject(0, members));
                  }}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace gelhold::nrbf::test
