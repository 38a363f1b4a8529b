#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/memory/LargeBlocks.h"
#include "framework/nrbf/IdIndex.h"
#include "framework/nrbf/Types.h"
#include "framework/nrbf/Value.h"
#include "framework/nrbf/ValueBuffer.h"

namespace gelhold::nrbf {

enum class ObjectKind : std::uint8_t { Class, String, Array };

// Index of a class layout within its graph.
using LayoutIndex = std::uint32_t;

// A class object as stored: its layout and its member values in layout order.
// Views point into the graph and are invalidated when objects are added.
struct ClassView {
    ObjectId id;
    const ClassLayout* layout;
    std::span<const Value> members;

    const std::string& className() const { return layout->name; }
    // The member of this name; throws std::out_of_range when the class has none.
    const Value& member(std::string_view name) const;
};

// An array: element type, one length per dimension and the items, the last
// index running fastest.
struct ArrayView {
    ObjectId id;
    const MemberType* element;
    std::span<const std::int32_t> lengths;
    std::span<const Value> items;

    std::size_t rank() const { return lengths.size(); }
};

// The in-memory object graph of one file: class objects, strings and arrays,
// each under an id, and the id of the root. Storage is contiguous: one table
// of objects, and all member values and array items in one shared vector.
//
// Building: register each class layout once, then add objects; ids are handed
// out from 1 upwards. A member may refer to an object that is added later;
// setValue fills a slot afterwards, which is how cycles are built. Values are
// checked against the member types when added, references when written.
class Graph {
public:
    static constexpr std::size_t maxRank = 32;

    // The layout's index; adding a layout equal to one already present returns
    // that one. Throws std::invalid_argument for a second, different layout of
    // the same class name.
    LayoutIndex addLayout(ClassLayout layout);
    const ClassLayout& layout(LayoutIndex index) const { return layouts_.at(index); }
    std::optional<LayoutIndex> findLayout(std::string_view className) const;

    ObjectId addClassObject(LayoutIndex layout, std::span<const Value> members);
    ObjectId addString(std::string value);
    // items.size() must be the product of the lengths (1 to maxRank of them).
    ObjectId addArray(const MemberType& element, std::span<const std::int32_t> lengths,
                      std::span<const Value> items);
    ObjectId addArray(const MemberType& element, std::span<const Value> items);
    // Replaces member or item `index` of a class object or array.
    void setValue(ObjectId owner, std::size_t index, Value value);

    void setRoot(ObjectId id) { root_ = id; }
    ObjectId root() const { return root_; }

    std::size_t objectCount() const { return objects_.size(); }
    bool contains(ObjectId id) const { return index_.contains(id); }

    // These throw std::out_of_range for an unknown id and std::logic_error
    // when the object is of another kind.
    ObjectKind kind(ObjectId id) const;
    ClassView classObject(ObjectId id) const;
    std::string_view string(ObjectId id) const;
    ArrayView array(ObjectId id) const;

    // Why `value` cannot stand in a member or item typed `type`, or nothing
    // when it can. A Primitive slot takes a primitive of its type, never
    // null; Object takes anything; the others take null or a reference to an
    // object of this graph that fits: a string for String, a class object of
    // that name for Class and SystemClass (or an array whose type name, such
    // as "天赋[]" or "System.String[,]", is that name), and a one-dimensional
    // array of the right elements for the three array types.
    std::optional<std::string> mismatch(const MemberType& type, const Value& value) const;

    // "字符串", "类 天赋 的对象", "Int32[] 数组" ...: for messages.
    std::string describe(ObjectId id) const;

private:
    friend class GraphReader;
    friend class GraphWriter;
    friend class RecordIndex;

    struct ObjectRecord {
        ObjectId id;
        ObjectKind kind;
        std::uint8_t rank;       // arrays only
        std::uint32_t shape;     // layout, string or element-type index
        std::uint32_t lengths;   // first length of an array in lengths_
        std::uint32_t first;     // first value in values_
        std::uint32_t count;     // number of values
    };

    std::uint32_t insert(ObjectId id, ObjectKind kind, std::uint32_t shape);
    std::uint32_t insertArray(ObjectId id, const MemberType& element, std::span<const std::int32_t> lengths);
    void attachValues(std::uint32_t object, std::span<const Value> values);
    std::uint32_t internElementType(const MemberType& element);
    std::uint32_t useElementType(std::uint32_t index);
    const ObjectRecord& record(ObjectId id) const;
    const MemberType& slotType(const ObjectRecord& object, std::size_t slot) const;
    ObjectId takeNextId();
    std::string arrayTypeName(const ObjectRecord& array) const;
    bool arrayTypeNameIs(const ObjectRecord& array, std::string_view name) const;
    // Whether mismatch finds nothing to object to; cheap, and allocates nothing.
    bool fits(const MemberType& type, const Value& value) const;
    bool fitsReference(const MemberType& type, const ObjectRecord& target) const;

    // fitsReference for the slots of a graph that no longer gains layouts or
    // element types, answered without comparing names: each member type and
    // element type is resolved once. The writer and the reader check every
    // reference of a save, a million of them, with it.
    class ReferenceRules {
    public:
        explicit ReferenceRules(const Graph& graph);

        // Whether a reference in slot `slot` of `owner` may lead to `target`.
        bool fits(const ObjectRecord& owner, std::size_t slot, const ObjectRecord& target) const {
            const Rule& rule =
                owner.kind == ObjectKind::Class ? members_[memberStart_[owner.shape] + slot] : elements_[owner.shape];
            switch (rule.kind) {
            case RuleKind::String: return target.kind == ObjectKind::String;
            case RuleKind::Any: return true;
            case RuleKind::Class:
                if (target.kind == ObjectKind::Class) return target.shape == rule.layout;
                break;
            case RuleKind::Other: break;
            }
            return graph_.fitsReference(*rule.type, target);
        }

    private:
        enum class RuleKind : std::uint8_t { String, Any, Class, Other };
        struct Rule {
            RuleKind kind;
            LayoutIndex layout;  // Class: the layout of that name, or none
            const MemberType* type;
        };
        Rule compile(const MemberType& type) const;

        const Graph& graph_;
        std::vector<std::uint32_t> memberStart_;  // per layout: its first rule in members_
        std::vector<Rule> members_;
        std::vector<Rule> elements_;  // per element type
    };

    std::vector<ClassLayout> layouts_;
    std::vector<MemberType> elementTypes_;
    // The element types used last, the latest first; none at the start.
    std::array<std::uint32_t, 2> recentElementTypes_{IdIndex::none, IdIndex::none};
    LargeBlocks::Vector<ObjectRecord> objects_;
    ValueBuffer values_;
    std::vector<std::string> strings_;
    LargeBlocks::Vector<std::int32_t> lengths_;
    IdIndex index_;  // id → position in objects_
    ObjectId root_ = 0;
    ObjectId nextId_ = 1;
};

}  // namespace gelhold::nrbf
