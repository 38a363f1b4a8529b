/*
 * Builds SDL input events by hand and queues them through push(), which stamps the time and throws
 * when SDL reports an error. Each event starts zeroed, so fields not set here, such as the window
 * and device ids, stay 0.
 */
#include "framework/platform/SyntheticEvents.h"

#include <algorithm>
#include <cstring>

#include <SDL.h>

#include "framework/platform/PlatformError.h"

namespace gelhold::synthetic {

namespace {

void push(SDL_Event& e) {
    e.common.timestamp = SDL_GetTicks();
    // SDL copies the event, so the caller's local may go. A result of 0 means an event filter
    // dropped it, which is not treated as an error.
    if (SDL_PushEvent(&e) < 0) throwSdlError("无法放入模拟输入事件");
}

void copyText(char* to, std::size_t capacity, std::string_view text) {
    // One byte is kept for the terminator, so `capacity` must be at least 1; 40 bytes for a field
    // of 32 are cut to 31.
    const std::size_t n = std::min(text.size(), capacity - 1);
    std::memcpy(to, text.data(), n);
    to[n] = '\0';
}

SDL_Keycode keycode(Key key) {
    switch (key) {
        case Key::Backspace: return SDLK_BACKSPACE;
        case Key::Return: return SDLK_RETURN;
        case Key::KeypadEnter: return SDLK_KP_ENTER;
        case Key::Escape: return SDLK_ESCAPE;
        case Key::AcBack: return SDLK_AC_BACK;
    }
    return SDLK_UNKNOWN;
}

}  // namespace

void mouseButton(int x, int y, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    push(e);
}

void mouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    push(e);
}

void mouseWheel(int x, int y, float lines) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseY = lines;
    // The whole-line field truncates toward zero: 0.5 becomes 0 and -1.5 becomes -1, while
    // preciseY keeps the fraction.
    e.wheel.y = static_cast<Sint32>(lines);
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    e.wheel.mouseX = x;
    e.wheel.mouseY = y;
    push(e);
}

void finger(std::int64_t id, float x, float y, FingerPhase phase) {
    SDL_Event e{};
    e.type = phase == FingerPhase::Down ? SDL_FINGERDOWN : phase == FingerPhase::Motion ? SDL_FINGERMOTION : SDL_FINGERUP;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.pressure = phase == FingerPhase::Up ? 0.0f : 1.0f;
    push(e);
}

void textInput(std::string_view utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    copyText(e.text.text, sizeof e.text.text, utf8);
    push(e);
}

void textEditing(std::string_view utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTEDITING;
    copyText(e.edit.text, sizeof e.edit.text, utf8);
    e.edit.length = static_cast<Sint32>(utf8.size());
    push(e);
}

void keyDown(Key key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = keycode(key);
    // Derived from the key code through SDL's current layout, so both fields name the same key.
    e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
    push(e);
}

// Only queues the request; the window stays open until whoever reads the event acts on it.
void windowClose() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    push(e);
}

}  // namespace gelhold::synthetic
