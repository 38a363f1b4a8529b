#include "framework/nrbf/ByteWriter.h"

#include <stdexcept>

#include <fmt/format.h>

#include "framework/nrbf/ByteReader.h"
#include "framework/nrbf/Utf8.h"

namespace gelhold::nrbf {

void ByteWriter::writeInt32(std::int32_t value) { writeBits(static_cast<std::uint32_t>(value), 4); }

void ByteWriter::writeBits(std::uint64_t bits, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) bytes_.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

void ByteWriter::writeString(std::string_view text) {
    if (text.size() > ByteReader::maxStringBytes) throw std::invalid_argument("字符串过长，无法写入");
    if (const auto bad = findInvalidUtf8(text)) {
        throw std::invalid_argument(fmt::format("字符串第 {} 字节起不是合法的 UTF-8", *bad));
    }
    auto length = static_cast<std::uint32_t>(text.size());
    while (length >= 0x80) {
        bytes_.push_back(static_cast<std::uint8_t>(length | 0x80));
        length >>= 7;
    }
    bytes_.push_back(static_cast<std::uint8_t>(length));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
}

}  // namespace gelhold::nrbf
