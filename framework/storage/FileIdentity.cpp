/*
 * Folds a file's path and stat fields into one 64-bit hash, each step seeded with the last result,
 * so the order of the fields affects the value.
 */
#include "framework/storage/FileIdentity.h"

#include <sys/stat.h>

#include <string_view>

#include "framework/core/Fnv1a.h"

namespace gelhold {

std::optional<std::uint64_t> fileIdentity(const std::filesystem::path& file) {
    struct stat s{};
    if (::stat(file.c_str(), &s) != 0) return std::nullopt;
    std::uint64_t h = fnv1a(file.string());
    // Each field is widened to 64 bits first, so every one adds exactly eight raw bytes.
    for (const auto field : {static_cast<std::uint64_t>(s.st_size), static_cast<std::uint64_t>(s.st_ino),
                             static_cast<std::uint64_t>(s.st_dev), static_cast<std::uint64_t>(s.st_ctim.tv_sec),
                             static_cast<std::uint64_t>(s.st_ctim.tv_nsec), static_cast<std::uint64_t>(s.st_mtim.tv_sec),
                             static_cast<std::uint64_t>(s.st_mtim.tv_nsec)})
        h = fnv1a(std::string_view(reinterpret_cast<const char*>(&field), sizeof field), h);
    return h;
}

}  // namespace gelhold
