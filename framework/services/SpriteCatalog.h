#pragma once

#include <optional>
#include <string>

#include "framework/core/Geometry.h"
#include "framework/services/Installable.h"

namespace gelhold {

// What the engine knows of sprites without drawing them: whether a sprite
// path exists and its pixel size. The platform installs the real catalogue
// (it decodes the images); without one, sizes are unknown.
class SpriteCatalog : public Installable<SpriteCatalog> {
public:
    virtual ~SpriteCatalog() = default;
    virtual std::optional<Vec2> size(const std::string& sprite) = 0;
};

}  // namespace gelhold
