#pragma once

#include <filesystem>

namespace gelhold {

// Where a binary expects the packaged resources, as the build laid it out.
struct ResourceLayout {
    // The folder the build writes the binary to; a binary run from there uses
    // the source tree's data/, so that it works straight after a build.
    std::filesystem::path buildFolder;
    std::filesystem::path sourceData;
    // From the folder of an installed binary to its resources, as installed
    // (../share/gelhold for the usual bin/ and share/).
    std::filesystem::path fromInstalledBinary;
};

// The layout this binary was built with.
ResourceLayout builtResourceLayout();

// The resources of a binary in binaryFolder. An installed binary uses only its
// own, so a missing install fails here, naming where they were expected,
// instead of quietly drawing on a source tree that may be stale or gone.
std::filesystem::path findResourceDirectory(const std::filesystem::path& binaryFolder, const ResourceLayout& layout);

// The same for the running binary.
std::filesystem::path findResourceDirectory();

}  // namespace gelhold
