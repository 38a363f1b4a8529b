#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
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
    void require(std::uint64_t count) const {
        if (count > remaining()) failShort(count);
    }

    // Moves to `offset`, which must lie within the bytes: only for going
    // back over bytes already read.
    void seek(std::size_t offset) {
        if (offset > bytes_.size()) fail(offset_, "跳转超出数据末尾");
        offset_ = offset;
    }
    // Passes over `count` bytes.
    void skip(std::uint64_t count) {
        require(count);
        offset_ += static_cast<std::size_t>(count);
    }

    std::uint8_t readByte() {
        require(1);
        return bytes_[offset_++];
    }
    std::int32_t readInt32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(readBits(4))); }
    // A little-endian unsigned value of 1 to 8 bytes.
    std::uint64_t readBits(std::size_t size) { return bitsAt(take(size), size); }
    // The next `count` bytes, passed over: for reading a run of values of
    // one size with a single check.
    const std::uint8_t* take(std::size_t count) {
        require(count);
        const std::uint8_t* at = bytes_.data() + offset_;
        offset_ += count;
        return at;
    }
    // The little-endian unsigned value of 1 to 8 bytes at `at`.
    static std::uint64_t bitsAt(const std::uint8_t* at, std::size_t size) {
        if constexpr (std::endian::native == std::endian::little) {
            // The sizes primitives come in, each a single load.
            switch (size) {
            case 1: return at[0];
            case 2: return load<std::uint16_t>(at);
            case 4: return load<std::uint32_t>(at);
            case 8: return load<std::uint64_t>(at);
            default: break;
            }
        }
        std::uint64_t bits = 0;
        for (std::size_t i = 0; i < size; ++i) bits |= std::uint64_t{at[i]} << (8 * i);
        return bits;
    }
    // A length-prefixed string that must be strict UTF-8.
    std::string readString();
    // Passes over a length-prefixed string without looking at its text.
    void skipString() { skip(readLengthPrefix()); }

    [[noreturn]] void fail(std::size_t offset, std::string_view problem) const;

private:
    template <class Word>
    static std::uint64_t load(const std::uint8_t* at) {
        Word word;
        std::memcpy(&word, at, sizeof word);
        return word;
    }
    std::uint32_t readLengthPrefix();
    [[noreturn]] void failShort(std::uint64_t count) const;

    std::span<const std::uint8_t> bytes_;
    std::size_t offset_ = 0;
};

}  // namespace gelhold::nrbf
