#pragma once

#include <string>

#include "framework/ui/Button.h"

namespace gelhold {

// A single-line text entry. It shows its text (or the placeholder) through
// the Text of its child named "Text" or "Placeholder" when present; typing
// goes to the focused field (keyboard and IME composition alike).
class InputField : public Selectable {
public:
    std::string placeholder;
    // In characters (code points); 0 for no limit.
    std::size_t characterLimit = 0;
    ControlEvent<const std::string&> onValueChanged;
    ControlEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    // Sets the text (cut to the limit) and tells the listeners if it changed.
    void setText(std::string text);
    // Appends typed text; removes the last character.
    void insert(const std::string& typed);
    void backspace();

    bool focused() const { return focused_; }
    void setFocused(bool focused);

    void update() override;

private:
    std::string text_;
    bool focused_ = false;
};

}  // namespace gelhold
