/*
 * Copies the catalog's size for the sprite into sizeDelta, which stays as it was when no size is
 * found.
 */
#include "framework/ui/Image.h"

#include "framework/services/SpriteCatalog.h"

namespace gelhold {

void Image::setNativeSize() {
    SpriteCatalog* catalog = SpriteCatalog::installed();
    if (catalog == nullptr || sprite.empty()) return;
    if (const auto size = catalog->size(sprite)) object().rect.sizeDelta = *size;
}

}  // namespace gelhold
