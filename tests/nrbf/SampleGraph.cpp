/*
 * Builds the graph that the nrbf tests share and compares two graphs by structure. buildSample
 * creates objects from the leaves up, since an object's values need the ids of what they refer to,
 * and closes the one cycle at the end by overwriting a placeholder. graphDifference starts at both
 * roots and pairs objects as it meets them, so two graphs can match even when their ids differ. It
 * returns an empty string for a match and otherwise describes the first difference it finds.
 */
#include "SampleGraph.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <utility>

#include <fmt/format.h>

namespace gelhold::nrbf::test {

namespace {

using P = PrimitiveType;

// Values are matched to members by position, so this order must stay in step with the array in
// addTerrain.
ClassLayout terrainLayout() {
    return {"地形",
            {{"名称", MemberType::ofString()},
             {"深度", MemberType::ofPrimitive(P::Int32)},
             {"权重", MemberType::ofPrimitive(P::Double)},
             {"大数", MemberType::ofPrimitive(P::Int64)},
             {"字节", MemberType::ofPrimitive(P::Byte)}}};
}

// The order must match the members array in buildSample. 格子 is declared by its .NET type name
// because it is a two-dimensional array, which addGrid builds with two lengths.
ClassLayout rootLayout() {
    return {"根",
            {{"数量", MemberType::ofPrimitive(P::Int32)},
             {"比例", MemberType::ofPrimitive(P::Single)},
             {"开启", MemberType::ofPrimitive(P::Boolean)},
             {"名字", MemberType::ofString()},
             {"别名", MemberType::ofString()},
             {"当前", MemberType::ofClass("地形")},
             {"边界", MemberType::ofClass("地形")},
             {"地形表", MemberType::ofClass("地形[]")},
             {"格子", MemberType::ofSystemClass("System.String[,]")},
             {"分数", MemberType::ofPrimitiveArray(P::Int32)},
             {"标签", MemberType::ofStringArray()},
             {"杂项", MemberType::ofObjectArray()},
             {"空", MemberType::ofObject()},
             {"任意", MemberType::ofObject()}}};
}

Value stringValue(Graph& graph, std::string text) { return Value::ofReference(graph.addString(std::move(text))); }

ObjectId addTerrain(Graph& graph, LayoutIndex layout, std::string name, std::int32_t depth, double weight,
                    std::int64_t big, std::uint8_t byte) {
    const Value members[] = {stringValue(graph, std::move(name)), Value::ofInt32(depth), Value::ofDouble(weight),
                             Value::ofInt64(big), Value::ofByte(byte)};
    return graph.addClassObject(layout, members);
}

ObjectId addGrid(Graph& graph) {
    std::vector<Value> cells;
    for (int i = 0; i < 16; ++i) {
        // i % 5 == 0 picks 0, 5, 10 and 15, the diagonal of the grid, as nulls. The other twelve
        // cells share three texts, so cell 7 is 面1 because 7 % 3 is 1.
        cells.push_back(i % 5 == 0 ? Value::null() : stringValue(graph, fmt::format("面{}", i % 3)));
    }
    // The two lengths multiply to the 16 cells made above; change them together.
    const std::int32_t lengths[] = {4, 4};
    return graph.addArray(MemberType::ofString(), lengths, cells);
}

}  // namespace

std::vector<ClassLayout> sampleLayouts() { return {terrainLayout(), rootLayout()}; }

// Cycles must be allowed, as the sample's 杂项 array refers back to the root that holds it.
Schema sampleSchema() { return Schema(std::string(sampleLibrary), sampleLayouts(), Cycles::Allowed); }

Sample buildSample() {
    Sample sample;
    Graph& graph = sample.graph;
    const LayoutIndex terrain = graph.addLayout(terrainLayout());
    const LayoutIndex root = graph.addLayout(rootLayout());

    // The values sit at edges: 1 << 40 needs more than 32 bits, which is why the shift is done on
    // an int64, and 255 is the largest byte.
    sample.plains = addTerrain(graph, terrain, "平原", 3, 0.5, std::int64_t{1} << 40, 255);
    sample.hills = addTerrain(graph, terrain, "山地", -1, 2.25, -5, 0);
    const Value terrains[] = {Value::ofReference(sample.plains), Value::ofReference(sample.hills), Value::null()};
    const ObjectId terrainArray = graph.addArray(MemberType::ofClass("地形"), terrains);
    const ObjectId grid = addGrid(graph);
    const Value scores[] = {Value::ofInt32(1), Value::ofInt32(-2), Value::ofInt32(3)};
    const ObjectId scoreArray = graph.addArray(MemberType::ofPrimitive(P::Int32), scores);
    // The repeated 甲 gives equal strings within one array, and 史莱姆 comes back in two members of
    // the root.
    const Value tags[] = {stringValue(graph, "甲"), Value::null(), stringValue(graph, "甲"),
                          stringValue(graph, "史莱姆"), Value::null(), Value::null()};
    const ObjectId tagArray = graph.addArray(MemberType::ofString(), tags);

    // The final layout is hills at 0, null at 1, 42 at 2, nulls from 3 to 102, 杂 at 103, nulls
    // from 104 to 403, the root at 404 and the grid at 405. RoundTripTest checks these positions
    // by number.
    std::vector<Value> misc{Value::ofReference(sample.hills), Value::null()};
    misc.push_back(Value::ofInt32(42));
    misc.insert(misc.end(), 100, Value::null());
    misc.push_back(stringValue(graph, "杂"));
    misc.insert(misc.end(), 300, Value::null());
    misc.push_back(Value::null());  // becomes the reference back to the root
    misc.push_back(Value::ofReference(grid));
    sample.misc = graph.addArray(MemberType::ofObject(), misc);

    // In the order of rootLayout. plains is given twice, for 当前 and 边界, and is also item 0 of 地形表,
    // so three references must lead to one object.
    const Value members[] = {Value::ofInt32(1000),
                             Value::ofSingle(0.1f),
                             Value::ofBool(true),
                             stringValue(graph, "史莱姆"),
                             stringValue(graph, "史莱姆"),
                             Value::ofReference(sample.plains),
                             Value::ofReference(sample.plains),
                             Value::ofReference(terrainArray),
                             Value::ofReference(grid),
                             Value::ofReference(scoreArray),
                             Value::ofReference(tagArray),
                             Value::ofReference(sample.misc),
                             Value::null(),
                             Value::ofDouble(-1e300)};
    sample.root = graph.addClassObject(root, members);
    // The array had to exist before the root, which holds it, so its link back can be set only
    // now. The index is 406 - 2 = 404, the placeholder pushed just before the grid.
    graph.setValue(sample.misc, misc.size() - 2, Value::ofReference(sample.root));
    graph.setRoot(sample.root);
    return sample;
}

namespace {

// Walks both graphs side by side, pairing objects as it meets them.
class GraphComparer {
public:
    GraphComparer(const Graph& a, const Graph& b) : a_(a), b_(b) {}

