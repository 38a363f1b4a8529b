#pragma once

#include <stdexcept>
#include <string_view>

namespace gelhold {

// A failure of the machine's window, renderer, font or image libraries.
class PlatformError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws a PlatformError saying what failed, followed by SDL's own reason.
[[noreturn]] void throwSdlError(std::string_view what);

}  // namespace gelhold
