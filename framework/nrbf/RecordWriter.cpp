/*
 * Writes the structural records of an NRBF stream straight into a ByteWriter: the header with its
 * library, class layouts, array headers and null runs. The functions keep no state, so the caller
 * supplies the ids and the order: start first, then each object's record followed at once by its
 * values. Class and array records describe their types through the same two helpers, a type byte
 * from memberType and then whatever additionalInfo adds.
 */
#include "framework/nrbf/RecordWriter.h"

namespace gelhold::nrbf {

namespace {

void recordType(ByteWriter& out, RecordType type) { out.writeByte(static_cast<std::uint8_t>(type)); }

}  // namespace

void RecordWriter::start(ByteWriter& out, std::int32_t rootId, std::int32_t libraryId, std::string_view libraryName) {
    recordType(out, RecordType::SerializedStreamHeader);
    out.writeInt32(rootId);
    out.writeInt32(headerId);
    out.writeInt32(majorVersion);
    out.writeInt32(minorVersion);
    recordType(out, RecordType::BinaryLibrary);
    out.writeInt32(libraryId);
    out.writeString(libraryName);
}

void RecordWriter::classWithMembersAndTypes(ByteWriter& out, std::int32_t id, const ClassLayout& layout,
                                            std::int32_t libraryId) {
    recordType(out, RecordType::ClassWithMembersAndTypes);
    out.writeInt32(id);
    out.writeString(layout.name);
    out.writeInt32(static_cast<std::int32_t>(layout.members.size()));
    for (const MemberInfo& member : layout.members) out.writeString(member.name);
    // The layout goes out in columns, not member by member: all names, then all type bytes, then
    // the extra details, each in member order so that they pair up by position.
    for (const MemberInfo& member : layout.members) memberType(out, member.type);
    for (const MemberInfo& member : layout.members) additionalInfo(out, member.type, libraryId);
    out.writeInt32(libraryId);
}

void RecordWriter::array(ByteWriter& out, std::int32_t id, const MemberType& element,
                         std::span<const std::int32_t> lengths, std::int32_t libraryId) {
    const BinaryType binary = element.binary();
    if (lengths.size() == 1 && binary == BinaryType::Primitive) {
        recordType(out, RecordType::ArraySinglePrimitive);
        out.writeInt32(id);
        out.writeInt32(lengths[0]);
        out.writeByte(static_cast<std::uint8_t>(element.primitive()));
    } else if (lengths.size() == 1 && (binary == BinaryType::String || binary == BinaryType::Object)) {
        recordType(out, binary == BinaryType::String ? RecordType::ArraySingleString : RecordType::ArraySingleObject);
        out.writeInt32(id);
        out.writeInt32(lengths[0]);
    } else {
        recordType(out, RecordType::BinaryArray);
        out.writeInt32(id);
        out.writeByte(static_cast<std::uint8_t>(lengths.size() == 1 ? BinaryArrayType::Single
                                                                     : BinaryArrayType::Rectangular));
        out.writeInt32(static_cast<std::int32_t>(lengths.size()));
        for (const std::int32_t length : lengths) out.writeInt32(length);
        memberType(out, element);
        additionalInfo(out, element, libraryId);
    }
}

void RecordWriter::additionalInfo(ByteWriter& out, const MemberType& type, std::int32_t libraryId) {
    // Writes nothing for a type that needs no detail. A class name comes before its library id.
    if (type.hasPrimitiveInfo()) out.writeByte(static_cast<std::uint8_t>(type.primitive()));
    if (type.hasClassName()) out.writeString(type.className());
    if (type.binary() == BinaryType::Class) out.writeInt32(libraryId);
}

void RecordWriter::nullRun(ByteWriter& out, std::size_t count) {
    // Picks the shortest form: 1 null takes one byte, 255 take two, 256 take five.
    if (count == 1) {
        recordType(out, RecordType::ObjectNull);
    } else if (count < 256) {
        recordType(out, RecordType::ObjectNullMultiple256);
        out.writeByte(static_cast<std::uint8_t>(count));
    } else {
        recordType(out, RecordType::ObjectNullMultiple);
        out.writeInt32(static_cast<std::int32_t>(count));
    }
}

}  // namespace gelhold::nrbf
