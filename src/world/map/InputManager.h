// The input surface under the world's HUD: a finger that lands on no button lands on the world.
#pragma once

#include <string>

#include "engine/core/Description.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerEvent.h"

namespace brindlemoor {

class WorldUI;

class InputManager : public engine::Component, public engine::PointerDownHandler, public engine::PointerUpHandler {
public:
    static void Describe(engine::Description<InputManager>& type);

    /// The camera's finger for a pointer: the mouse and the first touch are 0, the second touch 1; others none.
    static int IndexOf(int pointerId);

    void OnPointerDown(engine::PointerEvent& pointer) override;
    void OnPointerUp(engine::PointerEvent& pointer) override;

private:
    engine::Ref<WorldUI> worldUI;
};

/// Marks a place where the avatar does something; its name is what it does.
class Interaction : public engine::Component {
public:
    enum class InteractionAnimations : std::int32_t { CHANGE_CLOTHES = 0, TAKE_PHOTO = 1, WAVE_AT = 2 };

    static void Describe(engine::Description<Interaction>& type);

    InteractionAnimations animation = InteractionAnimations::CHANGE_CLOTHES;
    std::string animationName;
    engine::Ref<engine::Node> designatedCharacterPosition;

protected:
    void OnStart() override;
};
ENGINE_ENUM(Interaction::InteractionAnimations, CHANGE_CLOTHES, TAKE_PHOTO, WAVE_AT)

} // namespace brindlemoor
