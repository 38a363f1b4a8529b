#pragma once

#include <cstdint>
#include <filesystem>

namespace gelhold {

// Names this version of a file without reading it: its path, length, inode,
// device and last change and modification times. A font or a library is
// replaced whole, by a package or by hand, and that changes one of those;
// hashing megabytes at each start would cost what a cache keyed by it saves.
// A file that cannot be looked at is named by its path alone.
std::uint64_t fileIdentity(const std::filesystem::path& file);

}  // namespace gelhold
