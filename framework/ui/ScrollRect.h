#pragma once

#include "framework/core/Geometry.h"
#include "framework/scene/SceneObject.h"

namespace gelhold {

// A scroll list: its child "Content" moves inside this object's rectangle,
// which clips it; the pointer drags it and the wheel scrolls it. A list whose
// content is longer than its rectangle says so with a thin bar at the edge
// (the right edge when it scrolls up and down, the bottom when sideways),
// whose handle marks the part in view; when everything fits there is none.
class ScrollRect : public Component {
public:
    static constexpr const char* kVerticalBar = "VerticalBar";
    static constexpr const char* kHorizontalBar = "HorizontalBar";
    static constexpr const char* kHandle = "Handle";

    bool vertical = true;
    bool horizontal = false;

    SceneObject* content() const { return object().find("Content"); }
    // Moves the content by a distance in canvas units, kept within its bounds.
    void scrollBy(Vec2 delta);
    // The mouse wheel's lines, positive away from the user: towards the
    // start of the list. A list that only scrolls sideways takes the wheel
    // sideways, as a desktop's lists do: a mouse has no other way along it
    // but a drag.
    void wheel(float lines);

    // Places the bars by the last layout, and keeps the content within the
    // bounds it has now: a list filled or emptied this frame shows it from
    // the next.
    void update() override;

private:
    enum class Axis { Vertical, Horizontal };

    // Content beyond the view along the axis, in canvas units (0: it fits).
    float overhang(Axis axis) const;
    void showBar(Axis axis, bool scrolls);
    // The bar of the axis, made the first time the content outgrows the view.
    SceneObject& bar(Axis axis);
};

}  // namespace gelhold
