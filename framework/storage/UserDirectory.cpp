/*
 * Tries the environment variable, then HOME, then the working directory, and only builds the path
 * without creating it.
 */
#include "framework/storage/UserDirectory.h"

#include <cstdlib>
#include <string>

namespace gelhold {

std::filesystem::path userDirectory(const char* variable, const std::filesystem::path& underHome, const char* kind) {
    // Testing the first character rejects empty and relative values alike.
    if (const char* base = std::getenv(variable); base != nullptr && *base == '/')
        return std::filesystem::path(base) / "gelhold";
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return std::filesystem::path(home) / underHome / "gelhold";
    return std::filesystem::current_path() / (std::string("gelhold-") + kind);
}

}  // namespace gelhold
