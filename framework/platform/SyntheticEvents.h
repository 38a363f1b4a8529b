#pragma once

#include <cstdint>
#include <string_view>

namespace gelhold::synthetic {

// Events put in SDL's queue as if a device had sent them, so that they take
// the same way through SdlPlatform::pollInput() as real ones. Positions are
// window coordinates (pixels headless); finger positions are fractions of
// the window.
void mouseButton(int x, int y, bool down);
void mouseMotion(int x, int y);
void mouseWheel(int x, int y, float lines);

enum class FingerPhase { Down, Motion, Up };
void finger(std::int64_t id, float x, float y, FingerPhase phase);

// Text committed by the keyboard or an input method.
void textInput(std::string_view utf8);
// An input method's unfinished composition ("" when it ends or is cancelled).
void textEditing(std::string_view utf8);

enum class Key { Backspace, Return, KeypadEnter, Escape, AcBack };
// A key pressed once (no repeat).
void keyDown(Key key);

void windowClose();

}  // namespace gelhold::synthetic
