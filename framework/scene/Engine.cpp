/*
 * Drives the game one frame at a time and works out how long the loop may rest in between. frame()
 * advances the clock, then passes input, component updates, routines, loads and queued tasks on to
 * layout, drawing and the removal of marked objects. secondsOfRest() reads what that frame left
 * behind: pending work, routine waits, the requested wake time and the covering object. Closing
 * calls announceQuit() while the scene still stands, then shutdown().
 */
#include "framework/scene/Engine.h"

#include <algorithm>
#include <limits>

#include "framework/scene/AsyncLoads.h"
#include "framework/scene/MainThreadQueue.h"
#include "framework/scene/Routine.h"
#include "framework/scene/SceneObject.h"
#include "framework/core/Time.h"
#include "framework/panels/UI.h"
#include "framework/ui/PointerInput.h"
#include "framework/ui/SceneLayout.h"
#include "framework/scene/事件.h"

namespace gelhold {

namespace {
// An inactive or destroyed object cuts off its whole subtree, while a disabled component drops out
// alone.
void collect(SceneObject& o, std::vector<Component*>& out) {
    if (!o.activeSelf() || o.destroyed()) return;
    for (const auto& c : o.components())
        if (c->enabled) out.push_back(c.get());
    for (const auto& child : o.children()) collect(*child, out);
}

// The enabled components of the active scene, in tree order.
std::vector<Component*> activeComponents() {
    std::vector<Component*> components;
    for (const auto& root : Scene::current().roots()) collect(*root, components);
    return components;
}
}  // namespace

Engine& Engine::instance() {
    static Engine engine;
    return engine;
}

void Engine::handle(const InputEvent& e) {
    PointerInput& p = PointerInput::instance();
    switch (e.kind) {
        case InputEvent::Kind::Press: p.press(e.at); break;
        case InputEvent::Kind::Move: p.move(e.at); break;
        case InputEvent::Kind::Release: p.release(e.at); break;
        case InputEvent::Kind::Wheel: p.wheel(e.at, e.wheel); break;
        case InputEvent::Kind::Text: p.text(e.text); break;
        case InputEvent::Kind::Backspace: p.backspace(); break;
        case InputEvent::Kind::Submit: UI::单例().按下确认键(); break;
        case InputEvent::Kind::Back: UI::单例().按下返回键(); break;
        case InputEvent::Kind::Quit: quit_ = true; break;
    }
}

void Engine::updateComponents() {
    // Objects made during this pass start on the next frame.
    const std::vector<Component*> components = activeComponents();
    // All starts run before the first update. destroy() only marks objects, so these pointers
    // outlive it, but the mark is checked again because an earlier component may have set it
    // during this pass.
    for (Component* c : components)
        if (!c->started() && !c->object().destroyedInHierarchy()) {
            // Marked first, so started() already holds inside start().
            c->markStarted();
            c->start();
        }
    for (Component* c : components)
        if (!c->object().destroyedInHierarchy()) c->update();
}

void Engine::announceQuit() {
    closing_ = true;
    for (Component* c : activeComponents())
        if (c->started() && !c->leaving()) c->applicationQuit();
}

void Engine::shutdown() {
    // Set here too, for a shutdown without announceQuit().
    closing_ = true;
    Scene::current().clear();
    RoutineRunner::instance().clear();
    AsyncLoads::instance().clear();
    MainThreadQueue::instance().clear();
    PointerInput::instance().reset();
    事件::单例().清空事件中心();
    // Whatever comes next (another game in the same process, the next test) starts afresh.
    quit_ = false;
    closing_ = false;
}

double Engine::secondsOfRest() const {
    if (AsyncLoads::instance().pending() > 0 || MainThreadQueue::instance().hasWork()) return 0;
    const double asked = wakeAt_ - Time::time();
    // What an opaque page hides may run late: it shows nothing (and nothing waits on it for long, the rest being short).
    const SceneObject* cover = cover_.get();
    const double routines = RoutineRunner::instance().secondsUntilDue([cover](const Component& owner) {
        return cover == nullptr || !SceneLayout::hiddenUnder(owner.object(), *cover);
    });
    // With wakeWithin(2) asked at time 10 and a routine due at 10.5, the rest is min(2, 0.5) =
    // 0.5. A time already past gives 0.
    return std::max(0.0, std::min(asked, routines));
}

// The earliest request wins: at time 10, asking for 3 and then 1 gives 11, and a later 5 changes
// nothing.
void Engine::wakeWithin(double seconds) { wakeAt_ = std::min(wakeAt_, Time::time() + std::max(0.0, seconds)); }

void Engine::frame(float delta, const std::vector<InputEvent>& input, DrawTarget* target) {
    Time::advance(delta);
    // Forgotten before input and updates run, so whoever still needs a wake asks again during this
    // frame.
    wakeAt_ = std::numeric_limits<double>::infinity();
    for (const InputEvent& e : input) handle(e);
    updateComponents();
    RoutineRunner::instance().step(delta);
    AsyncLoads::instance().completeDue();
    MainThreadQueue::instance().drain();
    SceneLayout::layout(Scene::current());
    if (target != nullptr) {
        const SceneObject* cover = SceneLayout::draw(Scene::current(), *target);
        // Held weakly, because endFrame() below may free the object before secondsOfRest() looks
        // at it.
        cover_ = cover != nullptr ? Weak<const SceneObject>(*cover) : Weak<const SceneObject>();
    }
    PointerInput::instance().forgetDestroyed();
    Scene::current().endFrame();
}

}  // namespace gelhold
