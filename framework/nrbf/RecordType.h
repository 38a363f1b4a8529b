#pragma once

#include <cstdint>

namespace gelhold::nrbf {

// Record type codes, the first byte of every record. The reader and the
// writer share them; nothing outside this library needs them.
enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

// BinaryArray layouts; the others (jagged and those with lower bounds) are
// refused, as nothing of ours needs them.
enum class BinaryArrayType : std::uint8_t {
    Single = 0,
    Rectangular = 2,
};

// The header fields the format fixes.
inline constexpr std::int32_t headerId = -1;
inline constexpr std::int32_t majorVersion = 1;
inline constexpr std::int32_t minorVersion = 0;

}  // namespace gelhold::nrbf
