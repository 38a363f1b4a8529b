#pragma once

#include <filesystem>

namespace gelhold {

// Where the packaged resources are: beside an installed binary
// (<prefix>/bin/gelhold → <prefix>/share/gelhold), or, for a binary run
// straight from a build folder, the source tree's data/.
std::filesystem::path findResourceDirectory();

}  // namespace gelhold
