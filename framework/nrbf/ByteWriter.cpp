/*
 * Holds the writer's buffer growth and its length-prefixed strings, which are checked before any
 * byte is stored.
 */
#include "framework/nrbf/ByteWriter.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "framework/nrbf/ByteReader.h"
#include "framework/nrbf/Utf8.h"

namespace gelhold::nrbf {

// Doubling keeps many small writes cheap; the other operand covers an empty buffer or one large
// request.
void ByteWriter::grow(std::size_t more) { bytes_.resize(std::max(bytes_.size() * 2, used_ + more + 256)); }

void ByteWriter::writeString(std::string_view text) {
    if (text.size() > ByteReader::maxStringBytes) throw std::invalid_argument("字符串过长，无法写入");
    if (const auto bad = findInvalidUtf8(text)) {
        throw std::invalid_argument(fmt::format("字符串第 {} 字节起不是合法的 UTF-8", *bad));
    }
    auto length = static_cast<std::uint32_t>(text.size());
    // Five bytes is the longest prefix: 31 bits need five groups of seven.
    if (bytes_.size() - used_ < text.size() + 5) grow(text.size() + 5);
    // A length of 300 goes out as AC 02.
    while (length >= 0x80) {
        bytes_[used_++] = static_cast<std::uint8_t>(length | 0x80);
        length >>= 7;
    }
    bytes_[used_++] = static_cast<std::uint8_t>(length);
    if (!text.empty()) std::memcpy(bytes_.data() + used_, text.data(), text.size());
    used_ += text.size();
}

}  // namespace gelhold::nrbf
