#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "framework/scene/Engine.h"
#include "framework/platform/CanvasMapping.h"

union SDL_Event;

namespace gelhold {

// Where pointer events land: window coordinates to pixels, pixels to canvas.
struct PointerSpace {
    CanvasMapping mapping;
    Vec2 pointerScale{1, 1};
    Vec2 pixelSize{1, 1};
};

// Turns SDL's events into the engine's, positions in canvas units (y up).
// The left mouse button and the first finger down are the pointer; other
// fingers are ignored until it lifts. Enter and Escape (or a phone's back
// key) count once however long they are held. While an input method is
// composing, Backspace, Enter and Escape belong to it and are not passed on.
class SdlInput {
public:
    SdlInput();
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Everything queued since the last call.
    std::vector<InputEvent> poll(const PointerSpace& space);
    void translate(const SDL_Event& event, const PointerSpace& space, std::vector<InputEvent>& out);

private:
    void key(const SDL_Event& event, std::vector<InputEvent>& out) const;
    void finger(const SDL_Event& event, const PointerSpace& space, std::vector<InputEvent>& out);

    std::optional<std::int64_t> finger_;
    bool composing_ = false;
};

}  // namespace gelhold
