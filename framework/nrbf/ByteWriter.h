#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace gelhold::nrbf {

// Little-endian output in the shapes the format uses. A save is millions of
// small writes, so the buffer is sized ahead and written through a cursor,
// and the writes are always inlined into the loops that make them.
class ByteWriter {
public:
    [[gnu::always_inline]] void writeByte(std::uint8_t byte) {
        if (used_ == bytes_.size()) grow(1);
        bytes_[used_++] = byte;
    }
    void writeInt32(std::int32_t value) { writeBits(static_cast<std::uint32_t>(value), 4); }
    // The low `size` bytes of `bits`, little-endian.
    [[gnu::always_inline]] void writeBits(std::uint64_t bits, std::size_t size) {
        // All eight bytes go in, and only `size` of them count.
        if (bytes_.size() - used_ < 8) grow(8);
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(bytes_.data() + used_, &bits, 8);
        } else {
            for (std::size_t i = 0; i < 8; ++i) bytes_[used_ + i] = static_cast<std::uint8_t>(bits >> (8 * i));
        }
        used_ += size;
    }
    // A byte and the four of a 32-bit value after it: a record type and its
    // id, the commonest pair in a save, with one check for room.
    [[gnu::always_inline]] void writeByteAndInt32(std::uint8_t byte, std::int32_t value) {
        if (bytes_.size() - used_ < 8) grow(8);
        bytes_[used_] = byte;
        const auto bits = static_cast<std::uint32_t>(value);
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(bytes_.data() + used_ + 1, &bits, 4);
        } else {
            for (std::size_t i = 0; i < 4; ++i) bytes_[used_ + 1 + i] = static_cast<std::uint8_t>(bits >> (8 * i));
        }
        used_ += 5;
    }
    // Bytes as they are, all in one go.
    void writeBytes(std::span<const std::uint8_t> bytes) {
        if (bytes_.size() - used_ < bytes.size()) grow(bytes.size());
        if (!bytes.empty()) std::memcpy(bytes_.data() + used_, bytes.data(), bytes.size());
        used_ += bytes.size();
    }
    // Length prefix (7 bits a byte, low group first) and the UTF-8 bytes.
    // Throws std::invalid_argument for text that is not strict UTF-8 or too
    // long for the format, since the reader would refuse the file.
    void writeString(std::string_view text);

    // Room for at least `size` bytes in all, so that growing never copies.
    void reserve(std::size_t size) {
        if (size > bytes_.size()) bytes_.resize(size);
    }

    // What has been written since the last clear or take.
    std::span<const std::uint8_t> written() const { return {bytes_.data(), used_}; }
    // Starts again at the beginning of the memory used so far: a save is
    // megabytes, and fresh memory costs a page fault every four kilobytes.
    void clear() { used_ = 0; }

    std::vector<std::uint8_t> take() {
        bytes_.resize(used_);
        used_ = 0;
        return std::move(bytes_);
    }

private:
    void grow(std::size_t more);

    std::vector<std::uint8_t> bytes_;  // the first used_ bytes are the output
    std::size_t used_ = 0;
};

}  // namespace gelhold::nrbf
