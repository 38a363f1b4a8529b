/*
 * Turns type codes into PrimitiveType values, builds MemberType descriptions and renders them as
 * text. A MemberType comes from one of the factories, which pair the binary type with a primitive
 * or a class name and fill whatever does not apply with a fixed value. The has... tests tell which
 * part carries meaning, and describe() makes its own choice by the same binary type.
 */
#include "framework/nrbf/Types.h"

#include <utility>

namespace gelhold::nrbf {

// The enum's underlying type is fixed, so casting any byte is well defined and the switch does the
// filtering: 8 gives Int32, while 0, 3 and 17 match no case and give nothing.
std::optional<PrimitiveType> primitiveTypeFromCode(std::uint8_t code) {
    switch (static_cast<PrimitiveType>(code)) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::Double:
    case PrimitiveType::Int16:
    case PrimitiveType::Int32:
    case PrimitiveType::Int64:
    case PrimitiveType::SByte:
    case PrimitiveType::Single:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime:
    case PrimitiveType::UInt16:
    case PrimitiveType::UInt32:
    case PrimitiveType::UInt64:
        return static_cast<PrimitiveType>(code);
    }
    return std::nullopt;
}

std::string_view primitiveName(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Boolean: return "Boolean";
    case PrimitiveType::Byte: return "Byte";
    case PrimitiveType::Double: return "Double";
    case PrimitiveType::Int16: return "Int16";
    case PrimitiveType::Int32: return "Int32";
    case PrimitiveType::Int64: return "Int64";
    case PrimitiveType::SByte: return "SByte";
    case PrimitiveType::Single: return "Single";
    case PrimitiveType::TimeSpan: return "TimeSpan";
    case PrimitiveType::DateTime: return "DateTime";
    case PrimitiveType::UInt16: return "UInt16";
    case PrimitiveType::UInt32: return "UInt32";
    case PrimitiveType::UInt64: return "UInt64";
    }
    // Reached only by a value cast from a number outside the enumerators.
    return "?";
}

MemberType::MemberType(BinaryType binary, PrimitiveType primitive, std::string className)
    : binary_(binary), primitive_(primitive), className_(std::move(className)) {}

// Types without a primitive carry Int32 there, so that equality can compare
// every field without asking which ones matter.
MemberType MemberType::ofPrimitive(PrimitiveType type) { return {BinaryType::Primitive, type, {}}; }
MemberType MemberType::ofString() { return {BinaryType::String, PrimitiveType::Int32, {}}; }
MemberType MemberType::ofObject() { return {BinaryType::Object, PrimitiveType::Int32, {}}; }
// Differs from ofClass of the same name under ==, because the binary type is compared too.
MemberType MemberType::ofSystemClass(std::string className) {
    return {BinaryType::SystemClass, PrimitiveType::Int32, std::move(className)};
}
MemberType MemberType::ofClass(std::string className) {
    return {BinaryType::Class, PrimitiveType::Int32, std::move(className)};
}
MemberType MemberType::ofObjectArray() { return {BinaryType::ObjectArray, PrimitiveType::Int32, {}}; }
MemberType MemberType::ofStringArray() { return {BinaryType::StringArray, PrimitiveType::Int32, {}}; }
MemberType MemberType::ofPrimitiveArray(PrimitiveType type) {
    return {BinaryType::PrimitiveArray, type, {}};
}

// Check this before relying on primitive(): a String type also answers Int32 there, which is only
// filler.
bool MemberType::hasPrimitiveInfo() const {
    return binary_ == BinaryType::Primitive || binary_ == BinaryType::PrimitiveArray;
}

bool MemberType::hasClassName() const {
    return binary_ == BinaryType::SystemClass || binary_ == BinaryType::Class;
}

std::string MemberType::describe() const {
    switch (binary_) {
    case BinaryType::Primitive: return std::string(primitiveName(primitive_));
    case BinaryType::String: return "String";
    case BinaryType::Object: return "Object";
    case BinaryType::SystemClass:
    // The bare name, so a class called "Object" reads the same as ofObject(); compare types with
    // ==, not by this text.
    case BinaryType::Class: return className_;
    case BinaryType::ObjectArray: return "Object[]";
    case BinaryType::StringArray: return "String[]";
    case BinaryType::PrimitiveArray: return std::string(primitiveName(primitive_)) + "[]";
    }
    return "?";
}

// Exact match, first one wins if names repeat. The index is also the slot of the member's value
// within an object, as GraphWriter pairs them.
std::optional<std::size_t> ClassLayout::indexOf(std::string_view memberName) const {
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (members[i].name == memberName) return i;
    }
    return std::nullopt;
}

}  // namespace gelhold::nrbf
