// Orrin's panel in a tutorial step: his live portrait beside a line typed out letter by letter, and a button that
// pops in when the step waits for a tap.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/utils/PoolableUI.h"
#include "levels/tutorials/Portrait.h"
#include "presentation/localization/L10n.h"

namespace engine {
class Camera;
class CanvasGroup;
class ClipPlayer;
class Node;
class RawImage;
class Shader;
} // namespace engine

namespace brindlemoor {

class Localize;

class TutorialNarrator : public Harrowfen::Utils::PoolableUI {
public:
    static constexpr const char* CLIP_OPEN = "OpenTutorialDialog";
    static constexpr const char* CLIP_OPEN_MINI = "MiniOpenTutorialDialog";
    /// A narrator that follows a tap or another narrator this closely opens with the full clip.
    static constexpr float FOLLOW_SECONDS = 0.5f;
    static constexpr int PORTRAIT_PIXELS = 512;
    static constexpr float BUTTON_DELAY = 0.4f;
    static constexpr float BUTTON_POP_SECONDS = 0.4f;

    static void Describe(engine::Description<TutorialNarrator>& type);

    TutorialNarrator& Init(const L10n& text, const L10n& buttonText, glm::vec2 position, const std::string& state,
                           std::function<void()> onClick, bool canClose);
    void OnClick();
    void OnButtonClick();
    /// A tap on the shade acts as a tap on the panel once the button shows; true when it did.
    bool OnShadeClick();
    void Destroy() override;

    /// Seconds since the level scene loaded, as the narrators count them.
    static double Now();
    /// The level scene has loaded: the narrators' clock starts again.
    static void SceneLoaded();

private:
    engine::Routine Type();

    engine::Ref<engine::RawImage> icon;
    engine::Ref<engine::Camera> sceneCamera;
    engine::Ref<engine::Node> scene;
    engine::Ref<engine::Node> objectHolder;
    std::shared_ptr<engine::Shader> replacementShader;
    engine::Ref<engine::ClipPlayer> _animation;
    Portrait portrait;
    engine::Ref<Localize> text;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Node> button;
    engine::Ref<engine::Node> buttonHolder;
    float typewriterDelay = 0.55f;
    float typewriterSpeed = 100;
    std::function<void()> onClick;
    float charactersTyped = 0;
    engine::RoutineHandle typing;

    static inline double lastTime = -9999999;
    static inline double sceneLoadedAt = 0;
};

} // namespace brindlemoor
