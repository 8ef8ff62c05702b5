/*
 * Init words the question for the reason the level ended, sets up the portrait, hides the buttons
 * and starts TypeText. That routine types the label, waits, and then brings in the buttons. The
 * handle in typing ties the calls together: both Init and Destroy stop the routine it holds, so a
 * new question never competes with an old one.
 */
#include "levels/dialogs/DialogHelper.h"

#include "app/Controller.h"
#include "app/Model.h"
#include "app/Settings.h"
#include "engine/animation/Tween.h"
#include "engine/core/Description.h"
#include "engine/render/Camera.h"
#include "engine/render/Shader.h"
#include "engine/scene/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "levels/dialogs/LevelDialogs.h"
#include "levels/tutorials/Typewriter.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/localization/Localize.h"

namespace brindlemoor {

void DialogHelper::Describe(engine::Description<DialogHelper>& type) {
    type.Base<Harrowfen::Utils::BaseBehaviour>();
    type.Field("icon", &DialogHelper::icon);
    type.Field("sceneCamera", &DialogHelper::sceneCamera);
    type.Field("scene", &DialogHelper::scene);
    type.Field("objectHolder", &DialogHelper::objectHolder);
    type.Field("replacementShader", &DialogHelper::replacementShader);
    type.Field("text", &DialogHelper::text);
    type.Field("buttonHolder", &DialogHelper::buttonHolder);
    type.Field("typewriterDelay", &DialogHelper::typewriterDelay);
    type.Field("typewriterSpeed", &DialogHelper::typewriterSpeed);
}
ENGINE_REGISTER(DialogHelper);

DialogHelper& DialogHelper::Init(LevelEndReason reason) {
    const Settings& rules = LevelDialogs::Rules();
    if (Localize* question = text.Get()) {
        // The amounts come from the settings, so a movesAmount of 5 fills {0} with 5. Any other
        // reason leaves the label's text as it was.
        if (reason == LevelEndReason::LOSE_MOVES)
            question->SetText({226, "Are you sure you don't want to buy {0} moves? You're so close!"},
                              {rules.movesAmount});
        else if (reason == LevelEndReason::LOSE_TIME)
            question->SetText({227, "Are you sure you don't want to buy {0} more seconds? You're so close!"},
                              {rules.timeAmount});
    }
    const glm::vec2 eyes{0.08f, 0.01f};
    portrait.SpawnCharacter("ChatVirer", objectHolder.Get(), "NEUTRAL", &eyes);
    // The camera and icon given here are the ones Destroy hands back to Release.
    portrait.TakeTexture(scene.Get(), sceneCamera.Get(), icon.Get(), PORTRAIT_PIXELS, &replacementShader, true);
    if (buttonHolder) buttonHolder->GetNode().SetActive(false);
    // A second Init would otherwise leave two routines typing into the same label.
    StopRoutine(typing);
    typing = StartRoutine(TypeText());
    return *this;
}

engine::Routine DialogHelper::TypeText() {
    // The sound is optional: without a controller or audio manager the typing goes on in silence.
    if (Controller::Instance())
        if (AudioManager* audio = Controller::AudioManager())
            audio->PlayOneShot(AudioManager::SoundEventName::conversation);
    engine::Label* label = text ? text->textObject() : nullptr;
    // With no label the routine ends here, and the buttons stay hidden.
    if (!label) co_return;
    co_await Typewriter::Type(*label, charactersTyped, typewriterDelay, typewriterSpeed);
    co_await engine::Seconds{BUTTONS_DELAY};
    if (engine::RectTransform* buttons = buttonHolder.Get()) {
        engine::Node& node = buttons->GetNode();
        node.SetActive(true);
        // The scale is zeroed before the tween starts, so the buttons grow from nothing; OUT_BACK
        // carries them a little past full size before they settle.
        node.SetLocalScale(glm::vec3(0));
        engine::Tween::Scale(node, 1, BUTTONS_POP_SECONDS).Ease(engine::Ease::OUT_BACK);
    }
}

void DialogHelper::Destroy() {
    // Stopped before the tweens are killed, or the routine could resume later and start a new one
    // on the buttons.
    StopRoutine(typing);
    portrait.Release(sceneCamera.Get(), icon.Get());
    if (buttonHolder) engine::Tween::KillTarget(buttonHolder->GetNode());
    engine::Tween::KillTarget(GetNode());
}

} // namespace brindlemoor
