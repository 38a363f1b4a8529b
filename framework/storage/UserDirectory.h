#pragma once

#include <filesystem>

namespace gelhold {

// The game's folder of one kind among the user's base directories: the
// `variable` one ($XDG_DATA_HOME, $XDG_CONFIG_HOME, $XDG_CACHE_HOME) when it
// holds an absolute path, else `underHome` in $HOME, each with "gelhold"
// below it; without a home, "gelhold-<kind>" in the working directory.
std::filesystem::path userDirectory(const char* variable, const std::filesystem::path& underHome, const char* kind);

}  // namespace gelhold
