/*
 * Passes state on to a button and to one layer of a state machine, both looked up in OnCreate.
 * Until that has run, SetDisabled and SetWoobleEnabled have nothing to act on and do nothing.
 */
#include "presentation/widgets/ButtonRegular.h"

#include "engine/animation/StateMachine.h"
#include "engine/core/Description.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "presentation/localization/Localize.h"

namespace brindlemoor {

void ButtonRegular::Describe(engine::Description<ButtonRegular>& type) {
    type.Field("text", &ButtonRegular::text);
    type.Field("icon", &ButtonRegular::icon);
    type.Field("animator", &ButtonRegular::animator);
    type.Operation("SetDisabled", &ButtonRegular::SetDisabled);
    type.Operation("SetWoobleEnabled", &ButtonRegular::SetWoobleEnabled);
}
ENGINE_REGISTER(ButtonRegular);

void ButtonRegular::OnCreate() {
    if (engine::StateMachine* machine = animator.Get()) woobleLayerIndex = machine->LayerIndex(WOBBLE_LAYER);
    Button = GetComponent<engine::Button>();
}

void ButtonRegular::SetDisabled(bool disabled) {
    if (engine::Button* button = Button.Get()) button->SetInteractable(!disabled);
}

void ButtonRegular::SetWoobleEnabled(bool enabled) {
    engine::StateMachine* machine = animator.Get();
    // The index starts at -1 and keeps that value when no state machine was set in OnCreate, so a
    // weight goes only to a layer that was looked up.
    if (!machine || woobleLayerIndex == -1) return;
    // Only the layer's weight changes here; the machine is neither started nor stopped.
    machine->SetLayerWeight(woobleLayerIndex, enabled ? 1.0f : 0.0f);
}

Localize* ButtonRegular::Text() const {
    return text.Get();
}

engine::Button* ButtonRegular::GetButton() const {
    return Button.Get();
}

engine::Image* ButtonRegular::Icon() const {
    return icon.Get();
}

} // namespace brindlemoor
