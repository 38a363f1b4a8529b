#include "framework/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "framework/ui/Image.h"

namespace gelhold {

namespace {

// Thin enough to leave the entries readable, inset from the clipped edge.
constexpr float kBarThickness = 10;
constexpr float kBarInset = 6;
// Less than this much overhang is rounding, not something to scroll to.
constexpr float kSlack = 0.5f;
constexpr Color kTrack{0.043f, 0.039f, 0.133f, 0.35f};
constexpr Color kHandleColor{1.0f, 0.973f, 0.906f, 0.8f};

float unscaled(float length, float scale) { return length / (scale > 0 ? scale : 1); }

}  // namespace

float ScrollRect::overhang(Axis axis) const {
    const SceneObject* c = content();
    if (c == nullptr) return 0;
    const RectF view = object().worldRect;
    const RectF inner = c->worldRect;
    if (axis == Axis::Vertical) return std::max(0.0f, unscaled(inner.h - view.h, object().worldScale.y));
    return std::max(0.0f, unscaled(inner.w - view.w, object().worldScale.x));
}

void ScrollRect::scrollBy(Vec2 delta) {
    SceneObject* c = content();
    // A position of NaN would clamp to NaN and never come back.
    if (c == nullptr || !std::isfinite(delta.x) || !std::isfinite(delta.y)) return;
    // Content anchored at the top: its position runs from 0 (top shown) up to
    // how far it overhangs the view. Sideways it runs from 0 down to minus that.
    if (vertical)
        c->rect.anchoredPosition.y = std::clamp(c->rect.anchoredPosition.y + delta.y, 0.0f, overhang(Axis::Vertical));
    if (horizontal)
        c->rect.anchoredPosition.x = std::clamp(c->rect.anchoredPosition.x + delta.x, -overhang(Axis::Horizontal), 0.0f);
}

void ScrollRect::wheel(float lines) {
    constexpr float kLine = 60;
    const float step = lines * kLine;
    scrollBy(vertical ? Vec2{0, -step} : Vec2{step, 0});
}

void ScrollRect::update() {
    // Content that got shorter (a row gone from the end of a list scrolled
    // there) would leave a gap below its last row: back within its bounds.
    scrollBy({0, 0});
    showBar(Axis::Vertical, vertical);
    showBar(Axis::Horizontal, horizontal);
}

void ScrollRect::showBar(Axis axis, bool scrolls) {
    const bool isVertical = axis == Axis::Vertical;
    const float over = scrolls ? overhang(axis) : 0;
    SceneObject* existing = object().find(isVertical ? kVerticalBar : kHorizontalBar);
    if (over <= kSlack) {
        if (existing != nullptr) existing->setActive(false);
        return;
    }
    SceneObject& track = existing != nullptr ? *existing : bar(axis);
    track.setActive(true);
    const float viewLength = isVertical ? unscaled(object().worldRect.h, object().worldScale.y)
                                        : unscaled(object().worldRect.w, object().worldScale.x);
    const float shown = viewLength / (viewLength + over);
    const Vec2 at = content()->rect.anchoredPosition;
    // How far along the content the view is: 0 at the top (or left), 1 at the end.
    const float along = std::clamp(isVertical ? at.y / over : -at.x / over, 0.0f, 1.0f);
    RectTransform& handle = track.find(kHandle)->rect;
    if (isVertical) {
        handle.anchorMin = {0, (1 - shown) * (1 - along)};
        handle.anchorMax = {1, handle.anchorMin.y + shown};
    } else {
        handle.anchorMin = {(1 - shown) * along, 0};
        handle.anchorMax = {handle.anchorMin.x + shown, 1};
    }
}

SceneObject& ScrollRect::bar(Axis axis) {
    const bool isVertical = axis == Axis::Vertical;
    SceneObject& track = object().addChild(isVertical ? kVerticalBar : kHorizontalBar);
    if (isVertical) {
        track.rect.anchorMin = {1, 0};
        track.rect.anchorMax = {1, 1};
        track.rect.pivot = {1, 0.5f};
        track.rect.sizeDelta = {kBarThickness, -2 * kBarInset};
        track.rect.anchoredPosition = {-kBarInset, 0};
    } else {
        track.rect.anchorMin = {0, 0};
        track.rect.anchorMax = {1, 0};
        track.rect.pivot = {0.5f, 0};
        track.rect.sizeDelta = {-2 * kBarInset, kBarThickness};
        track.rect.anchoredPosition = {0, kBarInset};
    }
    auto& trackImage = track.addComponent<Image>();
    trackImage.color = kTrack;
    trackImage.raycastTarget = false;
    SceneObject& handle = track.addChild(kHandle);
    handle.rect.sizeDelta = {0, 0};
    auto& handleImage = handle.addComponent<Image>();
    handleImage.color = kHandleColor;
    handleImage.raycastTarget = false;
    return track;
}

}  // namespace gelhold
