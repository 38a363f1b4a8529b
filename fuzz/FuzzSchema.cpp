/*
 * Supplies a schema with one self-referencing class and two hand-built graphs that follow it, one
 * minimal and one covering arrays, nulls and a cycle. Both the schema and the graphs take their
 * class from nodeLayout, so they cannot drift apart, but the values are matched to its members by
 * position.
 */
#include "FuzzSchema.h"

#include <string>
#include <vector>

namespace gelhold::nrbf::fuzz {

namespace {

using P = PrimitiveType;

// The order is binding: addNode lists its values in it, and fullNode sets members by index, from 5
// for "子节点" to 10 for "任意". A member inserted in the middle shifts every later one.
ClassLayout nodeLayout() {
    return {"节点",
            {{"编号", MemberType::ofPrimitive(P::Int32)},
             {"比例", MemberType::ofPrimitive(P::Single)},
             {"开启", MemberType::ofPrimitive(P::Boolean)},
             {"名字", MemberType::ofString()},
             {"下一个", MemberType::ofClass("节点")},
             {"子节点", MemberType::ofClass("节点[]")},
             {"格子", MemberType::ofSystemClass("System.String[,]")},
             {"数字", MemberType::ofPrimitiveArray(P::Int32)},
             {"标签", MemberType::ofStringArray()},
             {"杂项", MemberType::ofObjectArray()},
             {"任意", MemberType::ofObject()}}};
}

Value text(Graph& graph, std::string value) { return Value::ofReference(graph.addString(std::move(value))); }

// Derives the simple members from the number: 2 gives 1.0, true and "节点2". The last six start as
// null for the caller to fill.
ObjectId addNode(Graph& graph, std::int32_t number, Value next) {
    const LayoutIndex node = graph.addLayout(nodeLayout());
    const Value members[] = {Value::ofInt32(number), Value::ofSingle(0.5f * static_cast<float>(number)),
                             Value::ofBool(number % 2 == 0), text(graph, "节点" + std::to_string(number)),
                             next, Value::null(), Value::null(), Value::null(), Value::null(), Value::null(),
                             Value::null()};
    return graph.addClassObject(node, members);
}

// A single node: the smallest file of the schema.
Graph lonelyNode() {
    Graph graph;
    graph.setRoot(addNode(graph, 1, Value::null()));
    return graph;
}

// Every array kind, shared nodes, null runs of each length and a cycle.
Graph fullNode() {
    Graph graph;
    const ObjectId shared = addNode(graph, 2, Value::null());
    const ObjectId root = addNode(graph, 1, Value::ofReference(shared));
    const Value children[] = {Value::ofReference(shared), Value::null(), Value::ofReference(root)};
    // Set afterwards because the array refers back to root, whose id exists only once the node is
    // added; this closes the cycle.
    graph.setValue(root, 5, Value::ofReference(graph.addArray(MemberType::ofClass("节点"), children)));
    std::vector<Value> cells(9, Value::null());
    // Index 4 is the middle of the 3 by 3 grid (1 * 3 + 1), leaving four nulls on either side.
    cells[4] = text(graph, "中");
    const std::int32_t gridLengths[] = {3, 3};
    graph.setValue(root, 6, Value::ofReference(graph.addArray(MemberType::ofString(), gridLengths, cells)));
    const Value numbers[] = {Value::ofInt32(-1), Value::ofInt32(0), Value::ofInt32(7)};
    graph.setValue(root, 7, Value::ofReference(graph.addArray(MemberType::ofPrimitive(P::Int32), numbers)));
    const Value tags[] = {text(graph, "甲"), Value::null(), text(graph, "甲")};
    graph.setValue(root, 8, Value::ofReference(graph.addArray(MemberType::ofString(), tags)));
    std::vector<Value> misc{Value::ofInt32(5), Value::null(), Value::ofReference(shared)};
    // The runs of 1, 20 and 260 nulls match NRBF's three null records: a single one, a count in
    // one byte, and a 32-bit count for runs above 255. The values between them keep the runs
    // apart.
    misc.insert(misc.end(), 20, Value::null());
    misc.push_back(Value::ofDouble(2.5));
    misc.insert(misc.end(), 260, Value::null());
    graph.setValue(root, 9, Value::ofReference(graph.addArray(MemberType::ofObject(), misc)));
    graph.setValue(root, 10, text(graph, "任意"));
    graph.setRoot(root);
    return graph;
}

}  // namespace

Schema schema() { return Schema(std::string(library), {nodeLayout()}); }

std::vector<Graph> seedGraphs() {
    std::vector<Graph> graphs;
    graphs.push_back(lonelyNode());
    graphs.push_back(fullNode());
    return graphs;
}

}  // namespace gelhold::nrbf::fuzz
