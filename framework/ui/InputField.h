#pragma once

#include <string>

#include "framework/ui/Button.h"

namespace gelhold {

// A single-line text entry. It shows its text (or the placeholder) through
// the Text of its child named "Text" or "Placeholder" when present. Typing
// (keyboard and IME composition alike) goes to the field last tapped, which
// PointerInput keeps.
class InputField : public Selectable {
public:
    std::string placeholder;
    // In characters (code points); 0 for no limit.
    std::size_t characterLimit = 0;
    ControlEvent<const std::string&> onValueChanged;

    const std::string& text() const { return text_; }
    // Sets the text (cut to the limit) and tells the listeners if it changed.
    void setText(std::string text);
    // Appends typed text; removes the last character.
    void insert(const std::string& typed);
    void backspace();

    void update() override;

private:
    std::string text_;
};

}  // namespace gelhold
