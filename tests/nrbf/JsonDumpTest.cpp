/*
 * Checks the two JSON printers, dumpJson, which returns a value, and writeJson, which streams
 * text, against hand-built graphs and against each other. The expected text takes its object ids
 * from the graph, so it does not depend on how ids are handed out.
 */
#include <gtest/gtest.h>

#include <limits>
#include <sstream>

#include <fmt/format.h>

#include "SampleGraph.h"
#include "framework/nrbf/JsonDump.h"

namespace gelhold::nrbf::test {
namespace {

ClassLayout pointLayout() {
    return {"点",
            {{"名", MemberType::ofString()},
             {"邻", MemberType::ofClass("点")},
             {"值", MemberType::ofObject()},
             {"比", MemberType::ofPrimitive(PrimitiveType::Single)}}};
}

// Sharing, a cycle, nulls, a NaN and an empty object array.
Graph cyclicGraph() {
    Graph graph;
    const LayoutIndex point = graph.addLayout(pointLayout());
    const Value bMembers[] = {Value::ofReference(graph.addString("乙")), Value::null(), Value::null(),
                              Value::ofSingle(0.1f)};
    const ObjectId b = graph.addClassObject(point, bMembers);
    const Value items[] = {Value::ofReference(b), Value::null(), Value::ofInt32(5),
                           Value::ofReference(graph.addString("字"))};
    const ObjectId array = graph.addArray(MemberType::ofObject(), items);
    const Value aMembers[] = {Value::ofReference(graph.addString("甲")), Value::ofReference(b),
                              Value::ofReference(array), Value::ofSingle(std::numeric_limits<float>::quiet_NaN())};
    const ObjectId a = graph.addClassObject(point, aMembers);
    // b and a refer to each other, so one must exist first: b is created with null at index 2 and
    // gets a's id here. Item 1 of the array is filled in late in the same way.
    graph.setValue(b, 2, Value::ofReference(a));
    graph.setRoot(a);
    graph.setValue(array, 1, Value::ofReference(graph.addArray(MemberType::ofObject(), std::span<const Value>{})));
    return graph;
}

TEST(JsonDump, ShowsSharingAndCyclesByReference) {
    const Graph graph = cyclicGraph();
    const ObjectId a = graph.root();
    const ObjectId b = graph.classObject(a).member("邻").reference();
    // b is written out in full where it is first met, under 邻, and is only a ref inside the array.
    // a is still being written when b points back to it, so that is a ref too. Doubled braces are
    // fmt's escape for literal ones.
    const auto expected = nlohmann::ordered_json::parse(fmt::format(
        R"({{"class": "点", "id": {a}, "members": {{
              "名": "甲",
              "邻": {{"class": "点", "id": {b}, "members": {{"名": "乙", "邻": null, "值": {{"ref": {a}}}, "比": 0.1}}}},
              "值": {{"array": "Object", "lengths": [4], "items": [{{"ref": {b}}}, {{"array": "Object", "lengths": [0], "items": []}}, 5, "字"]}},
              "比": "NaN"}}}})",
        fmt::arg("a", a), fmt::arg("b", b)));
    // Comparing the text is stricter than comparing the values: nlohmann treats 5 and 5.0 as
    // equal, but they print differently.
    EXPECT_EQ(dumpJson(graph).dump(), expected.dump());
}

TEST(JsonDump, WrittenAsItGoesTheTextIsTheSameAsTheValuesDump) {
    for (const Graph& graph : {cyclicGraph(), buildSample().graph}) {
        std::ostringstream text;
        writeJson(graph, text);
        EXPECT_EQ(text.str(), dumpJson(graph).dump(2));
    }
}

TEST(JsonDump, ShowsArraysWithTheirLengths) {
    const Sample sample = buildSample();
    const auto json = dumpJson(sample.graph);
    const auto& grid = json["members"]["格子"];
    EXPECT_EQ(grid["array"], "String");
    EXPECT_EQ(grid["lengths"], nlohmann::ordered_json::parse("[4, 4]"));
    EXPECT_EQ(grid["items"].size(), 16u);
    // Item 7 of the flat list is row 1, column 3 of the 4 by 4 grid.
    EXPECT_EQ(grid["items"][7], "面1");
    EXPECT_EQ(json["members"]["分数"]["items"], nlohmann::ordered_json::parse("[1, -2, 3]"));
    EXPECT_EQ(json["members"]["任意"], -1e300);
}

TEST(JsonDump, RefusesNestingDeeperThanItsLimit) {
    Graph graph;
    const LayoutIndex point = graph.addLayout(pointLayout());
    ObjectId next = 0;
    // Each object holds the one made before it, and the last is the root, so the dump nests 300
    // objects: too many for a limit of 256, few enough for 400. The limit counts objects, not
    // braces, since each object opens a second brace for its members.
    for (int i = 0; i < 300; ++i) {
        const Value members[] = {Value::null(), next == 0 ? Value::null() : Value::ofReference(next), Value::null(),
                                 Value::ofSingle(0)};
        next = graph.addClassObject(point, members);
    }
    graph.setRoot(next);
    EXPECT_THROW(dumpJson(graph, 256), std::runtime_error);
    std::ostringstream text;
    EXPECT_THROW(writeJson(graph, text, 256), std::runtime_error);
    EXPECT_NO_THROW(dumpJson(graph, 400));
}

}  // namespace
}  // namespace gelhold::nrbf::test
