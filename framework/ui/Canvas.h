#pragma once

#include "framework/core/Geometry.h"
#include "framework/scene/SceneObject.h"

namespace gelhold {

// The root of everything drawn: a rectangle of the reference size that the
// window shows whole, keeping its aspect.
class Canvas : public Component {
public:
    static constexpr Vec2 referenceSize{1080, 2160};
};

}  // namespace gelhold
