#pragma once

#include <algorithm>

namespace gelhold {

struct Vec2 {
    float x = 0;
    float y = 0;

    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    bool operator==(const Vec2&) const = default;
};

// An axis-aligned rectangle in canvas units, y pointing up, (x, y) its lower-left corner.
struct RectF {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;

    Vec2 min() const { return {x, y}; }
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    RectF intersect(const RectF& o) const {
        const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        const float x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    bool operator==(const RectF&) const = default;
};

// Where a scene object sits inside its parent's rectangle: anchors (fractions
// of the parent), a pivot (fraction of itself), the pivot's offset from the
// anchor point, and the size beyond the anchors' span.
struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};
    Vec2 localScale{1, 1};

    // The rectangle inside a parent of the given size, relative to the parent's lower-left corner.
    RectF placeIn(Vec2 parentSize) const {
        const Vec2 a0 = anchorMin * parentSize;
        const Vec2 a1 = anchorMax * parentSize;
        const Vec2 size = (a1 - a0) + sizeDelta;
        const Vec2 pivotAt = a0 + (a1 - a0) * pivot + anchoredPosition;
        const Vec2 lowerLeft = pivotAt - size * pivot;
        return {lowerLeft.x, lowerLeft.y, size.x, size.y};
    }

    // The lower-left and upper-right corners relative to their anchors; setting
    // them moves and resizes the rectangle like dragging its edges.
    void setOffsets(Vec2 offsetMin, Vec2 offsetMax) {
        // With the anchors fixed, the two edges decide both size and pivot position.
        sizeDelta = offsetMax - offsetMin;
        anchoredPosition = offsetMin + sizeDelta * pivot;
    }
};

}  // namespace gelhold
