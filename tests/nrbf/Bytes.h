#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

namespace gelhold::nrbf::test {

// Assembles a file by hand, field by field, so a test states the exact bytes
// it expects or feeds.
class Bytes {
public:
    Bytes& u8(std::uint8_t byte) {
        data_.push_back(byte);
        return *this;
    }
    Bytes& raw(std::initializer_list<std::uint8_t> bytes) {
        data_.insert(data_.end(), bytes);
        return *this;
    }
    Bytes& i32(std::int32_t value) {
        for (int i = 0; i < 4; ++i) u8(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i)));
        return *this;
    }
    Bytes& f32(float value) { return i32(std::bit_cast<std::int32_t>(value)); }
    // A length prefix as the format writes it, then the text.
    Bytes& str(std::string_view text) {
        auto length = static_cast<std::uint32_t>(text.size());
        for (; length >= 0x80; length >>= 7) u8(static_cast<std::uint8_t>(length | 0x80));
        u8(static_cast<std::uint8_t>(length));
        data_.insert(data_.end(), text.begin(), text.end());
        return *this;
    }
    // The stream header: root id, header id −1, version 1.0.
    Bytes& header(std::int32_t rootId = 1, std::int32_t major = 1, std::int32_t minor = 0) {
        return u8(0).i32(rootId).i32(-1).i32(major).i32(minor);
    }
    Bytes& library(std::int32_t id, std::string_view name) { return u8(12).i32(id).str(name); }
    Bytes& end() { return u8(11); }

    std::size_t size() const { return data_.size(); }
    const std::vector<std::uint8_t>& data() const { return data_; }
    operator const std::vector<std::uint8_t>&() const { return data_; }
    operator std::span<const std::uint8_t>() const { return data_; }

private:
    std::vector<std::uint8_t> data_;
};

}  // namespace gelhold::nrbf::test
