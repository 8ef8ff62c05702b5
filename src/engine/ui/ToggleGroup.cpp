/*
 * Keeps pointers to its toggles and, when one goes on, switches the others off through their own
 * SetIsOn.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/core/Description.h"
#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::Describe(Description<ToggleGroup>& type) {
    type.Property("allowSwitchOff", &ToggleGroup::AllowSwitchOff, &ToggleGroup::SetAllowSwitchOff);
}
ENGINE_REGISTER(ToggleGroup);

Toggle* ToggleGroup::ActiveToggle() const {
    for (Toggle* toggle : toggles)
        if (toggle->IsOn() && toggle->IsActiveAndEnabled()) return toggle;
    return nullptr;
}

void ToggleGroup::Register(Toggle& toggle) {
    if (std::ranges::find(toggles, &toggle) == toggles.end()) toggles.push_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
    std::erase(toggles, &toggle);
}

void ToggleGroup::NotifyOn(Toggle& on) {
    // Walks a copy, because SetIsOn raises valueChanged by default, and a handler that registers
    // or unregisters a toggle would change the list under the loop.
    const std::vector<Toggle*> members = toggles;
    for (Toggle* toggle : members)
        if (toggle != &on && toggle->IsOn()) toggle->SetIsOn(false);
}

} // namespace engine
