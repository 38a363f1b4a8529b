#pragma once

#include <string>

#include "framework/core/Geometry.h"
#include "framework/scene/SceneObject.h"

namespace gelhold {

class InputField;

// Turns pointer and keyboard events into control actions, the way a touch
// screen would: the topmost graphic that catches the pointer decides which
// control (its own object's or the nearest ancestor's) gets the press; a
// release on the same control clicks it, unless the pointer dragged a scroll
// list meanwhile. Positions are in canvas units.
class PointerInput {
public:
    static PointerInput& instance();

    void press(Vec2 at);
    void move(Vec2 at);
    void release(Vec2 at);
    void wheel(Vec2 at, float lines);
    void text(const std::string& typed);
    void backspace();
    void submit();

    // The control object (button, toggle, slider, input field or scroll list)
    // under a point, or nullptr.
    SceneObject* controlAt(Vec2 at) const;
    // The topmost object whose graphic catches a point, control or not (a
    // mask, a picture), or nullptr: what a press there lands on.
    SceneObject* objectAt(Vec2 at) const;

    // Lets go of controls whose objects are about to be removed.
    void forgetDestroyed();
    // Lets go of every control (the scene is going).
    void reset();

private:
    SceneObject* pressed_ = nullptr;
    Vec2 pressedAt_{};
    Vec2 last_{};
    bool dragging_ = false;
    InputField* focused_ = nullptr;
};

}  // namespace gelhold
