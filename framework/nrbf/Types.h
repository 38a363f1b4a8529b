#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gelhold::nrbf {

// Object identifiers as the file spells them: any non-zero 32-bit number.
using ObjectId = std::int32_t;

// The primitive types we read and write, with their codes in the file. Char
// and Decimal are variable-length text in the format and nothing of ours uses
// them, so they are refused rather than half supported.
enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
};

// The primitive type with this code, or nothing for codes we do not accept.
std::optional<PrimitiveType> primitiveTypeFromCode(std::uint8_t code);
// Bytes a value of this type takes in the file.
constexpr std::size_t primitiveSize(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte:
        return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16:
        return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single:
        return 4;
    case PrimitiveType::Double:
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
        return 8;
    }
    return 8;
}
std::string_view primitiveName(PrimitiveType type);

// How a member or an array element is typed, with the codes of the file.
enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// A binary type together with its additional information: the primitive type
// of Primitive and PrimitiveArray, the class name of SystemClass and Class.
// Which library a Class lives in is not part of it: a file we write has one
// library, named by the writer, and the reader checks it against the schema.
class MemberType {
public:
    static MemberType ofPrimitive(PrimitiveType type);
    static MemberType ofString();
    static MemberType ofObject();
    static MemberType ofSystemClass(std::string className);
    static MemberType ofClass(std::string className);
    static MemberType ofObjectArray();
    static MemberType ofStringArray();
    static MemberType ofPrimitiveArray(PrimitiveType type);

    BinaryType binary() const { return binary_; }
    // Only for Primitive and PrimitiveArray.
    PrimitiveType primitive() const { return primitive_; }
    // Only for SystemClass and Class; empty otherwise.
    const std::string& className() const { return className_; }

    bool isPrimitive() const { return binary_ == BinaryType::Primitive; }
    bool hasPrimitiveInfo() const;
    bool hasClassName() const;

    // "Int32", "String", "Object", the class name, "Int32[]", "String[]" or
    // "Object[]": for messages and the JSON dump.
    std::string describe() const;

    friend bool operator==(const MemberType&, const MemberType&) = default;

private:
    MemberType(BinaryType binary, PrimitiveType primitive, std::string className);

    BinaryType binary_;
    PrimitiveType primitive_;
    std::string className_;
};

struct MemberInfo {
    std::string name;
    MemberType type;

    friend bool operator==(const MemberInfo&, const MemberInfo&) = default;
};

// What a class record declares: the class name and its members in order.
struct ClassLayout {
    std::string name;
    std::vector<MemberInfo> members;

    std::optional<std::size_t> indexOf(std::string_view memberName) const;

    friend bool operator==(const ClassLayout&, const ClassLayout&) = default;
};

}  // namespace gelhold::nrbf
