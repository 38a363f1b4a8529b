#pragma once

#include <functional>
#include <vector>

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

    // What a click does: the listeners, if the button can be operated.
    void click() {
        if (interactable) onClick.invoke();
    }
};

}  // namespace gelhold
