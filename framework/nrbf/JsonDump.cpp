#include "framework/nrbf/JsonDump.h"

#include <bit>
#include <charconv>
#include <cmath>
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
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    const std::string text = fmt::format("{}", value);
    double shortest = 0;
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
    case PrimitiveType::DateTime: return bits;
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

class JsonDumper {
public:
    JsonDumper(const Graph& graph, std::size_t maxDepth) : graph_(graph), maxDepth_(maxDepth) {}

    Json dump() {
        countUses();
        return objectJson(graph_.root(), 0);
    }

private:
    // How often each object reachable from the root is referred to, the root
    // counting once for being the root.
    void countUses() {
        std::vector<ObjectId> toVisit{graph_.root()};
        uses_[graph_.root()] = 1;
        while (!toVisit.empty()) {
            const ObjectId id = toVisit.back();
            toVisit.pop_back();
            for (const Value& value : valuesOf(id)) {
                if (!value.isReference()) continue;
                if (++uses_[value.reference()] == 1) toVisit.push_back(value.reference());
            }
        }
    }

    std::span<const Value> valuesOf(ObjectId id) const {
        switch (graph_.kind(id)) {
        case ObjectKind::Class: return graph_.classObject(id).members;
        case ObjectKind::Array: return graph_.array(id).items;
        case ObjectKind::String: return {};
        }
        return {};
    }

    Json valueJson(const Value& value, std::size_t depth) {
        switch (value.kind()) {
        case Value::Kind::Null: return nullptr;
        case Value::Kind::Primitive: return primitiveJson(value);
        case Value::Kind::Reference: return objectJson(value.reference(), depth);
        }
        return nullptr;
    }

    Json objectJson(ObjectId id, std::size_t depth) {
        if (graph_.kind(id) == ObjectKind::String) return std::string(graph_.string(id));
        if (!shown_.insert(id).second) return Json{{"ref", id}};
        if (depth >= maxDepth_) {
            throw std::runtime_error(fmt::format("对象图嵌套超过 {} 层，无法输出为 JSON", maxDepth_));
        }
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
        for (const Value& item : array.items) items.push_back(valueJson(item, depth + 1));
        json["items"] = std::move(items);
        return json;
    }

    const Graph& graph_;
    std::size_t maxDepth_;
    std::unordered_map<ObjectId, std::uint32_t> uses_;
    std::unordered_set<ObjectId> shown_;
};

}  // namespace

nlohmann::ordered_json dumpJson(const Graph& graph, std::size_t maxDepth) {
    if (!graph.contains(graph.root())) throw std::runtime_error("对象图没有根对象");
    return JsonDumper(graph, maxDepth).dump();
}

}  // namespace gelhold::nrbf
