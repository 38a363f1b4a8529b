#pragma once

#include "framework/core/Geometry.h"
#include "framework/scene/SceneObject.h"

namespace gelhold {

// Places the active children of its object one after another: in a column,
// in a row, or in a grid of fixed cells filled row by row. With fitContent
// the object's own size grows to hold them (as a scroll list's content does).
class LayoutGroup : public Component {
public:
    enum class Kind { Vertical, Horizontal, Grid };

    Kind kind = Kind::Vertical;
    float spacing = 0;
    // Left, right, top, bottom.
    float padLeft = 0, padRight = 0, padTop = 0, padBottom = 0;
    Vec2 cellSize{100, 100};
    // Grid only: columns per row; 0 fits as many as the width allows.
    int columns = 0;
    // Grid only: the first row at the bottom, later rows above it (a board
    // whose rows count upward).
    bool fromBottom = false;
    // Column and row: children stretch across the other axis.
    bool stretch = false;
    bool fitContent = false;

    // Run by the layout step before the children are placed.
    void arrange(Vec2 ownSize);
};

}  // namespace gelhold
