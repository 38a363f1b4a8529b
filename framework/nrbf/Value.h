#pragma once

#include <bit>
#include <cstdint>

#include "framework/nrbf/Types.h"

namespace gelhold::nrbf {

// One member value or array item: null, a primitive, or a reference to an
// object of the graph by its id. Primitives keep the raw bits of the file
// (zero-extended to 64 bits), so floats survive a round trip bit for bit.
class Value {
public:
    enum class Kind : std::uint8_t { Null, Primitive, Reference };

    Value() = default;  // null

    static Value null() { return {}; }
    static Value ofReference(ObjectId id) {
        return {Kind::Reference, PrimitiveType::Int32, static_cast<std::uint32_t>(id)};
    }
    // Bits beyond the type's size are dropped.
    static Value ofPrimitive(PrimitiveType type, std::uint64_t bits) {
        const std::size_t size = primitiveSize(type);
        return {Kind::Primitive, type, size == 8 ? bits : bits & ((std::uint64_t{1} << (8 * size)) - 1)};
    }
    static Value ofBool(bool value) { return {Kind::Primitive, PrimitiveType::Boolean, value ? 1u : 0u}; }
    static Value ofByte(std::uint8_t value) { return {Kind::Primitive, PrimitiveType::Byte, value}; }
    static Value ofInt32(std::int32_t value) {
        return {Kind::Primitive, PrimitiveType::Int32, static_cast<std::uint32_t>(value)};
    }
    static Value ofInt64(std::int64_t value) {
        return {Kind::Primitive, PrimitiveType::Int64, static_cast<std::uint64_t>(value)};
    }
    static Value ofSingle(float value) {
        return {Kind::Primitive, PrimitiveType::Single, std::bit_cast<std::uint32_t>(value)};
    }
    static Value ofDouble(double value) {
        return {Kind::Primitive, PrimitiveType::Double, std::bit_cast<std::uint64_t>(value)};
    }

    Kind kind() const { return static_cast<Kind>(tag_ & 0xFF); }
    bool isNull() const { return kind() == Kind::Null; }
    bool isPrimitive() const { return kind() == Kind::Primitive; }
    bool isReference() const { return kind() == Kind::Reference; }

    // The accessors below throw std::logic_error when the value is of
    // another kind or type: asking wrongly is a bug of the caller.
    // They are inline: a save reads and writes a couple of million values.
    ObjectId reference() const {
        if (kind() != Kind::Reference) notA(Kind::Reference);
        return static_cast<ObjectId>(low_);
    }
    PrimitiveType primitiveType() const {
        if (kind() != Kind::Primitive) notA(Kind::Primitive);
        return type();
    }
    std::uint64_t bits() const {
        if (kind() != Kind::Primitive) notA(Kind::Primitive);
        return raw();
    }
    bool asBool() const { return bitsOf(PrimitiveType::Boolean) != 0; }
    std::int32_t asInt32() const {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(bitsOf(PrimitiveType::Int32)));
    }
    std::int64_t asInt64() const { return static_cast<std::int64_t>(bitsOf(PrimitiveType::Int64)); }
    float asSingle() const { return std::bit_cast<float>(static_cast<std::uint32_t>(bitsOf(PrimitiveType::Single))); }
    double asDouble() const { return std::bit_cast<double>(bitsOf(PrimitiveType::Double)); }

    friend bool operator==(const Value&, const Value&) = default;

private:
    Value(Kind kind, PrimitiveType type, std::uint64_t bits)
        : low_(static_cast<std::uint32_t>(bits)),
          high_(static_cast<std::uint32_t>(bits >> 32)),
          tag_(tagOf(kind, type)) {}

    static constexpr std::uint32_t tagOf(Kind kind, PrimitiveType type) {
        return static_cast<std::uint32_t>(kind) | static_cast<std::uint32_t>(type) << 8;
    }
    PrimitiveType type() const { return static_cast<PrimitiveType>(tag_ >> 8); }

    std::uint64_t raw() const { return (std::uint64_t{high_} << 32) | low_; }

    std::uint64_t bitsOf(PrimitiveType expected) const {
        if (tag_ != tagOf(Kind::Primitive, expected)) notOfType(expected);
        return raw();
    }
    [[noreturn]] static void notA(Kind expected);
    [[noreturn]] static void notOfType(PrimitiveType expected);

    // The primitive's bits, or the referenced id, in two halves, then the
    // kind and the primitive type in one word: twelve bytes rather than
    // sixteen, each part written and read whole. A save holds millions of
    // values, and a copy that reads back at once bytes just stored in pieces
    // (two flag bytes, say, or two halves as one 16-byte block) stalls.
    std::uint32_t low_ = 0;
    std::uint32_t high_ = 0;
    std::uint32_t tag_ = tagOf(Kind::Null, PrimitiveType::Int32);  // the type counts for primitives only
};

}  // namespace gelhold::nrbf
