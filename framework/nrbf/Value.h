#pragma once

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
    static Value ofReference(ObjectId id);
    // Bits beyond the type's size are dropped.
    static Value ofPrimitive(PrimitiveType type, std::uint64_t bits);
    static Value ofBool(bool value);
    static Value ofByte(std::uint8_t value);
    static Value ofInt32(std::int32_t value);
    static Value ofInt64(std::int64_t value);
    static Value ofSingle(float value);
    static Value ofDouble(double value);

    Kind kind() const { return kind_; }
    bool isNull() const { return kind_ == Kind::Null; }
    bool isPrimitive() const { return kind_ == Kind::Primitive; }
    bool isReference() const { return kind_ == Kind::Reference; }

    // The accessors below throw std::logic_error when the value is of
    // another kind or type: asking wrongly is a bug of the caller.
    ObjectId reference() const;
    PrimitiveType primitiveType() const;
    std::uint64_t bits() const;
    bool asBool() const;
    std::uint8_t asByte() const;
    std::int32_t asInt32() const;
    std::int64_t asInt64() const;
    float asSingle() const;
    double asDouble() const;

    friend bool operator==(const Value&, const Value&) = default;

private:
    Value(Kind kind, PrimitiveType type, std::uint64_t bits) : kind_(kind), type_(type), bits_(bits) {}

    std::uint64_t bitsOf(PrimitiveType expected) const;

    Kind kind_ = Kind::Null;
    PrimitiveType type_ = PrimitiveType::Int32;  // meaningful for primitives only
    std::uint64_t bits_ = 0;                     // the primitive's bits, or the referenced id
};

}  // namespace gelhold::nrbf
