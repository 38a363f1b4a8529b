#pragma once

#include <string>

#include "framework/ui/Graphic.h"

namespace gelhold {

// A sprite (by resource path, "" for a plain rectangle of the tint), drawn
// over the object's rectangle; a filled image shows only fillAmount of it.
class Image : public Graphic {
public:
    enum class Fill { None, Horizontal, Vertical };

    std::string sprite;
    Fill fill = Fill::None;
    float fillAmount = 1;
    bool preserveAspect = false;

    // Sizes the rectangle to the sprite's own pixel size.
    void setNativeSize();
};

}  // namespace gelhold
