// Toggles of which one is on: tabs, a choice of languages.
#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace engine {

template <typename T>
class Description;
class Toggle;

/// Turning one member on turns the others off. Without `allowSwitchOff`, the one that is on cannot be turned off
/// by a tap.
class ToggleGroup : public Component {
public:
    static void Describe(Description<ToggleGroup>& type);

    bool AllowSwitchOff() const { return allowSwitchOff; }
    void SetAllowSwitchOff(bool value) { allowSwitchOff = value; }

    /// The member that is on, or null.
    Toggle* ActiveToggle() const;
    bool AnyOn() const { return ActiveToggle() != nullptr; }

    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    /// A member was turned on: the others go off.
    void NotifyOn(Toggle& toggle);

private:
    bool allowSwitchOff = false;
    std::vector<Toggle*> toggles;
};

} // namespace engine
