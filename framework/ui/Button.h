#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/audio/音效.h"
#include "framework/audio/音频名.h"
#include "framework/ui/Graphic.h"

namespace gelhold {

// Listeners of a control event, called in the order they were added.
template <class... Args>
class ControlEvent {
public:
    void addListener(std::function<void(Args...)> f) { listeners_.push_back(std::move(f)); }
    void removeAllListeners() { listeners_.clear(); }
    void invoke(Args... args) const {
        const auto snapshot = listeners_;
        for (const auto& f : snapshot) f(args...);
    }

private:
    std::vector<std::function<void(Args...)>> listeners_;
};

class Button : public Selectable {
public:
    ControlEvent<> onClick;
    // The sound of a click; a screen may choose another, or none (empty)
    // when what the click does makes a sound of its own.
    std::string 点击音效 = 音频名::点击;

    // What a click does: the listeners, if the button can be operated, then
    // its sound, so that switching sound on is heard and switching it off is not.
    void click() {
        if (!interactable) return;
        const std::string sound = 点击音效;  // a listener may close the panel holding the button
        onClick.invoke();
        if (!sound.empty()) 音效::播放一次(sound);
    }
};

}  // namespace gelhold
