/*
 * Turns an object graph into JSON, either as a value in memory or as text written piece by piece
 * to a stream. Both ways first count the references to each reachable object, then walk depth
 * first from the root. A class object or array is written in full where it is first met, with its
 * id if it is referred to more than once, and as a bare ref after that, which also ends cycles.
 * Strings are repeated in full. The two walks must keep the same keys in the same order.
 */
#include "framework/nrbf/JsonDump.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <ostream>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <fmt/format.h>

namespace gelhold::nrbf {

namespace {

using Json = nlohmann::ordered_json;

// Shortest text that reads back as the same float, so 0.1f shows as 0.1.
template <class Float>
Json floatJson(Float value) {
    // JSON has no number for NaN or the infinities, so they are given as strings.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    const std::string text = fmt::format("{}", value);
    double shortest = 0;
    // Reads the short text back as a double. Converting 0.1f directly would give
    // 0.10000000149011612, while "0.1" read as a double prints as 0.1.
    std::from_chars(text.data(), text.data() + text.size(), shortest);
    return shortest;
}

Json primitiveJson(const Value& value) {
    const std::uint64_t bits = value.bits();
    switch (value.primitiveType()) {
    case PrimitiveType::Boolean: return bits != 0;
    case PrimitiveType::Byte:
    case PrimitiveType::UInt16:
    case PrimitiveType::UInt32:
    case PrimitiveType::UInt64:
    // A DateTime is given as its raw 64 bits, not as a date.
    case PrimitiveType::DateTime: return bits;
    // Narrowing restores the sign: a low byte of 0xFF becomes -1 here, where Byte would give 255.
    case PrimitiveType::SByte: return static_cast<std::int8_t>(bits);
    case PrimitiveType::Int16: return static_cast<std::int16_t>(bits);
    case PrimitiveType::Int32: return static_cast<std::int32_t>(bits);
    case PrimitiveType::Int64:
    case PrimitiveType::TimeSpan: return static_cast<std::int64_t>(bits);
    case PrimitiveType::Single: return floatJson(std::bit_cast<float>(static_cast<std::uint32_t>(bits)));
    case PrimitiveType::Double: return floatJson(std::bit_cast<double>(bits));
    }
    return nullptr;
}

// A string has no values, so the walk in countUses ends there.
std::span<const Value> valuesOf(const Graph& graph, ObjectId id) {
    switch (graph.kind(id)) {
    case ObjectKind::Class: return graph.classObject(id).members;
    case ObjectKind::Array: return graph.array(id).items;
    case ObjectKind::String: return {};
    }
    return {};
}

// How often each object reachable from the root is referred to, the root
// counting once for being the root.
std::unordered_map<ObjectId, std::uint32_t> countUses(const Graph& graph) {
    std::unordered_map<ObjectId, std::uint32_t> uses;
    // An explicit stack instead of recursion: this pass has no depth limit, so a deeply nested
    // graph must not use up the call stack.
    std::vector<ObjectId> toVisit{graph.root()};
    uses[graph.root()] = 1;
    while (!toVisit.empty()) {
        const ObjectId id = toVisit.back();
        toVisit.pop_back();
        for (const Value& value : valuesOf(graph, id)) {
            if (!value.isReference()) continue;
            // Only the first reference queues an object, so each is expanded once and cycles end.
            // If the root refers to B twice, B counts 2 but is visited once. A reference to an id
            // not in the graph throws when it is visited.
            if (++uses[value.reference()] == 1) toVisit.push_back(value.reference());
        }
    }
    return uses;
}

[[noreturn]] void tooDeep(std::size_t maxDepth) {
    throw std::runtime_error(fmt::format("对象图嵌套超过 {} 层，无法输出为 JSON", maxDepth));
}

class JsonDumper {
public:
    JsonDumper(const Graph& graph, std::size_t maxDepth) : graph_(graph), maxDepth_(maxDepth) {}

    Json dump() {
        // The counts must be complete before the walk, because an object's id is written at its
        // first appearance, before later references to it are met.
        uses_ = countUses(graph_);
        return objectJson(graph_.root(), 0);
    }

private:

    Json valueJson(const Value& value, std::size_t depth) {
        switch (value.kind()) {
        case Value::Kind::Null: return nullptr;
        case Value::Kind::Primitive: return primitiveJson(value);
        case Value::Kind::Reference: return objectJson(value.reference(), depth);
        }
        return nullptr;
    }

    Json objectJson(ObjectId id, std::size_t depth) {
        // Strings return before shown_ and the depth test, so they never become a ref and never
        // hit the limit.
        if (graph_.kind(id) == ObjectKind::String) return std::string(graph_.string(id));
        // Marked as shown before its members are walked, so an object that leads back to itself
        // meets a ref instead of recursing forever.
        if (!shown_.insert(id).second) return Json{{"ref", id}};
        // The root is at depth 0, so a limit of 2 allows the root and its children and throws at a
        // grandchild. A ref is still allowed at the limit.
        if (depth >= maxDepth_) tooDeep(maxDepth_);
        Json json = Json::object();
        if (graph_.kind(id) == ObjectKind::Class) {
            const ClassView object = graph_.classObject(id);
            json["class"] = object.className();
            if (uses_[id] > 1) json["id"] = id;
            Json members = Json::object();
            for (std::size_t i = 0; i < object.members.size(); ++i) {
                members[object.layout->members[i].name] = valueJson(object.members[i], depth + 1);
            }
            json["members"] = std::move(members);
            return json;
        }
        const ArrayView array = graph_.array(id);
        json["array"] = array.element->describe();
        if (uses_[id] > 1) json["id"] = id;
        json["lengths"] = std::vector<std::int32_t>(array.lengths.begin(), array.lengths.end());
        Json items = Json::array();
        // Items form one flat list whatever the rank: lengths 2 and 3 give six items in a row.
        for (const Value& item : array.items) items.push_back(valueJson(item, depth + 1));
        json["items"] = std::move(items);
        return json;
    }

