#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "framework/nrbf/ByteWriter.h"
#include "framework/nrbf/RecordType.h"
#include "framework/nrbf/Types.h"

namespace gelhold::nrbf {

// The records of a file that carry more than values, written the same way by
// the writer of a graph and by writers straight from other data: whoever
// writes, the same objects give the same bytes.
class RecordWriter {
public:
    // The stream header and the one library of the file.
    static void start(ByteWriter& out, std::int32_t rootId, std::int32_t libraryId, std::string_view libraryName);
    // The first object of a class, with its layout in full; its members follow.
    static void classWithMembersAndTypes(ByteWriter& out, std::int32_t id, const ClassLayout& layout,
                                         std::int32_t libraryId);
    // A later object of a class, by reference to the first; its members follow.
    static void classWithId(ByteWriter& out, std::int32_t id, std::int32_t layoutRecord) {
        out.writeByteAndInt32(static_cast<std::uint8_t>(RecordType::ClassWithId), id);
        out.writeInt32(layoutRecord);
    }
    // An array up to its items: one-dimensional arrays of primitives, strings
    // and objects have records of their own, every other is a BinaryArray.
    static void array(ByteWriter& out, std::int32_t id, const MemberType& element,
                      std::span<const std::int32_t> lengths, std::int32_t libraryId);
    static void nullRun(ByteWriter& out, std::size_t count);
    static void reference(ByteWriter& out, std::int32_t id) {
        out.writeByteAndInt32(static_cast<std::uint8_t>(RecordType::MemberReference), id);
    }
    // A string where it is first used.
    static void string(ByteWriter& out, std::int32_t id, std::string_view text) {
        out.writeByteAndInt32(static_cast<std::uint8_t>(RecordType::BinaryObjectString), id);
        out.writeString(text);
    }
    static void end(ByteWriter& out) { out.writeByte(static_cast<std::uint8_t>(RecordType::MessageEnd)); }

private:
    static void memberType(ByteWriter& out, const MemberType& type) {
        out.writeByte(static_cast<std::uint8_t>(type.binary()));
    }
    static void additionalInfo(ByteWriter& out, const MemberType& type, std::int32_t libraryId);
};

}  // namespace gelhold::nrbf
