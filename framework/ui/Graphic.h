#pragma once

#include "framework/core/Color.h"
#include "framework/scene/SceneObject.h"

namespace gelhold {

// Anything drawn: a tint, and whether it catches pointer presses.
class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;
};

// Anything the player can operate. A control that is not interactable draws
// dimmed and ignores the pointer.
class Selectable : public Component {
public:
    bool interactable = true;
};

}  // namespace gelhold
