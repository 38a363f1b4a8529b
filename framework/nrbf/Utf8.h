#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace gelhold::nrbf {

// Position of the first byte that breaks strict UTF-8 (an overlong form, a
// surrogate, a code point above U+10FFFF, a stray or missing continuation
// byte), or nothing when the whole text is valid.
std::optional<std::size_t> findInvalidUtf8(std::string_view text);

}  // namespace gelhold::nrbf
