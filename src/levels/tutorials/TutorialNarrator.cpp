/*
 * Runs a panel that shows a live portrait, types out a line and may offer a button. Init sets up
 * the portrait, layout and opening clip, then starts the Type routine, which reveals the button
 * after the text. A tap takes the stored click handler with it, so one Init leads to at most one
 * call. The scene clock and lastTime are static, shared by all narrators, which is how a new panel
 * knows how closely it follows an earlier one.
 */
#include "levels/tutorials/TutorialNarrator.h"

#include <utility>

#include "app/Controller.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/animation/Tween.h"
#include "engine/core/Description.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Shader.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "levels/tutorials/Typewriter.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/localization/Localize.h"

namespace brindlemoor {

void TutorialNarrator::Describe(engine::Description<TutorialNarrator>& type) {
    type.Base<Harrowfen::Utils::PoolableUI>();
    type.Field("icon", &TutorialNarrator::icon);
    type.Field("sceneCamera", &TutorialNarrator::sceneCamera);
    type.Field("scene", &TutorialNarrator::scene);
    type.Field("objectHolder", &TutorialNarrator::objectHolder);
    type.Field("replacementShader", &TutorialNarrator::replacementShader);
    type.Field("_animation", &TutorialNarrator::_animation);
    type.Field("text", &TutorialNarrator::text);
    type.Field("canvasGroup", &TutorialNarrator::canvasGroup);
    type.Field("button", &TutorialNarrator::button);
    type.Field("buttonHolder", &TutorialNarrator::buttonHolder);
    type.Field("typewriterDelay", &TutorialNarrator::typewriterDelay);
    type.Field("typewriterSpeed", &TutorialNarrator::typewriterSpeed);
    type.Operation("OnClick", &TutorialNarrator::OnClick);
    type.Operation("OnButtonClick", &TutorialNarrator::OnButtonClick);
}
ENGINE_REGISTER(TutorialNarrator);

double TutorialNarrator::Now() {
    return engine::Time::UnscaledElapsed() - sceneLoadedAt;
}

void TutorialNarrator::SceneLoaded() {
    sceneLoadedAt = engine::Time::UnscaledElapsed();
}

TutorialNarrator& TutorialNarrator::Init(const L10n& line, const L10n& buttonText, glm::vec2 position,
                                         const std::string& state, std::function<void()> click, bool /*canClose*/) {
    onClick = std::move(click);
    const glm::vec2 eyes{0.08f, 0.01f};
    portrait.SpawnCharacter("ChatOrrin", objectHolder.Get(), state.empty() ? "HAPPY" : state, &eyes);
    portrait.TakeTexture(scene.Get(), sceneCamera.Get(), icon.Get(), PORTRAIT_PIXELS, &replacementShader, true);
    if (engine::RectTransform* rect = rectTransform()) {
        // Horizontal anchors at 0 and 1 with a size delta of 0 make the panel as wide as its
        // parent. The vertical anchors and the height stay as they were, and position.x has no
        // effect.
        rect->SetAnchors({0, rect->AnchorMin().y}, {1, rect->AnchorMax().y});
        rect->SetSizeDelta({0, rect->SizeDelta().y});
        rect->SetAnchoredPosition({0, position.y});
    }
    if (text) text->SetText(line);
    GetNode().SetLocalScale(glm::vec3(1));
    // If the last panel closed at 12.0 s, one opened at 12.3 s plays CLIP_OPEN (0.3 < 0.5), and
    // one opened at 13.0 s plays CLIP_OPEN_MINI.
    if (engine::ClipPlayer* clips = _animation.Get())
        clips->Play(Now() - lastTime < FOLLOW_SECONDS ? CLIP_OPEN : CLIP_OPEN_MINI);
    if (buttonHolder) buttonHolder->SetActive(onClick != nullptr || !buttonText.IsDefault());
    // Hidden inside its holder until Type shows it; OnShadeClick relies on this to turn down early
    // taps.
    if (button) button->SetActive(false);
    // A routine still running from an earlier Init would write to the same label and character
    // count.
    StopRoutine(typing);
    typing = StartRoutine(Type());
    return *this;
}

engine::Routine TutorialNarrator::Type() {
    if (Controller::Instance())
        if (AudioManager* audio = Controller::AudioManager())
            audio->PlayOneShot(AudioManager::SoundEventName::conversation);
    if (engine::Label* label = text ? text->textObject() : nullptr)
        co_await Typewriter::Type(*label, charactersTyped, typewriterDelay, typewriterSpeed);
    if (!buttonHolder || !buttonHolder->ActiveSelf() || !button) co_return;
    co_await engine::SecondsUnscaled{BUTTON_DELAY};
    button->SetActive(true);
    button->SetLocalScale(glm::vec3(0));
    engine::Tween::Scale(*button, 1, BUTTON_POP_SECONDS).Ease(engine::Ease::OUT_BACK);
}

void TutorialNarrator::OnClick() {
    // The handler is moved out before it runs, so a second tap finds none, and a handler that
    // closes this panel does not destroy itself while running.
    if (auto click = std::exchange(onClick, nullptr)) click();
    lastTime = Now();
    // TODO: TutorialManagerUI.OnTrigger (levels/tutorials) hears TUTORIAL_CLICK, once the world tutorials are built.
}

void TutorialNarrator::OnButtonClick() {
    if (auto click = std::exchange(onClick, nullptr)) click();
    // TODO: TutorialManagerUI.OnTrigger (levels/tutorials) hears TUTORIAL_CLICK_BUTTON.
}

bool TutorialNarrator::OnShadeClick() {
    if (!buttonHolder || !buttonHolder->ActiveSelf() || !button || !button->ActiveSelf()) return false;
    OnClick();
    return true;
}

// Stamps lastTime for the next narrator, then stops the typing, the portrait and the tweens before
// the base class takes the panel back.
void TutorialNarrator::Destroy() {
    lastTime = Now();
    StopRoutine(typing);
    onClick = nullptr;
    portrait.Release(sceneCamera.Get(), icon.Get());
    if (button) engine::Tween::KillTarget(*button);
    engine::Tween::KillTarget(GetNode());
    PoolableUI::Destroy();
}

} // namespace brindlemoor
