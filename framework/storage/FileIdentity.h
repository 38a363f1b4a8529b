#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace gelhold {

// Names this version of a file without reading it: its path, length, inode,
// device and last change and modification times. A font or a library is
// replaced whole, by a package or by hand, and that changes one of those;
// hashing megabytes at each start would cost what a cache keyed by it saves.
// Nothing when the file cannot be looked at.
std::optional<std::uint64_t> fileIdentity(const std::filesystem::path& file);

// A file as it was when it was looked at.
struct IdentifiedFile {
    std::filesystem::path path;
    std::uint64_t identity = 0;
};

}  // namespace gelhold
