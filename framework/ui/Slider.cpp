/*
 * Turns a requested number into a stored value within the bounds, and updates the fill image
 * before the listeners hear of it.
 */
#include "framework/ui/Slider.h"

#include "framework/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace gelhold {

float Slider::normalized() const {
    const float span = maxValue - minValue;
    return span == 0 ? 0.0f : std::clamp((value_ - minValue) / span, 0.0f, 1.0f);
}

void Slider::showValue() {
    if (SceneObject* fill = object().find("Fill"))
        if (auto* image = fill->getComponent<Image>()) image->fillAmount = normalized();
}

void Slider::setValue(float v) {
    // Not a place on the track: the value stays where it is.
    if (std::isnan(v)) return;
    // Sorting the bounds first keeps std::clamp defined on a track that runs backwards, such as
    // minValue 10 and maxValue 0.
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) v = std::round(v);
    if (v == value_) return;
    value_ = v;
    showValue();
    onValueChanged.invoke(v);
}

}  // namespace gelhold
