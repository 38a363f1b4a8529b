/*
 * Turns SDL's last error into an exception, leaving the reason out when SDL has recorded none.
 */
#include "framework/platform/PlatformError.h"

#include <string>

#include <SDL.h>

namespace gelhold {

void throwSdlError(std::string_view what) {
    std::string message(what);
    const char* reason = SDL_GetError();
    if (reason != nullptr && *reason != '\0') message += std::string("：") + reason;
    throw PlatformError(message);
}

}  // namespace gelhold
