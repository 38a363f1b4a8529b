/*
 * Finds the control under a point by walking the scene in drawing order, then climbing from the
 * topmost graphic. A press stores that control, moves steer a slider or scroll a list, and a
 * release clicks if the same control is still there and no drag began. Keyboard text goes to the
 * input field that took the last press. The stored pointers do not own their objects, so they must
 * be dropped before those are freed.
 */
#include "framework/ui/PointerInput.h"

#include <cmath>

#include "framework/ui/Button.h"
#include "framework/ui/CanvasGroup.h"
#include "framework/ui/Graphic.h"
#include "framework/ui/InputField.h"
#include "framework/ui/ScrollRect.h"
#include "framework/ui/Slider.h"
#include "framework/ui/Toggle.h"

namespace gelhold {

namespace {

// Beyond this distance (canvas units) a press is a drag, not a tap.
constexpr float kDragThreshold = 20;

bool isControl(const SceneObject& o) {
    return o.getComponent<Selectable>() != nullptr || o.getComponent<ScrollRect>() != nullptr;
}

// Whether a group above stops the pointer here.
bool blocked(const SceneObject& o) {
    // The walk starts at the object itself, so its own group counts as well as those above.
    for (const SceneObject* at = &o; at != nullptr; at = at->parent())
        if (auto* g = at->getComponent<CanvasGroup>(); g && (!g->blocksRaycasts || !g->interactable)) return true;
    return false;
}

bool catchesPointer(const SceneObject& o) {
    for (const auto& c : o.components())
        if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->enabled && g->raycastTarget) return true;
    return false;
}

// The last object in drawing order whose graphic catches the point, within
// the clipping of scroll lists above it.
void topmost(const SceneObject& o, Vec2 at, RectF clip, const SceneObject*& hit) {
    // Returning here skips the whole subtree, so children of an inactive object cannot be hit.
    if (!o.activeSelf() || o.destroyed()) return;
    // Each later hit overwrites the earlier one, so a child wins over its parent and a later
    // sibling over an earlier one.
    if (catchesPointer(o) && o.worldRect.contains(at) && clip.contains(at)) hit = &o;
    // Narrowed only after the list's own test, and passed by value, so it affects the list's
    // children and not its siblings.
    if (o.getComponent<ScrollRect>() != nullptr) clip = clip.intersect(o.worldRect);
    for (const auto& child : o.children()) topmost(*child, at, clip, hit);
}

}  // namespace

PointerInput& PointerInput::instance() {
    static PointerInput input;
    return input;
}

SceneObject* PointerInput::objectAt(Vec2 at) const {
    const SceneObject* hit = nullptr;
    const RectF everything{-1e9f, -1e9f, 2e9f, 2e9f};
    for (const auto& root : Scene::current().roots()) topmost(*root, at, everything, hit);
    return const_cast<SceneObject*>(hit);
}

SceneObject* PointerInput::controlAt(Vec2 at) const {
    // The nearest control decides: if it is blocked the answer is nullptr, and no control further
    // up gets the press.
    for (SceneObject* o = objectAt(at); o != nullptr; o = o->parent())
        if (isControl(*o)) return blocked(*o) ? nullptr : o;
    return nullptr;
}

void PointerInput::press(Vec2 at) {
    pressed_ = controlAt(at);
    pressedAt_ = last_ = at;
    dragging_ = false;
    // A press on anything but an interactable field, empty space included, takes the focus away.
    InputField* field = pressed_ ? pressed_->getComponent<InputField>() : nullptr;
    focused_ = field != nullptr && field->interactable ? field : nullptr;
    // A slider jumps to the pressed point at once, without waiting for a move.
    if (pressed_ != nullptr)
        if (auto* slider = pressed_->getComponent<Slider>(); slider && slider->interactable) move(at);
}

void PointerInput::move(Vec2 at) {
    if (pressed_ == nullptr) return;
    const Vec2 step = at - last_;
    last_ = at;
    // Stays set until the next press or reset, so returning to the starting point does not turn a
    // drag back into a tap.
    if (std::hypot(at.x - pressedAt_.x, at.y - pressedAt_.y) > kDragThreshold) dragging_ = true;
    if (auto* slider = pressed_->getComponent<Slider>(); slider && slider->interactable) {
        const RectF& r = pressed_->worldRect;
        // A pointer at x 150 on a slider from 100 to 300 gives 0.25.
        if (r.w > 0) slider->setNormalized((at.x - r.x) / r.w);
        return;
    }
    if (!dragging_) return;
    // A drag moves the nearest scroll list at or above the press.
    for (SceneObject* o = pressed_; o != nullptr; o = o->parent())
        if (auto* list = o->getComponent<ScrollRect>()) {
            // The step is in canvas units and the list scrolls in its own: at scale 2, a step of
            // 30 scrolls by 15. A zero scale counts as 1 to avoid dividing by it.
            const float s = o->worldScale.y != 0 ? o->worldScale.y : 1;
            list->scrollBy({step.x / s, step.y / s});
            return;
        }
}

void PointerInput::release(Vec2 at) {
    SceneObject* pressed = pressed_;
    // Cleared before the click, so listeners run with no press pending.
    pressed_ = nullptr;
    if (pressed == nullptr || dragging_ || pressed->destroyed() || controlAt(at) != pressed) return;
    if (auto* button = pressed->getComponent<Button>()) button->click();
    else if (auto* toggle = pressed->getComponent<Toggle>()) toggle->press();
}

void PointerInput::wheel(Vec2 at, float lines) {
    for (SceneObject* o = controlAt(at); o != nullptr; o = o->parent())
        if (auto* list = o->getComponent<ScrollRect>()) {
            list->wheel(lines);
            return;
        }
}

void PointerInput::text(const std::string& typed) {
    if (focused_ != nullptr) focused_->insert(typed);
}

void PointerInput::backspace() {
    if (focused_ != nullptr) focused_->backspace();
}

void PointerInput::submit() { focused_ = nullptr; }

void PointerInput::reset() {
    pressed_ = nullptr;
    focused_ = nullptr;
    dragging_ = false;
}

void PointerInput::forgetDestroyed() {
    // Reads through both pointers, so it has to run while the destroyed objects still exist.
    if (pressed_ != nullptr && pressed_->destroyedInHierarchy()) pressed_ = nullptr;
    if (focused_ != nullptr && focused_->object().destroyedInHierarchy()) focused_ = nullptr;
}

}  // namespace gelhold
