/*
 * Covers the screen with an animation clip, a sound and fading dots. StartLoading and EndLoading
 * each start PlayAnimation on the loader and a fade on the dots component; the clip alone decides
 * when the part ends, as the dots are not awaited. The closing clip's callback raises OnFinished.
 */
#include "presentation/loading/LoadingPostits.h"

#include "app/Controller.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/Description.h"
#include "engine/scene/Node.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/loading/LoadingDotsText.h"

namespace brindlemoor {
namespace {

// Silent when there is no audio manager.
void PlaySound(AudioManager::SoundEventName sound) {
    if (auto* audio = Controller::AudioManager()) audio->PlayOneShot(sound);
}

} // namespace

void LoadingPostits::Describe(engine::Description<LoadingPostits>& type) {
    type.Base<LoadingBase>();
    type.Field("animation", &LoadingPostits::animation);
    type.Field("textLoading", &LoadingPostits::textLoading);
}
ENGINE_REGISTER(LoadingPostits);

void LoadingPostits::StartLoading(bool /*instant*/) {
    inProgress = true;
    PlaySound(AudioManager::SoundEventName::loadingTickets);
    if (auto* dots = textLoading.Get()) dots->StartRoutine(dots->FadeIn());
    StartRoutine(PlayAnimation(animation, std::string(ANIM_START), [this] { inProgress = false; }));
}

void LoadingPostits::EndLoading(bool /*instant*/) {
    inProgress = true;
    if (auto* dots = textLoading.Get()) dots->StartRoutine(dots->FadeOut());
    PlaySound(AudioManager::SoundEventName::loadingTicketsOut);
    StartRoutine(PlayAnimation(animation, std::string(ANIM_END), [this] {
        inProgress = false;
        // Raised last, with `inProgress` already false for the listeners.
        OnFinished.Raise(this);
    }));
}

} // namespace brindlemoor
