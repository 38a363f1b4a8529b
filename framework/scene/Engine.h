#pragma once

#include <limits>
#include <string>
#include <vector>

#include "framework/core/Geometry.h"
#include "framework/core/Weak.h"

namespace gelhold {

class DrawTarget;
class SceneObject;

// One input event, already in canvas units. Submit is the Enter key: it ends
// the typing in a text field and confirms the dialog on top; Back is Escape
// or a phone's back key: the close or back button of the panel on top.
struct InputEvent {
    enum class Kind { Press, Move, Release, Wheel, Text, Backspace, Submit, Back, Quit };
    Kind kind;
    Vec2 at{};
    float wheel = 0;
    std::string text;

    static InputEvent press(Vec2 at) { return {Kind::Press, at, 0, {}}; }
    static InputEvent move(Vec2 at) { return {Kind::Move, at, 0, {}}; }
    static InputEvent release(Vec2 at) { return {Kind::Release, at, 0, {}}; }
};

// The frame loop, the same in a window and headless:
// input → frame updates → timed routines → finished asynchronous loads →
// layout → draw → end-of-frame destruction.
class Engine {
public:
    static Engine& instance();

    // Runs one frame of `delta` seconds; draws when a target is given.
    void frame(float delta, const std::vector<InputEvent>& input, DrawTarget* target);

    // How long the loop may rest before a frame could show anything new,
    // unless input or another thread's work comes first: 0 when the next
    // frame is due at once (a routine waits for it, a load completes in it),
    // else until the earliest routine's timer or asked-for wake; infinity
    // when only input can change what is shown.
    double secondsOfRest() const;
    // Whatever changes on its own after a while (a countdown a component
    // keeps itself) asks for a frame by then; a request lasts one frame.
    void wakeWithin(double seconds);

    bool quitRequested() const { return quit_; }
    void requestQuit() { quit_ = true; }

    // The game is closing normally: every started component of the scene
    // hears applicationQuit(), in tree order, while everything still stands.
    void announceQuit();
    // Between announceQuit() and shutdown(): messages can no longer be shown.
    bool closing() const { return closing_; }
    // Tears the game down in a fixed order: the scene and its panels first,
    // newest root first, while every manager they talk to is still there;
    // then what the managers still hold for frames that will not come
    // (routines, loads, cross-thread work, the pointer's targets, listeners).
    // The managers themselves live on, empty, until the process ends, and
    // the engine is ready to start over.
    void shutdown();

private:
    void handle(const InputEvent& e);
    static void updateComponents();

    bool quit_ = false;
    bool closing_ = false;
    double wakeAt_ = std::numeric_limits<double>::infinity();
    // The object the last drawn frame showed from: routines of what it hides wake nobody.
    Weak<const SceneObject> cover_;
};

}  // namespace gelhold
