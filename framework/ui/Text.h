#pragma once

#include <optional>
#include <string>

#include "framework/ui/Graphic.h"

namespace gelhold {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// A text label. With rich text on, "<color=#rrggbb>…</color>" colours a run.
class Text : public Graphic {
public:
    std::string text;
    int fontSize = 32;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool richText = true;
    // Lines wrap at the rectangle's width; off, a line runs on.
    bool wrap = true;
    // The text keeps to its lines (no wrapping) and its font gets smaller
    // until the widest line fits the rectangle's width: for one-line labels
    // whose text may be long.
    bool shrinkToFit = false;
    // An outline drawn around every glyph, in canvas units.
    std::optional<Color> outlineColor;
    float outlineWidth = 2;
};

}  // namespace gelhold
