/*
 * Drains SDL's event queue into a short list of engine events. Each SDL event is sorted by type, a
 * pointer position is taken to canvas units through the caller's PointerSpace, and the result is
 * appended by one function that merges runs of moves and repeated quits. Two pieces of state
 * outlast a poll: the finger being followed, and whether an input method has a composition open,
 * which mutes the keys.
 */
#include "framework/platform/SdlInput.h"

#include <algorithm>
#include <string>

#include <SDL.h>

namespace gelhold {

namespace {

// With a pointerScale of 2, window x 10 becomes (10 + 0.5) * 2 = 21, the middle of the two pixels
// it covers.
Vec2 fromWindow(int x, int y, const PointerSpace& space) {
    // A position names a pixel; its centre is the point meant.
    return space.mapping.toCanvas({(static_cast<float>(x) + 0.5f) * space.pointerScale.x,
                                   (static_cast<float>(y) + 0.5f) * space.pointerScale.y});
}

// SDL gives finger positions as fractions of the window, so they scale by the whole pixel size:
// 0.5 across 1080 pixels is 540. Being no pixel index, they get no half added.
Vec2 fromTouch(float x, float y, const PointerSpace& space) {
    return space.mapping.toCanvas({x * space.pixelSize.x, y * space.pixelSize.y});
}

InputEvent event(InputEvent::Kind kind, Vec2 at = {}, float wheel = 0, std::string text = {}) {
    return {kind, at, wheel, std::move(text)};
}

// A press or release ends a run of moves: Move, Move, Press, Move leaves three events, so the
// press keeps its place between positions. Quit is looked for in the whole list, because closing
// the last window makes SDL queue both a close and a quit event.
void push(std::vector<InputEvent>& out, InputEvent e) {
    // Only the last of a run of moves matters to the controls.
    if (e.kind == InputEvent::Kind::Move && !out.empty() && out.back().kind == InputEvent::Kind::Move)
        out.back() = std::move(e);
    else if (e.kind == InputEvent::Kind::Quit &&
             std::any_of(out.begin(), out.end(), [](const InputEvent& o) { return o.kind == InputEvent::Kind::Quit; }))
        return;
    else
        out.push_back(std::move(e));
}

void pasteClipboard(std::vector<InputEvent>& out) {
    char* clip = SDL_GetClipboardText();
    if (clip == nullptr) return;
    std::string text(clip);
    // SDL allocated this copy, so SDL has to free it; the string above already holds the text.
    SDL_free(clip);
    // The fields take one line.
    std::erase_if(text, [](char c) { return c == '\n' || c == '\r'; });
    // A clipboard of nothing but line breaks is empty by now and gives no event.
    if (!text.empty()) push(out, event(InputEvent::Kind::Text, {}, 0, std::move(text)));
}

}  // namespace

SdlInput::SdlInput() { SDL_StartTextInput(); }

SdlInput::~SdlInput() { SDL_StopTextInput(); }

std::vector<InputEvent> SdlInput::poll(const PointerSpace& space) {
    std::vector<InputEvent> out;
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) translate(e, space, out);
    return out;
}

void SdlInput::translate(const SDL_Event& e, const PointerSpace& space, std::vector<InputEvent>& out) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Mouse events that SDL makes up from touches are dropped here and below, since the
            // finger events already report the same touch.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            push(out, event(e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::Press : InputEvent::Kind::Release,
                       fromWindow(e.button.x, e.button.y, space)));
            return;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            push(out, event(InputEvent::Kind::Move, fromWindow(e.motion.x, e.motion.y, space)));
            return;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            // A flipped wheel (natural scrolling) reports the opposite sign; negating it gives
            // both settings the same meaning, so a flipped -1 counts as 1.
            const float lines = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY;
            if (lines != 0) push(out, event(InputEvent::Kind::Wheel, fromWindow(e.wheel.mouseX, e.wheel.mouseY, space), lines));
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: finger(e, space, out); return;
        // An empty text means the composition was cancelled or emptied, which gives the keys back
        // to the game.
        case SDL_TEXTEDITING: composing_ = e.edit.text[0] != '\0'; return;
        case SDL_TEXTINPUT:
            // Committed text ends the composition, so the next Backspace acts on the field again.
            composing_ = false;
            push(out, event(InputEvent::Kind::Text, {}, 0, e.text.text));
            return;
        case SDL_KEYDOWN: key(e, out); return;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) push(out, event(InputEvent::Kind::Quit));
            return;
        case SDL_QUIT: push(out, event(InputEvent::Kind::Quit)); return;
        default: return;
    }
}

void SdlInput::key(const SDL_Event& e, std::vector<InputEvent>& out) const {
    if (composing_) return;
    const SDL_Keycode k = e.key.keysym.sym;
    // Backspace alone ignores the repeat count, so holding it goes on deleting.
    if (k == SDLK_BACKSPACE)
        push(out, event(InputEvent::Kind::Backspace));
    else if ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && e.key.repeat == 0)
        push(out, event(InputEvent::Kind::Submit));
    else if ((k == SDLK_ESCAPE || k == SDLK_AC_BACK) && e.key.repeat == 0)
        push(out, event(InputEvent::Kind::Back));
    else if (k == SDLK_v && (e.key.keysym.mod & KMOD_CTRL) != 0)
        pasteClipboard(out);
}

void SdlInput::finger(const SDL_Event& e, const PointerSpace& space, std::vector<InputEvent>& out) {
    const std::int64_t id = e.tfinger.fingerId;
    const Vec2 at = fromTouch(e.tfinger.x, e.tfinger.y, space);
    if (e.type == SDL_FINGERDOWN) {
        // The first finger stays the pointer until it lifts; a second one landing meanwhile leaves
        // no trace, and its later motion and lift fail the id test below.
        if (finger_) return;
        finger_ = id;
        push(out, event(InputEvent::Kind::Press, at));
        return;
    }
    // An empty finger_ equals no id, so a motion or lift with no finger being followed is dropped
    // too.
    if (finger_ != id) return;
    if (e.type == SDL_FINGERMOTION) {
        push(out, event(InputEvent::Kind::Move, at));
    } else {
        finger_.reset();
        push(out, event(InputEvent::Kind::Release, at));
    }
}

}  // namespace gelhold
