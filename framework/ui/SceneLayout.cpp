/*
 * Computes where every active object under a Canvas root lies, then flattens the tree into draw
 * commands. Layout goes from parent to child, as each rectangle is derived from the parent's
 * finished one, and collecting reads those rectangles, so layout has to come first. Opacity,
 * dimming and clip are handed down the tree while commands are added parent first, which makes
 * list order the drawing order. The same order tells whether one object lies beneath another.
 */
#include "framework/ui/SceneLayout.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "framework/ui/Canvas.h"
#include "framework/ui/CanvasGroup.h"
#include "framework/ui/Image.h"
#include "framework/ui/LayoutGroup.h"
#include "framework/ui/PolygonChart.h"
#include "framework/ui/ScrollRect.h"
#include "framework/ui/Text.h"

namespace gelhold {

namespace {

void place(SceneObject& o, const SceneObject& parent) {
    // Divides the parent's scale out again, because anchors and sizes are in the parent's unscaled
    // units; a zero scale gives size 0 instead of a division by zero.
    const Vec2 parentSize{parent.worldScale.x != 0 ? parent.worldRect.w / parent.worldScale.x : 0,
                          parent.worldScale.y != 0 ? parent.worldRect.h / parent.worldScale.y : 0};
    const RectF local = o.rect.placeIn(parentSize);
    const Vec2 pivotLocal{local.x + local.w * o.rect.pivot.x, local.y + local.h * o.rect.pivot.y};
    // The pivot is the point that scaling leaves in place. A local x of 100 and width 200 with
    // pivot 0.5 puts it at 200; at scale 0.5 the width becomes 100 and the left edge 150.
    const Vec2 pivotWorld = parent.worldRect.min() + pivotLocal * parent.worldScale;
    o.worldScale = parent.worldScale * o.rect.localScale;
    // A negative scale mirrors the object but must not give a negative width or height.
    const float w = local.w * std::abs(o.worldScale.x), h = local.h * std::abs(o.worldScale.y);
    o.worldRect = {pivotWorld.x - w * o.rect.pivot.x, pivotWorld.y - h * o.rect.pivot.y, w, h};
}

void layoutChildren(SceneObject& o) {
    if (auto* group = o.getComponent<LayoutGroup>(); group && group->enabled) {
        const Vec2 ownSize{o.worldScale.x != 0 ? o.worldRect.w / o.worldScale.x : 0,
                           o.worldScale.y != 0 ? o.worldRect.h / o.worldScale.y : 0};
        // Runs before the loop, since it rewrites the children's anchors and sizes that place
        // reads.
        group->arrange(ownSize);
    }
    for (const auto& child : o.children()) {
        if (!child->activeSelf()) continue;
        place(*child, o);
        // A layout group that fits its content changes its own size; place it again.
        if (auto* group = child->getComponent<LayoutGroup>(); group && group->fitContent) {
            // This first pass is there for the new size that arrange writes. The children it
            // placed used the old rectangle, so they are laid out again below once the object has
            // its final one.
            layoutChildren(*child);
            place(*child, o);
        }
        layoutChildren(*child);
    }
}

float groupAlpha(const SceneObject& o, float inherited) {
    if (auto* g = o.getComponent<CanvasGroup>()) return inherited * g->alpha();
    return inherited;
}

// A control that cannot be operated draws greyed and faded, with its label:
// the player sees at once which buttons do something now.
constexpr float kDimmedLight = 0.55f;
constexpr float kDimmedAlpha = 0.75f;

bool dimmed(const SceneObject& o) {
    for (const auto& c : o.components())
        if (auto* s = dynamic_cast<const Selectable*>(c.get()); s != nullptr && !s->interactable) return true;
    return false;
}

std::optional<RectF> intersect(const std::optional<RectF>& outer, const RectF& inner) {
    if (!outer) return inner;
    const float x0 = std::max(outer->x, inner.x), y0 = std::max(outer->y, inner.y);
    const float x1 = std::min(outer->x + outer->w, inner.x + inner.w), y1 = std::min(outer->y + outer->h, inner.y + inner.h);
    // Spans of 0 to 100 and 80 to 130 leave 80 with width 20; rectangles that do not meet give
    // size 0, not a negative one.
    return RectF{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void collectTree(const SceneObject& o, DrawList& out, float alpha, float light, const std::optional<RectF>& clip) {
    if (!o.activeSelf()) return;
    alpha = groupAlpha(o, alpha);
    // Alpha and light are this call's own copies, so dimming reaches the subtree but no siblings.
    // A disabled control inside another is dimmed twice: 0.75 * 0.75 leaves 0.5625 of the opacity.
    if (dimmed(o)) {
        alpha *= kDimmedAlpha;
        light *= kDimmedLight;
    }
    for (const auto& c : o.components()) {
        const auto* graphic = dynamic_cast<const Graphic*>(c.get());
        if (graphic == nullptr || !graphic->enabled) continue;
        Color tint = graphic->color;
        tint.r *= light;
        tint.g *= light;
        tint.b *= light;
        tint.a *= alpha;
        // Skips only this graphic; the children are still visited below.
        if (tint.a <= 0) continue;
        DrawCommand command;
        command.graphic = graphic;
        command.area = o.worldRect;
        command.tint = tint;
        command.clip = clip;
        if (dynamic_cast<const Image*>(graphic) != nullptr) {
            command.kind = DrawCommand::Kind::Image;
        } else if (dynamic_cast<const Text*>(graphic) != nullptr) {
            command.kind = DrawCommand::Kind::Text;
            command.scale = o.worldScale.y;
        } else if (auto* chart = dynamic_cast<const PolygonChart*>(graphic)) {
            command.kind = DrawCommand::Kind::Polygon;
            command.corners = chart->corners(o.worldRect);
        } else {
            // A graphic of another kind draws nothing, though it can still catch the pointer.
            continue;
        }
        out.push_back(std::move(command));
    }
    // A scroll list clips its children, while its own graphics keep the clip from outside.
    const std::optional<RectF> inner = o.getComponent<ScrollRect>() != nullptr ? intersect(clip, o.worldRect) : clip;
    for (const auto& child : o.children()) collectTree(*child, out, alpha, light, inner);
}

}  // namespace

void SceneLayout::layout(Scene& scene) {
    for (const auto& root : scene.roots()) {
        if (root->getComponent<Canvas>() == nullptr || !root->activeSelf()) continue;
        root->worldRect = {0, 0, Canvas::referenceSize.x, Canvas::referenceSize.y};
        root->worldScale = {1, 1};
        layoutChildren(*root);
    }
}

DrawList SceneLayout::collect(const Scene& scene) {
    DrawList frame;
    for (const auto& root : scene.roots())
        if (root->getComponent<Canvas>() != nullptr) collectTree(*root, frame, 1, 1, std::nullopt);
    return frame;
}

const SceneObject* SceneLayout::draw(const Scene& scene, DrawTarget& target) {
    const DrawList frame = collect(scene);
    const std::size_t first = target.drawFrame(frame);
    // An empty frame has no first command, hence the check. The object returned belongs to the
    // scene and outlives the local list.
    return first < frame.size() ? &frame[first].graphic->object() : nullptr;
}

namespace {

// The object and its ancestors up to its root, root first.
std::vector<const SceneObject*> lineage(const SceneObject& o) {
    std::vector<const SceneObject*> line;
    for (const SceneObject* at = &o; at != nullptr; at = at->parent()) line.push_back(at);
    std::reverse(line.begin(), line.end());
    return line;
}

template <class Siblings>
std::ptrdiff_t indexIn(const Siblings& siblings, const SceneObject* o) {
    const auto found = std::find_if(siblings.begin(), siblings.end(), [o](const auto& s) { return s.get() == o; });
    return found - siblings.begin();
}

}  // namespace

// Compares drawing order only, not rectangles: true means o is drawn before the cover, in a
// separate branch.
bool SceneLayout::hiddenUnder(const SceneObject& o, const SceneObject& cover) {
    const std::vector<const SceneObject*> a = lineage(o), b = lineage(cover);
    // Counts the shared ancestors. For root, A, B against root, C it stops at 1, and A and C are
    // then compared as children of root.
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    // One holds the other: the cover's own subtree and its ancestors are drawn with it or over it.
    if (i == a.size() || i == b.size()) return false;
    // With no shared ancestor the two roots are compared, in the current scene's order.
    if (i == 0) {
        const auto& roots = Scene::current().roots();
        return indexIn(roots, a[0]) < indexIn(roots, b[0]);
    }
    const auto& siblings = a[i - 1]->children();
    return indexIn(siblings, a[i]) < indexIn(siblings, b[i]);
}

}  // namespace gelhold
