/*
 * Keeps a switch, its mark and its group in step: every change of state goes through setIsOn, and
 * whichever of toggle and group is destroyed first removes the other's pointer to it.
 */
#include "framework/ui/Toggle.h"

#include <algorithm>

namespace gelhold {

void Toggle::showState() {
    if (SceneObject* mark = object().find("Checkmark")) mark->setActive(on_);
}

void Toggle::setIsOn(bool on) {
    if (on_ == on) return;
    on_ = on;
    showState();
    // Only turning on reaches the group, so the setIsOn(false) it sends to the others goes no
    // further.
    if (on && group != nullptr) group->turnedOn(*this);
    onValueChanged.invoke(on);
}

void Toggle::press() {
    if (!interactable) return;
    if (on_ && group != nullptr && !group->allowSwitchOff) return;
    setIsOn(!on_);
}

Toggle::~Toggle() {
    if (group != nullptr) group->remove(*this);
}

ToggleGroup::~ToggleGroup() {
    for (Toggle* t : toggles_) t->group = nullptr;
}

void ToggleGroup::add(Toggle& t) {
    if (std::find(toggles_.begin(), toggles_.end(), &t) == toggles_.end()) toggles_.push_back(&t);
    t.group = this;
}

void ToggleGroup::remove(Toggle& t) { std::erase(toggles_, &t); }

void ToggleGroup::turnedOn(Toggle& t) {
    for (Toggle* other : toggles_)
        if (other != &t) other->setIsOn(false);
}

}  // namespace gelhold
