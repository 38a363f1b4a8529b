/*
 * Holds the one process-wide sprite catalogue pointer, null until one is installed.
 */
#include "framework/SpriteCatalog.h"

namespace gelhold {

namespace {
SpriteCatalog* g_catalog = nullptr;
}

void SpriteCatalog::install(SpriteCatalog* catalog) { g_catalog = catalog; }
SpriteCatalog* SpriteCatalog::installed() { return g_catalog; }

}  // namespace gelhold
