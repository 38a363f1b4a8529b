/*
 * Puts the offset and the problem into one message, and keeps the offset for callers.
 */
#include "framework/nrbf/FormatError.h"

#include <fmt/format.h>

namespace gelhold::nrbf {

FormatError::FormatError(std::size_t offset, std::string_view problem)
    : std::runtime_error(fmt::format("存档格式错误（字节 {}）：{}", offset, problem)),
      offset_(offset) {}

}  // namespace gelhold::nrbf
