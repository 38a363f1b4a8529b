#include "framework/ui/SceneLayout.h"

#include <cmath>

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
    const Vec2 parentSize{parent.worldScale.x != 0 ? parent.worldRect.w / parent.worldScale.x : 0,
                          parent.worldScale.y != 0 ? parent.worldRect.h / parent.worldScale.y : 0};
    const RectF local = o.rect.placeIn(parentSize);
    const Vec2 pivotLocal{local.x + local.w * o.rect.pivot.x, local.y + local.h * o.rect.pivot.y};
    const Vec2 pivotWorld = parent.worldRect.min() + pivotLocal * parent.worldScale;
    o.worldScale = parent.worldScale * o.rect.localScale;
    const float w = local.w * std::abs(o.worldScale.x), h = local.h * std::abs(o.worldScale.y);
    o.worldRect = {pivotWorld.x - w * o.rect.pivot.x, pivotWorld.y - h * o.rect.pivot.y, w, h};
}

void layoutChildren(SceneObject& o) {
    if (auto* group = o.getComponent<LayoutGroup>(); group && group->enabled) {
        const Vec2 ownSize{o.worldScale.x != 0 ? o.worldRect.w / o.worldScale.x : 0,
                           o.worldScale.y != 0 ? o.worldRect.h / o.worldScale.y : 0};
        group->arrange(ownSize);
    }
    for (const auto& child : o.children()) {
        if (!child->activeSelf()) continue;
        place(*child, o);
        // A layout group that fits its content changes its own size; place it again.
        if (auto* group = child->getComponent<LayoutGroup>(); group && group->fitContent) {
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

void drawTree(const SceneObject& o, DrawTarget& target, float alpha, float light) {
    if (!o.activeSelf()) return;
    alpha = groupAlpha(o, alpha);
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
        if (tint.a <= 0) continue;
        if (auto* image = dynamic_cast<const Image*>(graphic))
            target.drawImage(*image, o.worldRect, tint);
        else if (auto* text = dynamic_cast<const Text*>(graphic))
            target.drawText(*text, o.worldRect, tint, o.worldScale.y);
        else if (auto* chart = dynamic_cast<const PolygonChart*>(graphic))
            target.drawPolygon(chart->corners(o.worldRect), tint);
    }
    const bool clips = o.getComponent<ScrollRect>() != nullptr;
    if (clips) target.pushClip(o.worldRect);
    for (const auto& child : o.children()) drawTree(*child, target, alpha, light);
    if (clips) target.popClip();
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

void SceneLayout::draw(Scene& scene, DrawTarget& target) {
    target.beginFrame();
    for (const auto& root : scene.roots())
        if (root->getComponent<Canvas>() != nullptr) drawTree(*root, target, 1, 1);
    target.endFrame();
}

}  // namespace gelhold
