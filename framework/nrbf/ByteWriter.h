#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace gelhold::nrbf {

// Little-endian output in the shapes the format uses.
class ByteWriter {
public:
    void writeByte(std::uint8_t byte) { bytes_.push_back(byte); }
    void writeInt32(std::int32_t value);
    // The low `size` bytes of `bits`, little-endian.
    void writeBits(std::uint64_t bits, std::size_t size);
    // Length prefix (7 bits a byte, low group first) and the UTF-8 bytes.
    // Throws std::invalid_argument for text that is not strict UTF-8 or too
    // long for the format, since the reader would refuse the file.
    void writeString(std::string_view text);

    std::vector<std::uint8_t> take() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace gelhold::nrbf
