#pragma once

#include "framework/scene/SceneObject.h"

namespace gelhold {

// Opacity for a whole subtree (multiplied with any group above it); it can
// also make the subtree ignore the pointer.
class CanvasGroup : public Component {
public:
    // Kept within 0 to 1.
    float alpha() const { return alpha_; }
    void setAlpha(float a) { alpha_ = a < 0 ? 0 : (a > 1 ? 1 : a); }

    bool interactable = true;
    bool blocksRaycasts = true;

private:
    float alpha_ = 1;
};

}  // namespace gelhold
