/*
 * Passes pointer presses and releases on to the world's HUD under a finger index. A pointer that
 * maps to no finger, or one that comes while no HUD is linked, is dropped. Both handlers use the
 * same mapping, so a release reaches the HUD under the index its press had.
 */
#include "world/map/InputManager.h"

#include "world/map/WorldUI.h"

namespace brindlemoor {

void InputManager::Describe(engine::Description<InputManager>& type) {
    type.Field("worldUI", &InputManager::worldUI);
}
ENGINE_REGISTER(InputManager);

int InputManager::IndexOf(int pointerId) {
    if (pointerId == -1 || pointerId == 0) return 0;
    if (pointerId == 1) return 1;
    // Here -1 means no finger, unlike the incoming id -1 above, which maps to finger 0.
    return -1;
}

void InputManager::OnPointerDown(engine::PointerEvent& pointer) {
    const int index = IndexOf(pointer.id);
    if (index >= 0 && worldUI) worldUI->OnPress(index, pointer);
}

void InputManager::OnPointerUp(engine::PointerEvent& pointer) {
    const int index = IndexOf(pointer.id);
    if (index >= 0 && worldUI) worldUI->OnRelease(index, pointer);
}

void Interaction::Describe(engine::Description<Interaction>& type) {
    type.Field("animation", &Interaction::animation);
    type.Field("designatedCharacterPosition", &Interaction::designatedCharacterPosition);
}
ENGINE_REGISTER(Interaction);

// The name is no described field, so it is filled only here, from the animation set before start.
void Interaction::OnStart() {
    switch (animation) {
        case InteractionAnimations::CHANGE_CLOTHES: animationName = "Change clothes"; break;
        case InteractionAnimations::TAKE_PHOTO: animationName = "Take photo"; break;
        case InteractionAnimations::WAVE_AT: animationName = "Wave at"; break;
    }
}

} // namespace brindlemoor
