#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace gelhold::nrbf {

// A cursor over untrusted bytes. Every read checks that the bytes are there
// first and throws FormatError naming the offset otherwise, so callers can
// read field after field without counting.
class ByteReader {
public:
    // Longest string the format can carry: its length is a 31-bit count.
    static constexpr std::size_t maxStringBytes = 0x7FFF'FFFF;

    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t offset() const { return offset_; }
    std::size_t remaining() const { return bytes_.size() - offset_; }
    bool atEnd() const { return offset_ == bytes_.size(); }

    // Throws unless at least `count` more bytes are there.
    void require(std::uint64_t count) const;

    std::uint8_t readByte();
    std::int32_t readInt32();
    // A little-endian unsigned value of 1 to 8 bytes.
    std::uint64_t readBits(std::size_t size);
    // A length-prefixed string that must be strict UTF-8.
    std::string readString();

    [[noreturn]] void fail(std::size_t offset, std::string_view problem) const;

private:
    std::uint32_t readLengthPrefix();

    std::span<const std::uint8_t> bytes_;
    std::size_t offset_ = 0;
};

}  // namespace gelhold::nrbf
