#include "framework/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace gelhold {

void Slider::setValue(float v) {
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) v = std::round(v);
    if (v == value_) return;
    value_ = v;
    onValueChanged.invoke(v);
}

}  // namespace gelhold
