#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string_view>

namespace gelhold {

// A whole file mapped read-only into memory: its pages are read when they
// are first touched, so a large file costs only what is used of it, and
// nothing is copied.
class MappedFile {
public:
    // nullptr when the file cannot be opened or mapped (errno says why); an empty file maps to no bytes.
    static std::unique_ptr<MappedFile> open(const std::filesystem::path& file);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    const unsigned char* data() const { return static_cast<const unsigned char*>(address_); }
    std::size_t size() const { return size_; }
    std::string_view bytes() const { return {static_cast<const char*>(address_), size_}; }

private:
    MappedFile(void* address, std::size_t size) : address_(address), size_(size) {}

    void* address_;
    std::size_t size_;
};

}  // namespace gelhold
