#include "framework/nrbf/RecordIndex.h"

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

// A run of primitives of one size, read with the size known to the compiler
// so that each is a single load.
template <std::size_t Size>
void pushRun(const std::uint8_t* at, std::size_t count, PrimitiveType primitive, ValueBuffer& stack) {
    for (std::size_t i = 0; i < count; ++i) {
        stack.push(Value::ofPrimitive(primitive, ByteReader::bitsAt(at + i * Size, Size)));
    }
}

// `count` primitives that lie one after the other, as the items of an array
// of primitives do.
void pushPrimitives(ByteReader& in, PrimitiveType primitive, std::size_t count, ValueBuffer& stack) {
    const std::size_t size = primitiveSize(primitive);
    const std::uint8_t* at = in.take(size * count);
    switch (size) {
    case 1: pushRun<1>(at, count, primitive, stack); break;
    case 2: pushRun<2>(at, count, primitive, stack); break;
    case 4: pushRun<4>(at, count, primitive, stack); break;
    default: pushRun<8>(at, count, primitive, stack); break;
    }
}

}  // namespace

// The bytes were checked when the index was made, so they are read here
// without a second look: every reference has its object, every inline
// record its extent, every null run its room.
std::span<const Value> RecordIndex::decode(std::uint32_t position, ValueBuffer& stack) const {
    const Graph::ObjectRecord& object = graph_.objects_[position];
    if (stack.capacity() - stack.size() < object.count) {
        throw std::logic_error(fmt::format("值栈余量不足 {} 个", object.count));
    }
    const std::size_t start = stack.size();
    ByteReader in(bytes_);
    in.seek(object.first);
    const bool isArray = object.kind == ObjectKind::Array;
    const MemberType* element = isArray ? &graph_.elementTypes_[object.shape] : nullptr;
    const MemberInfo* members = isArray ? nullptr : graph_.layouts_[object.shape].members.data();
    std::size_t filled = 0;
    while (filled < object.count) {
        const MemberType& type = isArray ? *element : members[filled].type;
        if (type.isPrimitive()) {
            const std::size_t run = isArray ? object.count - filled : 1;
            pushPrimitives(in, type.primitive(), run, stack);
            filled += run;
            continue;
        }
        std::uint8_t code = in.readByte();
        while (static_cast<RecordType>(code) == RecordType::BinaryLibrary) {
            in.readInt32();
            in.skipString();
            code = in.readByte();
        }
        std::size_t nulls = 0;
        switch (static_cast<RecordType>(code)) {
        case RecordType::MemberReference: stack.push(Value::ofReference(in.readInt32())); break;
        case RecordType::ObjectNull: stack.push(Value::null()); break;
        case RecordType::ObjectNullMultiple256: nulls = in.readByte(); break;
        case RecordType::ObjectNullMultiple: nulls = static_cast<std::uint32_t>(in.readInt32()); break;
        case RecordType::MemberPrimitiveTyped: {
            const auto primitive = static_cast<PrimitiveType>(in.readByte());
            stack.push(Value::ofPrimitive(primitive, in.readBits(primitiveSize(primitive))));
            break;
        }
        case RecordType::BinaryObjectString:
            // A text in place, the first time it is met: its id, then the text.
            stack.push(Value::ofReference(in.readInt32()));
            in.skipString();
            break;
        default: {
            // Any other object's record in place: its id comes first, its
            // values after, and the slot holds a reference to it.
            const ObjectId id = in.readInt32();
            stack.push(Value::ofReference(id));
            in.seek(ends_[graph_.index_.find(id)]);
            break;
        }
        }
        if (nulls == 0) {
            ++filled;
        } else {
            stack.push(Value::null(), nulls);
            filled += nulls;
        }
    }
    return stack.from(start);
}

}  // namespace gelhold::nrbf
