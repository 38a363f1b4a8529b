#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/memory/LargeBlocks.h"
#include "framework/nrbf/Graph.h"
#include "framework/nrbf/ValueBuffer.h"

namespace gelhold::nrbf {

// What indexRecords keeps of a file it has checked: every object with its
// kind, layout or element type and lengths, every string, and where each
// object's values lie in the bytes, which it borrows. Values are decoded
// from the bytes when an object is asked for, onto a stack the caller owns,
// so a reader that fills records of its own holds no more values at a time
// than lie on its path from the root. A million member values cost no
// memory of their own.
class RecordIndex {
public:
    ObjectId root() const { return graph_.root(); }
    std::size_t objectCount() const { return graph_.objectCount(); }
    // Member values and array items of the file, null runs counted in full:
    // the most a stack can need to hold at once.
    std::size_t valueCount() const { return valueCount_; }

    // As Graph does: these throw std::out_of_range for an unknown id and
    // std::logic_error when the object is of another kind.
    ObjectKind kind(ObjectId id) const { return graph_.kind(id); }
    std::string_view string(ObjectId id) const { return graph_.string(id); }
    std::string describe(ObjectId id) const { return graph_.describe(id); }
    std::optional<LayoutIndex> findLayout(std::string_view className) const { return graph_.findLayout(className); }
    const ClassLayout& layout(LayoutIndex index) const { return graph_.layout(index); }

    // The object with its values pushed onto `stack`; the view holds until
    // the stack is cut below them. Throws std::logic_error rather than let the
    // stack grow, which would move the values of views handed out before:
    // give it room for valueCount() values first.
    ClassView classObject(ObjectId id, ValueBuffer& stack) const;
    ArrayView array(ObjectId id, ValueBuffer& stack) const;
    // As those two, but nothing when the object is of another kind: one
    // look-up for a reader that checks the kind before it reads.
    std::optional<ClassView> tryClassObject(ObjectId id, ValueBuffer& stack) const;
    std::optional<ArrayView> tryArray(ObjectId id, ValueBuffer& stack) const;

    // The same by position in the file: objects are numbered in the order
    // their records begin, from 0 to objectCount() - 1, so a reader can take
    // them front to back. position() gives IdIndex::none for an unknown id;
    // the others expect a position below objectCount(), and the views an
    // object of their kind.
    std::uint32_t position(ObjectId id) const { return graph_.index_.find(id); }
    ObjectKind kindAt(std::uint32_t position) const { return graph_.objects_[position].kind; }
    // A class object's layout.
    const ClassLayout* layoutAt(std::uint32_t position) const {
        return &graph_.layouts_[graph_.objects_[position].shape];
    }
    // Member values or array items, null runs counted in full.
    std::size_t countAt(std::uint32_t position) const { return graph_.objects_[position].count; }
    std::string_view stringAt(std::uint32_t position) const {
        return graph_.strings_[graph_.objects_[position].shape];
    }
    ClassView classAt(std::uint32_t position, ValueBuffer& stack) const;
    ArrayView arrayAt(std::uint32_t position, ValueBuffer& stack) const;
    // The bytes an object's values take, inline records included. Two
    // arrays of one element type whose values take the same bytes hold the
    // same values: an inline record carries an id of its own, which no two
    // objects can share.
    std::span<const std::uint8_t> valueBytesAt(std::uint32_t position) const {
        const std::uint32_t first = graph_.objects_[position].first;
        return bytes_.subspan(first, ends_[position] - first);
    }

private:
    friend class GraphReader;

    // The object's position in the table; find also checks its kind.
    std::uint32_t locate(ObjectId id) const;
    std::uint32_t find(ObjectId id, ObjectKind kind) const;
    std::span<const Value> decode(std::uint32_t position, ValueBuffer& stack) const;
    // The value or null run of the record in a slot at `at`, written to out.
    std::size_t decodeSlot(const std::uint8_t*& at, Value* out) const;
    void makePlans();

    std::span<const std::uint8_t> bytes_;
    // Objects, layouts and strings without their values; an object's first
    // value is the offset in the bytes where its values begin.
    Graph graph_;
    LargeBlocks::Vector<std::uint32_t> ends_;  // per object: where its record ends
    // Per layout, from planStarts_: each member's primitive type, or 0 for
    // a member that holds a record.
    std::vector<std::uint32_t> planStarts_;
    std::vector<std::uint8_t> plans_;
    std::size_t valueCount_ = 0;
};

}  // namespace gelhold::nrbf
