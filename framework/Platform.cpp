/*
 * Holds the one process-wide platform pointer, null until one is installed.
 */
#include "framework/Platform.h"

namespace gelhold {

namespace {
Platform* g_platform = nullptr;
}

void Platform::install(Platform* platform) { g_platform = platform; }
Platform* Platform::installed() { return g_platform; }

}  // namespace gelhold
