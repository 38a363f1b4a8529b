#pragma once

#include "framework/ui/Button.h"

namespace gelhold {

class ToggleGroup;

// An on/off switch; in a group, turning one on turns the others off.
class Toggle : public Selectable {
public:
    ToggleGroup* group = nullptr;
    ControlEvent<bool> onValueChanged;

    bool isOn() const { return on_; }
    // Sets the state and, if it changed, tells the listeners (and the group).
    void setIsOn(bool on);
    // A press: flips the switch, though a grouped switch that is on stays on
    // unless its group allows none.
    void press();

    // The child "Checkmark", if there is one, shows while the switch is on.
    void awake() override { showState(); }

    ~Toggle() override;

private:
    void showState();

    bool on_ = false;
};

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    // Toggles and their group may go in either order.
    ~ToggleGroup() override;

    void add(Toggle& t);
    void remove(Toggle& t);
    void turnedOn(Toggle& t);

private:
    std::vector<Toggle*> toggles_;
};

}  // namespace gelhold
