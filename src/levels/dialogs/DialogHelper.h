// Virer, in the lose dialog, asking the player who is about to give up so near the goal whether that is wise: her
// live portrait, her question typed out, and the buttons popping in once it is written.
#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/utils/BaseBehaviour.h"
#include "levels/play/GameModel.h"
#include "levels/tutorials/Portrait.h"

namespace engine {
class Camera;
class Node;
class RawImage;
class RectTransform;
class Shader;
} // namespace engine

namespace brindlemoor {

class Localize;

class DialogHelper : public Harrowfen::Utils::BaseBehaviour {
public:
    static constexpr int PORTRAIT_PIXELS = 512;
    static constexpr float BUTTONS_DELAY = 0.2f;
    static constexpr float BUTTONS_POP_SECONDS = 0.6f;

    static void Describe(engine::Description<DialogHelper>& type);

    DialogHelper& Init(LevelEndReason reason);
    void Destroy();

private:
    engine::Routine TypeText();

    engine::Ref<engine::RawImage> icon;
    engine::Ref<engine::Camera> sceneCamera;
    engine::Ref<engine::Node> scene;
    engine::Ref<engine::Node> objectHolder;
    std::shared_ptr<engine::Shader> replacementShader;
    Portrait portrait;
    engine::Ref<Localize> text;
    engine::Ref<engine::RectTransform> buttonHolder;
    float typewriterDelay = 0.25f;
    float typewriterSpeed = 150;
    float charactersTyped = 0;
    engine::RoutineHandle typing;
};

} // namespace brindlemoor
