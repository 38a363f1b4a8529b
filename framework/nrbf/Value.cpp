/*
 * Throws std::logic_error for Value's accessors; notOfType also covers nulls and references, since
 * bitsOf compares kind and type together.
 */
#include "framework/nrbf/Value.h"

#include <stdexcept>

#include <fmt/format.h>

namespace gelhold::nrbf {

void Value::notA(Kind expected) {
    throw std::logic_error(expected == Kind::Reference ? "该值不是对象引用" : "该值不是基本类型");
}

void Value::notOfType(PrimitiveType expected) {
    throw std::logic_error(fmt::format("该值不是 {}", primitiveName(expected)));
}

}  // namespace gelhold::nrbf
