#include "framework/nrbf/RecordIndex.h"

#include <new>
#include <stdexcept>

#include <fmt/format.h>

#include "framework/nrbf/ByteReader.h"
#include "framework/nrbf/RecordType.h"

namespace gelhold::nrbf {

ClassView RecordIndex::classObject(ObjectId id, ValueBuffer& stack) const {
    return classAt(find(id, ObjectKind::Class), stack);
}

ArrayView RecordIndex::array(ObjectId id, ValueBuffer& stack) const {
    return arrayAt(find(id, ObjectKind::Array), stack);
}

std::optional<ClassView> RecordIndex::tryClassObject(ObjectId id, ValueBuffer& stack) const {
    const std::uint32_t at = locate(id);
    if (graph_.objects_[at].kind != ObjectKind::Class) return std::nullopt;
    return classAt(at, stack);
}

std::optional<ArrayView> RecordIndex::tryArray(ObjectId id, ValueBuffer& stack) const {
    const std::uint32_t at = locate(id);
    if (graph_.objects_[at].kind != ObjectKind::Array) return std::nullopt;
    return arrayAt(at, stack);
}

ClassView RecordIndex::classAt(std::uint32_t position, ValueBuffer& stack) const {
    const Graph::ObjectRecord& object = graph_.objects_[position];
    return {object.id, &graph_.layouts_[object.shape], decode(position, stack)};
}

ArrayView RecordIndex::arrayAt(std::uint32_t position, ValueBuffer& stack) const {
    const Graph::ObjectRecord& object = graph_.objects_[position];
    return {object.id, &graph_.elementTypes_[object.shape],
            std::span<const std::int32_t>(graph_.lengths_).subspan(object.lengths, object.rank),
            decode(position, stack)};
}

std::uint32_t RecordIndex::locate(ObjectId id) const {
    const std::uint32_t found = graph_.index_.find(id);
    if (found == IdIndex::none) throw std::out_of_range(fmt::format("对象 {} 不存在", id));
    return found;
}

std::uint32_t RecordIndex::find(ObjectId id, ObjectKind kind) const {
    const std::uint32_t found = locate(id);
    if (graph_.objects_[found].kind != kind) {
        throw std::logic_error(fmt::format("对象 {} 不是{}", id, kind == ObjectKind::Class ? "类对象" : "数组"));
    }
    return found;
}

namespace {

std::uint32_t load32(const std::uint8_t* at) { return static_cast<std::uint32_t>(ByteReader::bitsAt(at, 4)); }

// A run of primitives of one size, read with the size known to the compiler
// so that each is a single load.
template <std::size_t Size>
void decodeRun(const std::uint8_t* at, std::size_t count, PrimitiveType primitive, Value* out) {
    for (std::size_t i = 0; i < count; ++i) {
        new (out + i) Value(Value::ofPrimitive(primitive, ByteReader::bitsAt(at + i * Size, Size)));
    }
}

void decodeRun(const std::uint8_t* at, std::size_t count, PrimitiveType primitive, Value* out) {
    switch (primitiveSize(primitive)) {
    case 1: decodeRun<1>(at, count, primitive, out); break;
    case 2: decodeRun<2>(at, count, primitive, out); break;
    case 4: decodeRun<4>(at, count, primitive, out); break;
    default: decodeRun<8>(at, count, primitive, out); break;
    }
}

// Passes over a length-prefixed string: seven bits of its length a byte.
const std::uint8_t* skipString(const std::uint8_t* at) {
    std::uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
        const std::uint8_t byte = *at++;
        length |= std::uint32_t{byte & 0x7Fu} << shift;
        if ((byte & 0x80) == 0) return at + length;
    }
}

}  // namespace

// The bytes were checked when the index was made, so they are read here
// without a second look: every slot has its bytes, every reference its
// object, every inline record its extent, every null run its room.
std::size_t RecordIndex::decodeSlot(const std::uint8_t*& at, Value* out) const {
    std::uint8_t code = *at++;
    while (static_cast<RecordType>(code) == RecordType::BinaryLibrary) {
        at = skipString(at + 4);
        code = *at++;
    }
    switch (static_cast<RecordType>(code)) {
    case RecordType::MemberReference:
        new (out) Value(Value::ofReference(static_cast<ObjectId>(load32(at))));
        at += 4;
        return 1;
    case RecordType::ObjectNull: new (out) Value(); return 1;
    case RecordType::ObjectNullMultiple256:
    case RecordType::ObjectNullMultiple: {
        const bool small = static_cast<RecordType>(code) == RecordType::ObjectNullMultiple256;
        const std::size_t nulls = small ? *at : load32(at);
        at += small ? 1 : 4;
        for (std::size_t i = 0; i < nulls; ++i) new (out + i) Value();
        return nulls;
    }
    case RecordType::MemberPrimitiveTyped: {
        const auto primitive = static_cast<PrimitiveType>(*at++);
        const std::size_t size = primitiveSize(primitive);
        new (out) Value(Value::ofPrimitive(primitive, ByteReader::bitsAt(at, size)));
        at += size;
        return 1;
    }
    case RecordType::BinaryObjectString:
        // A text in place, the first time it is met: its id, then the text.
        new (out) Value(Value::ofReference(static_cast<ObjectId>(load32(at))));
        at = skipString(at + 4);
        return 1;
    default: {
        // Any other object's record in place: its id comes first, its
        // values after, and the slot holds a reference to it.
        const auto id = static_cast<ObjectId>(load32(at));
        new (out) Value(Value::ofReference(id));
        at = bytes_.data() + ends_[graph_.index_.find(id)];
        return 1;
    }
    }
}

std::span<const Value> RecordIndex::decode(std::uint32_t position, ValueBuffer& stack) const {
    const Graph::ObjectRecord& object = graph_.objects_[position];
    if (stack.capacity() - stack.size() < object.count) {
        throw std::logic_error(fmt::format("值栈余量不足 {} 个", object.count));
    }
    const std::size_t start = stack.size();
    Value* out = stack.extend(object.count);
    const std::uint8_t* at = bytes_.data() + object.first;
    if (object.kind == ObjectKind::Array) {
        const MemberType& element = graph_.elementTypes_[object.shape];
        if (element.isPrimitive()) {
            // Arrays of primitives have no records in between.
            decodeRun(at, object.count, element.primitive(), out);
        } else {
            for (std::size_t filled = 0; filled < object.count;) filled += decodeSlot(at, out + filled);
        }
    } else {
        // Only arrays hold runs of nulls: a class has a value per member.
        const std::uint8_t* plan = plans_.data() + planStarts_[object.shape];
        for (std::size_t i = 0; i < object.count; ++i) {
            if (plan[i] == 0) {
                decodeSlot(at, out + i);
            } else {
                const auto primitive = static_cast<PrimitiveType>(plan[i]);
                const std::size_t size = primitiveSize(primitive);
                new (out + i) Value(Value::ofPrimitive(primitive, ByteReader::bitsAt(at, size)));
                at += size;
            }
        }
    }
    return stack.from(start);
}

void RecordIndex::makePlans() {
    planStarts_.clear();
    plans_.clear();
    for (const ClassLayout& layout : graph_.layouts_) {
        planStarts_.push_back(static_cast<std::uint32_t>(plans_.size()));
        for (const MemberInfo& member : layout.members) {
            plans_.push_back(member.type.isPrimitive() ? static_cast<std::uint8_t>(member.type.primitive()) : 0);
        }
    }
}

}  // namespace gelhold::nrbf
