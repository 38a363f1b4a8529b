#pragma once

#include "framework/ui/Button.h"

namespace gelhold {

// A value between minValue and maxValue, set by dragging along the rectangle.
class Slider : public Selectable {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    ControlEvent<float> onValueChanged;

    float value() const { return value_; }
    // Clamps (and rounds for whole numbers), then tells the listeners if it changed.
    void setValue(float v);
    // The value at a fraction 0..1 of the track.
    void setNormalized(float t) { setValue(minValue + (maxValue - minValue) * t); }
    // Where the value stands on the track, 0..1 (0 on a track of no length).
    float normalized() const;

    // The child "Fill", if there is one, fills up to the value.
    void awake() override { showValue(); }

private:
    void showValue();

    float value_ = 0;
};

}  // namespace gelhold
