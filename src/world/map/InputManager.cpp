#include "world/map/InputManager.h"

#include "world/map/WorldUI.h"

namespace brindlemoor {

void InputManager::Describe(engine::Description<InputManager>& type) {
    type.Field("worldUI", &InputManager::worldUI);
}
ENGINE_REGISTER(InputManager);

int InputManager::Take(int pointerId) {
    for (int i = 0; i < 2; ++i)
        if (fingers[i] == pointerId) return i;
    for (int i = 0; i < 2; ++i)
        if (fingers[i] == NONE) {
            fingers[i] = pointerId;
            return i;
        }
    return -1;
}

int InputManager::Give(int pointerId) {
    for (int i = 0; i < 2; ++i)
        if (fingers[i] == pointerId) {
            fingers[i] = NONE;
            return i;
        }
    return -1;
}

void InputManager::OnPointerDown(engine::PointerEvent& pointer) {
    const int index = Take(pointer.id);
    if (index >= 0 && worldUI) worldUI->OnPress(index, pointer);
}

void InputManager::OnPointerUp(engine::PointerEvent& pointer) {
    const int index = Give(pointer.id);
    if (index >= 0 && worldUI) worldUI->OnRelease(index, pointer);
}

void Interaction::Describe(engine::Description<Interaction>& type) {
    type.Field("animation", &Interaction::animation);
    type.Field("designatedCharacterPosition", &Interaction::designatedCharacterPosition);
}
ENGINE_REGISTER(Interaction);

void Interaction::OnStart() {
    switch (animation) {
    case InteractionAnimations::CHANGE_CLOTHES: animationName = "Change clothes"; break;
    case InteractionAnimations::TAKE_PHOTO: animationName = "Take photo"; break;
    case InteractionAnimations::WAVE_AT: animationName = "Wave at"; break;
    }
}

} // namespace brindlemoor
