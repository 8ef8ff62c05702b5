/*
 * Sends pointer clicks and clicks made from code through one check, then raises the event before
 * invoking the binding.
 */
#include "engine/ui/Button.h"

#include "engine/core/Description.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Button::Describe(Description<Button>& type) {
    type.Base<Selectable>();
    type.Field("onClick", &Button::onClick);
}
ENGINE_REGISTER(Button);

void Button::OnPointerClick(PointerEvent&) {
    Click();
}

void Button::Click() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    clicked.Raise();
    onClick.Invoke();
}

} // namespace engine