    const Graph& graph_;
    std::size_t maxDepth_;
    std::unordered_map<ObjectId, std::uint32_t> uses_;
    std::unordered_set<ObjectId> shown_;
};

// The text dumpJson(graph).dump(2) gives, written as the graph is walked:
// a save's JSON value would take some sixty times the file's size.
class JsonStreamer {
public:
    JsonStreamer(const Graph& graph, std::ostream& out, std::size_t maxDepth)
        : graph_(graph), out_(out), maxDepth_(maxDepth), uses_(countUses(graph)) {}

    void write() {
        object(graph_.root(), 0);
        // Writes out what is left below the flushAt threshold.
        flush();
    }

private:
    // An object or array of JSON, its entries written by the caller between
    // open and close, each after next.
    void open(char bracket) {
        text_ += bracket;
        first_ = true;
        ++indent_;
    }
    void next() {
        // The comma goes before each entry except the first, so the writer need not know which
        // entry is the last.
        text_ += first_ ? "\n" : ",\n";
        first_ = false;
        text_.append(2 * indent_, ' ');
    }
    void key(std::string_view name) {
        next();
        scalar(Json(name));
        text_ += ": ";
    }
    void close(char bracket, bool empty) {
        --indent_;
        // An empty object or array stays on one line as {} or [], as dump(2) prints it.
        if (!empty) {
            text_ += '\n';
            text_.append(2 * indent_, ' ');
        }
        text_ += bracket;
        // One flag is enough for all levels: the bracket just closed was itself an entry of the
        // enclosing one, which is therefore no longer at its first.
        first_ = false;
        // Tested only when a bracket closes, so the buffer can grow past flushAt in between.
        if (text_.size() >= flushAt) flush();
    }
    // Leaves quoting and escaping to the JSON library, whose dump throws on text that is not valid
    // UTF-8.
    void scalar(const Json& json) { text_ += json.dump(); }
    void flush() {
        out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
        text_.clear();
    }

    void value(const Value& value, std::size_t depth) {
        switch (value.kind()) {
        case Value::Kind::Null: text_ += "null"; return;
        case Value::Kind::Primitive: scalar(primitiveJson(value)); return;
        case Value::Kind::Reference: object(value.reference(), depth); return;
        }
    }

    void object(ObjectId id, std::size_t depth) {
        if (graph_.kind(id) == ObjectKind::String) {
            scalar(Json(graph_.string(id)));
            return;
        }
        open('{');
        if (!shown_.insert(id).second) {
            key("ref");
            scalar(Json(id));
            close('}', false);
            return;
        }
        // Text flushed before this throws stays in the stream, so a failed call can leave partial
        // output behind.
        if (depth >= maxDepth_) tooDeep(maxDepth_);
        const bool shared = uses_[id] > 1;
        if (graph_.kind(id) == ObjectKind::Class) {
            const ClassView object = graph_.classObject(id);
            key("class");
            scalar(Json(object.className()));
            if (shared) idOf(id);
            key("members");
            open('{');
            for (std::size_t i = 0; i < object.members.size(); ++i) {
                key(object.layout->members[i].name);
                value(object.members[i], depth + 1);
            }
            close('}', object.members.empty());
        } else {
            const ArrayView array = graph_.array(id);
            key("array");
            scalar(Json(array.element->describe()));
            if (shared) idOf(id);
            key("lengths");
            open('[');
            for (const std::int32_t length : array.lengths) {
                next();
                scalar(Json(length));
            }
            close(']', array.lengths.empty());
            key("items");
            open('[');
            for (const Value& item : array.items) {
                next();
                value(item, depth + 1);
            }
            close(']', array.items.empty());
        }
        close('}', false);
    }

    void idOf(ObjectId id) {
        key("id");
        scalar(Json(id));
    }

    static constexpr std::size_t flushAt = 1 << 16;

    const Graph& graph_;
    std::ostream& out_;
    std::size_t maxDepth_;
    std::unordered_map<ObjectId, std::uint32_t> uses_;
    std::unordered_set<ObjectId> shown_;
    std::string text_;
    std::size_t indent_ = 0;
    bool first_ = true;
};

}  // namespace

void writeJson(const Graph& graph, std::ostream& out, std::size_t maxDepth) {
    // The root is 0 until setRoot is called, while added objects are numbered from 1, so a graph
    // built without setting a root stops here.
    if (!graph.contains(graph.root())) throw std::runtime_error("对象图没有根对象");
    JsonStreamer(graph, out, maxDepth).write();
}

nlohmann::ordered_json dumpJson(const Graph& graph, std::size_t maxDepth) {
    if (!graph.contains(graph.root())) throw std::runtime_error("对象图没有根对象");
    return JsonDumper(graph, maxDepth).dump();
}

}  // namespace gelhold::nrbf
