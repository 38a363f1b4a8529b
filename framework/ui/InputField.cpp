/*
 * Edits text held as UTF-8 bytes but counts, cuts and deletes by code point, so no character is
 * split. Typing and deleting both build a new string and hand it to setText, which applies the
 * limit and notifies; update then copies the result to the child labels.
 */
#include "framework/ui/InputField.h"

#include "framework/ui/Text.h"

namespace gelhold {

namespace {

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

std::size_t codePoints(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s) n += !isContinuation(c);
    return n;
}

// The first `limit` code points of s.
std::string cut(const std::string& s, std::size_t limit) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (isContinuation(static_cast<unsigned char>(s[i]))) continue;
        // With limit 2, "a中b" is cut at index 4, where the third lead byte stands.
        if (seen++ == limit) return s.substr(0, i);
    }
    return s;
}

}  // namespace

void InputField::setText(std::string text) {
    if (characterLimit > 0 && codePoints(text) > characterLimit) text = cut(text, characterLimit);
    // Compared after the cut, so typing into a full field notifies nobody.
    if (text == text_) return;
    text_ = std::move(text);
    onValueChanged.invoke(text_);
}

void InputField::insert(const std::string& typed) {
    if (interactable) setText(text_ + typed);
}

void InputField::backspace() {
    if (!interactable || text_.empty()) return;
    std::size_t end = text_.size() - 1;
    while (end > 0 && isContinuation(static_cast<unsigned char>(text_[end]))) --end;
    setText(text_.substr(0, end));
}

void InputField::update() {
    if (SceneObject* label = object().find("Text"))
        if (Text* t = label->getComponent<Text>()) t->text = text_;
    if (SceneObject* hint = object().find("Placeholder")) {
        hint->setActive(text_.empty());
        if (Text* t = hint->getComponent<Text>(); t && !placeholder.empty()) t->text = placeholder;
    }
}

}  // namespace gelhold
