#include "framework/nrbf/ByteReader.h"

#include <fmt/format.h>

#include "framework/nrbf/FormatError.h"
#include "framework/nrbf/Utf8.h"

namespace gelhold::nrbf {

void ByteReader::failShort(std::uint64_t count) const {
    fail(offset_, fmt::format("数据意外结束：需要 {} 字节，只剩 {} 字节", count, remaining()));
}

// Seven bits per byte, low group first, the high bit set while another byte
// follows; the fifth byte may only carry the top bits of a 31-bit length.
std::uint32_t ByteReader::readLengthPrefix() {
    const std::size_t start = offset_;
    std::uint32_t length = 0;
    for (int i = 0; i < 4; ++i) {
        const std::uint8_t byte = readByte();
        length |= std::uint32_t{byte & 0x7Fu} << (7 * i);
        if ((byte & 0x80) == 0) return length;
    }
    const std::uint8_t last = readByte();
    if (last > 0x07) fail(start, "字符串长度前缀超过 5 字节或长度超过 2^31−1");
    return length | (std::uint32_t{last} << 28);
}

std::string ByteReader::readString() {
    const std::uint32_t length = readLengthPrefix();
    require(length);
    const std::string_view text(reinterpret_cast<const char*>(bytes_.data() + offset_), length);
    if (const auto bad = findInvalidUtf8(text)) fail(offset_ + *bad, "字符串不是合法的 UTF-8");
    offset_ += length;
    return std::string(text);
}

void ByteReader::fail(std::size_t offset, std::string_view problem) const { throw FormatError(offset, problem); }

}  // namespace gelhold::nrbf
