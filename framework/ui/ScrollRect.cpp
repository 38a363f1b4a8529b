#include "framework/ui/ScrollRect.h"

#include <algorithm>

namespace gelhold {

void ScrollRect::scrollBy(Vec2 delta) {
    SceneObject* c = content();
    if (c == nullptr) return;
    const RectF view = object().worldRect;
    const RectF inner = c->worldRect;
    const float sx = object().worldScale.x > 0 ? object().worldScale.x : 1;
    const float sy = object().worldScale.y > 0 ? object().worldScale.y : 1;
    if (vertical) {
        // Content anchored at the top: its position runs from 0 (top shown) up
        // to how far it overhangs the view.
        const float overhang = std::max(0.0f, (inner.h - view.h) / sy);
        c->rect.anchoredPosition.y = std::clamp(c->rect.anchoredPosition.y + delta.y, 0.0f, overhang);
    }
    if (horizontal) {
        const float overhang = std::max(0.0f, (inner.w - view.w) / sx);
        c->rect.anchoredPosition.x = std::clamp(c->rect.anchoredPosition.x + delta.x, -overhang, 0.0f);
    }
}

}  // namespace gelhold