    std::string run() {
        if (auto why = pair(a_.root(), b_.root())) return *why;
        // Pending pairs wait in a vector rather than in nested calls, so a deep graph does not use
        // up the call stack.
        while (!toVisit_.empty()) {
            // Copies the pair, because pop_back destroys the element.
            const auto [x, y] = toVisit_.back();
            toVisit_.pop_back();
            if (auto why = compareObjects(x, y)) return *why;
        }
        return "";
    }

private:
    std::optional<std::string> pair(ObjectId x, ObjectId y) {
        // Once a pair has passed this check, compareObjects can look at the kind of x alone and
        // read y the same way.
        if (a_.kind(x) != b_.kind(y)) return fmt::format("对象 {} 与 {} 种类不同", x, y);
        // Strings are compared by text and never enter the maps, so it makes no difference whether
        // equal strings are one object or several.
        if (a_.kind(x) == ObjectKind::String) {
            if (a_.string(x) == b_.string(y)) return std::nullopt;
            return fmt::format("字符串 {} 与 {} 不同", a_.string(x), b_.string(y));
        }
        // try_emplace keeps an earlier partner, so both maps together force a one-to-one pairing.
        // If a refers to object 5 twice where b has 5 and then 6, the second call finds 5 paired
        // with 5 and reports it. The reverse case is caught by bToA_.
        const auto [forward, newX] = aToB_.try_emplace(x, y);
        const auto [backward, newY] = bToA_.try_emplace(y, x);
        if (forward->second != y || backward->second != x) return fmt::format("对象 {} 与 {} 的共享方式不同", x, y);
        // Only a pair met for the first time is queued, which is what ends the walk on a cycle.
        if (newX) toVisit_.emplace_back(x, y);
        return std::nullopt;
    }

    // x serves only to name the object in the messages.
    std::optional<std::string> compareValues(std::span<const Value> xs, std::span<const Value> ys, ObjectId x) {
        if (xs.size() != ys.size()) return fmt::format("对象 {} 的值个数不同", x);
        for (std::size_t i = 0; i < xs.size(); ++i) {
            // Equal kinds are checked first, so that when xs[i] is a reference, ys[i] can be read
            // as one too.
            if (xs[i].kind() != ys[i].kind()) return fmt::format("对象 {} 的第 {} 个值种类不同", x, i);
            if (xs[i].isReference()) {
                if (auto why = pair(xs[i].reference(), ys[i].reference())) return why;
            } else if (!(xs[i] == ys[i])) {
                return fmt::format("对象 {} 的第 {} 个值不同", x, i);
            }
        }
        return std::nullopt;
    }

    std::optional<std::string> compareObjects(ObjectId x, ObjectId y) {
        if (a_.kind(x) == ObjectKind::Class) {
            const ClassView cx = a_.classObject(x);
            const ClassView cy = b_.classObject(y);
            if (!(*cx.layout == *cy.layout)) return fmt::format("对象 {} 的类不同", x);
            return compareValues(cx.members, cy.members, x);
        }
        const ArrayView ax = a_.array(x);
        const ArrayView ay = b_.array(y);
        // The form of std::equal with both end iterators also compares the number of lengths, so
        // arrays of different rank differ instead of being read past the end.
        if (!(*ax.element == *ay.element) || !std::equal(ax.lengths.begin(), ax.lengths.end(), ay.lengths.begin(),
                                                         ay.lengths.end())) {
            return fmt::format("数组 {} 的形状不同", x);
        }
        return compareValues(ax.items, ay.items, x);
    }

    // Held by reference, so both graphs must outlive the comparer; graphDifference uses it within
    // a single expression.
    const Graph& a_;
    const Graph& b_;
    std::unordered_map<ObjectId, ObjectId> aToB_;
    std::unordered_map<ObjectId, ObjectId> bToA_;
    std::vector<std::pair<ObjectId, ObjectId>> toVisit_;
};

}  // namespace

std::string graphDifference(const Graph& a, const Graph& b) { return GraphComparer(a, b).run(); }

}  // namespace gelhold::nrbf::test
