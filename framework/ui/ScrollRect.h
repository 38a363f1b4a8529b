#pragma once

#include "framework/core/Geometry.h"
#include "framework/scene/SceneObject.h"

namespace gelhold {

// A scroll list: its child "Content" moves inside this object's rectangle,
// which clips it; the pointer drags it and the wheel scrolls it.
class ScrollRect : public Component {
public:
    bool vertical = true;
    bool horizontal = false;

    SceneObject* content() const { return object().find("Content"); }
    // Moves the content by a distance in canvas units, kept within its bounds.
    void scrollBy(Vec2 delta);
};

}  // namespace gelhold
