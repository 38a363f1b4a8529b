#include "framework/nrbf/Value.h"

#include <bit>
#include <stdexcept>

#include <fmt/format.h>

namespace gelhold::nrbf {

namespace {

std::uint64_t maskFor(PrimitiveType type) {
    const std::size_t size = primitiveSize(type);
    return size == 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * size)) - 1;
}

}  // namespace

Value Value::ofReference(ObjectId id) {
    return {Kind::Reference, PrimitiveType::Int32, static_cast<std::uint32_t>(id)};
}

Value Value::ofPrimitive(PrimitiveType type, std::uint64_t bits) {
    return {Kind::Primitive, type, bits & maskFor(type)};
}

Value Value::ofBool(bool value) { return ofPrimitive(PrimitiveType::Boolean, value ? 1 : 0); }
Value Value::ofByte(std::uint8_t value) { return ofPrimitive(PrimitiveType::Byte, value); }
Value Value::ofInt32(std::int32_t value) {
    return ofPrimitive(PrimitiveType::Int32, static_cast<std::uint32_t>(value));
}
Value Value::ofInt64(std::int64_t value) {
    return ofPrimitive(PrimitiveType::Int64, static_cast<std::uint64_t>(value));
}
Value Value::ofSingle(float value) {
    return ofPrimitive(PrimitiveType::Single, std::bit_cast<std::uint32_t>(value));
}
Value Value::ofDouble(double value) {
    return ofPrimitive(PrimitiveType::Double, std::bit_cast<std::uint64_t>(value));
}

ObjectId Value::reference() const {
    if (kind_ != Kind::Reference) throw std::logic_error("该值不是对象引用");
    return static_cast<ObjectId>(static_cast<std::uint32_t>(bits_));
}

PrimitiveType Value::primitiveType() const {
    if (kind_ != Kind::Primitive) throw std::logic_error("该值不是基本类型");
    return type_;
}

std::uint64_t Value::bits() const {
    if (kind_ != Kind::Primitive) throw std::logic_error("该值不是基本类型");
    return bits_;
}

std::uint64_t Value::bitsOf(PrimitiveType expected) const {
    if (kind_ != Kind::Primitive || type_ != expected) {
        throw std::logic_error(fmt::format("该值不是 {}", primitiveName(expected)));
    }
    return bits_;
}

bool Value::asBool() const { return bitsOf(PrimitiveType::Boolean) != 0; }
std::uint8_t Value::asByte() const { return static_cast<std::uint8_t>(bitsOf(PrimitiveType::Byte)); }
std::int32_t Value::asInt32() const {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bitsOf(PrimitiveType::Int32)));
}
std::int64_t Value::asInt64() const { return static_cast<std::int64_t>(bitsOf(PrimitiveType::Int64)); }
float Value::asSingle() const {
    return std::bit_cast<float>(static_cast<std::uint32_t>(bitsOf(PrimitiveType::Single)));
}
double Value::asDouble() const { return std::bit_cast<double>(bitsOf(PrimitiveType::Double)); }

}  // namespace gelhold::nrbf
