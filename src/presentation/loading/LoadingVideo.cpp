/*
 * Plays the intro film from a black start to the hand-over to the game. OnCreate covers the
 * picture and hides the skip button; OnStart runs Run, which sets the button's word, waits for the
 * player, fades in and waits for the film to end. The film's own end, a skip, a playback error and
 * a missing player all lead to EndVideo, which fades out and calls OnComplete. introProgress has
 * to be written before that, because OnComplete marks the intro as viewed and later viewings leave
 * the value alone.
 */
#include "presentation/loading/LoadingVideo.h"

#include <algorithm>
#include <cmath>

#include "app/Controller.h"
#include "app/GamePreferences.h"
#include "app/Model.h"
#include "engine/animation/Tween.h"
#include "engine/audio/AudioEmitter.h"
#include "engine/core/Description.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/system/Device.h"
#include "engine/system/Preferences.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RawImage.h"
#include "engine/video/VideoPlayer.h"
#include "foundation/utils/CanvasExtensions.h"
#include "presentation/localization/Localization.h"
#include "presentation/localization/RightToLeftText.h"

namespace brindlemoor {
namespace {

bool IntroViewed() {
    // Stays false during the whole first viewing, since OnComplete writes the mark only at the
    // end.
    return Prefs().GetInt("IntroViewed", 0) != 0;
}

} // namespace

void IntroLanguage::Describe(engine::Description<IntroLanguage>& type) {
    type.Field("language", &IntroLanguage::language);
    type.Field("translation", &IntroLanguage::translation);
}

void LoadingVideo::Describe(engine::Description<LoadingVideo>& type) {
    type.Field("videoEmitter", &LoadingVideo::videoEmitter);
    type.Field("videoPlayer", &LoadingVideo::videoPlayer);
    type.Field("videoImage", &LoadingVideo::videoImage);
    type.Field("buttonSkip", &LoadingVideo::buttonSkip);
    type.Field("background", &LoadingVideo::background);
    type.Field("fader", &LoadingVideo::fader);
    type.Field("skipButton", &LoadingVideo::skipButton);
    type.Field("skipTranslations", &LoadingVideo::skipTranslations);
    type.Operation("OnSkipClick", &LoadingVideo::OnSkipClick);
}
ENGINE_REGISTER(LoadingVideo);

// Both switches move together, so that a button that does not react does not catch touches either.
void LoadingVideo::SetSkipInput(bool takesInput) {
    if (engine::CanvasGroup* group = buttonSkip.Get()) {
        group->SetInteractable(takesInput);
        group->SetBlocksRaycasts(takesInput);
    }
}

void LoadingVideo::OnCreate() {
    if (engine::Image* image = background.Get()) image->SetColor(engine::Color::Black());
    SetSkipInput(false);
    if (engine::CanvasGroup* group = buttonSkip.Get()) group->SetAlpha(0);
    if (engine::Image* image = fader.Get()) {
        // The fader may be inactive, and alpha alone would not show it then.
        image->GetNode().SetActive(true);
        Harrowfen::Utils::CanvasExtensions::SetAlpha(*image, 1);
    }
}

void LoadingVideo::OnStart() {
    // Before Run starts, so that an error while the film is being prepared is heard too.
    if (engine::VideoPlayer* player = videoPlayer.Get()) player->OnError.Add(this, &LoadingVideo::OnVideoError);
    StartRoutine(Run());
}

engine::Routine LoadingVideo::Run() {
    // An empty or unset preference falls back to the system's language.
    std::string language = Prefs().GetString("Language");
    if (language.empty()) {
        engine::LogInfo("#Localization#PlayerPrefsLanguageNotSet");
        language = Localization::SystemLanguage();
    }
    engine::LogInfo("#Localization#IntroVideo.SetLanguage: {}", language);
    if (engine::Label* label = skipButton.Get()) {
        // The language must match an entry exactly; otherwise DEFAULT_SKIP is shown, still laid
        // out in the direction of the language.
        const auto found = std::ranges::find(skipTranslations, language, &IntroLanguage::language);
        ShowText(*label, found != skipTranslations.end() ? found->translation : std::string(DEFAULT_SKIP),
                 Localization::IsRightToLeft(language));
    }
    engine::SetScreenMaySleep(false);

    if (engine::CanvasGroup* group = buttonSkip.Get()) {
        group->SetAlpha(0);
        // The three seconds count from here and not from the first picture, so a film that is slow
        // to prepare can be skipped as well. The button takes input when its fade starts, not when
        // it ends.
        engine::Tween::Fade(*group, 1, SKIP_FADE_SECONDS).Delay(SKIP_DELAY_SECONDS).OnStart([this] {
            SetSkipInput(true);
        });
    }

    engine::VideoPlayer* player = videoPlayer.Get();
    // Ends in the usual way, so that the game still opens without a player.
    if (!player) {
        EndVideo();
        co_return;
    }
    player->Prepare();
    // The player must be prepared before its frame is set and it plays.
    co_await engine::Until([this] { return videoPlayer && videoPlayer->IsPrepared(); });

    if (engine::Image* image = fader.Get()) {
        engine::Tween::Fade(*image, 0, FADE_IN_SECONDS).OnComplete([this] {
            if (fader) fader->GetNode().SetActive(false);
        });
    }
    // Waits by time and not on the fade, so the film also starts when there is no fader.
    co_await engine::Seconds{FADE_IN_SECONDS};

    videoPlayer->SetFrame(FIRST_FRAME);
    videoPlayer->Play();
    if (engine::AudioEmitter* emitter = videoEmitter.Get()) emitter->Play();
    co_await engine::While([this] { return videoPlayer && videoPlayer->IsPlaying(); });

    // The film ran to its end. On a replay the value of the first viewing is kept.
    if (!IntroViewed()) Controller::introProgress = 100;
    EndVideo();
}

void LoadingVideo::OnSkipClick() {
    const engine::VideoPlayer* player = videoPlayer.Get();
    // The frame count must be above 0 for the division, and a negative frame means there is no
    // position to record; introProgress then stays as it is.
    if (!IntroViewed() && player && player->FrameCount() > 0 && player->Frame() >= 0) {
        const double percent = static_cast<double>(player->Frame()) * 100 / static_cast<double>(player->FrameCount());
        // nearbyint follows the rounding mode, by default halves to even: frame 30 of 240 is 12.5
        // percent and gives 12. The clamp keeps the result in 0 to 100 when the frame lies past
        // the count.
        Controller::introProgress = std::clamp(static_cast<int>(std::nearbyint(percent)), 0, 100);
    }
    EndVideo();
}

void LoadingVideo::OnVideoError(std::string /*message*/) {
    OnSkipClick();
}

void LoadingVideo::EndVideo() {
    // Stops Run first; it would otherwise see the film end and call this method a second time.
    StopAllRoutines();
    SetSkipInput(false);
    if (engine::CanvasGroup* group = buttonSkip.Get()) {
        // The button's fade-in may still be waiting out its delay, and its start would turn the
        // input on again.
        engine::Tween::KillTarget(*group);
        engine::Tween::Fade(*group, 0, FADE_OUT_SECONDS).OnComplete([this] { OnComplete(); });
    } else {
        // Without a button to fade, the film ends at once.
        engine::Tween::DelayedCall(*this, FADE_OUT_SECONDS, [this] { OnComplete(); });
    }
    if (engine::Image* image = fader.Get()) {
        // Run switches the fader's node off after the fade-in, so it is switched on again. A
        // fade-in still running is killed, as its callback would hide the node during the
        // fade-out.
        image->GetNode().SetActive(true);
        engine::Tween::KillTarget(*image);
        engine::Tween::Fade(*image, 1, FADE_OUT_SECONDS);
    }
}

void LoadingVideo::OnComplete() {
    if (engine::VideoPlayer* player = videoPlayer.Get()) player->Stop();
    Prefs().SetInt("IntroViewed", 1);
    // Saved at once, before another scene or world is opened.
    Prefs().Save();
    // Without a Controller the game is not up yet, so its first scene is loaded. With one this was
    // a replay, and the current world is opened again.
    if (!Controller::Instance()) {
        engine::Scenes::Load("InitScene");
        return;
    }
    if (Model* model = Controller::Model())
        Controller::Instance()->OpenWorld(model->CurrentWorld(), LoadingStyle::TRANSITION, {});
}

void LoadingVideo::OnDestroy() {
    // The callbacks of these fades hold `this` and must not run after the component is gone.
    if (engine::CanvasGroup* group = buttonSkip.Get()) engine::Tween::KillTarget(*group);
    if (engine::Image* image = fader.Get()) engine::Tween::KillTarget(*image);
    if (engine::VideoPlayer* player = videoPlayer.Get()) player->OnError.Remove(this, &LoadingVideo::OnVideoError);
}

} // namespace brindlemoor
