/*
 * Shows the poster, a foreground with bar and tip, and a jingle, then fades them away on request.
 * Init must come before StartLoading, since it restores the background and picks the tip. Opening
 * and closing both run tweens on the same poster and foreground, so EndLoading and Destroy kill
 * what is still running before they go on. Both ways of closing end in Finish, which clears
 * inProgress and raises OnFinished.
 */
#include "presentation/loading/LoadingSplash.h"

#include <vector>

#include "app/Controller.h"
#include "app/GamePreferences.h"
#include "engine/animation/Tween.h"
#include "engine/audio/AudioEmitter.h"
#include "engine/core/Description.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/system/Preferences.h"
#include "engine/system/Random.h"
#include "engine/system/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "presentation/loading/LoadingBar.h"
#include "presentation/localization/Localization.h"

namespace brindlemoor {
namespace {

constexpr std::string_view TIPS_FILE = "LoadingTips";
/// How far the poster reaches over the top of a screen without a notch, and the bar stays above one with it.
constexpr glm::vec2 POSTER_OVERHANG{0, 100};
constexpr glm::vec2 NOTCH_MARGIN{0, 90};

} // namespace

void LoadingSplash::Describe(engine::Description<LoadingSplash>& type) {
    type.Base<LoadingBase>();
    type.Field("background", &LoadingSplash::background);
    type.Field("poster", &LoadingSplash::poster);
    type.Field("posterHolder", &LoadingSplash::posterHolder);
    type.Field("elementsHolder", &LoadingSplash::elementsHolder);
    type.Field("elements", &LoadingSplash::elements);
    type.Field("fadeTime", &LoadingSplash::fadeTime);
    type.Field("bar", &LoadingSplash::bar);
    type.Field("jingleEmitter", &LoadingSplash::jingleEmitter);
}
ENGINE_REGISTER(LoadingSplash);

LoadingBase* LoadingSplash::Init() {
    // A pooled splash may come back with its background off, because the fading close disables it.
    if (engine::Image* image = background.Get()) image->SetEnabled(true);
    inProgress = false;
    ChooseTip();
    return this;
}

// Takes one random line of the tips file in the stored language, or in the system's when none is
// stored. On a missing file, an empty one or a line without a tab it logs a warning and returns
// without calling the bar's Init.
void LoadingSplash::ChooseTip() {
    const std::string system = Localization::SystemLanguage();
    engine::LogInfo("SYSTEM LANGUAGE {}", system);
    const std::string language = Prefs().GetString("Language", system);
    const std::string file = Localization::TextFile(language, TIPS_FILE);
    const auto text = engine::resources::ReadText(file, true);
    if (!text) {
        engine::LogWarning("Missing loading tips {}: no such file", file);
        return;
    }
    // The lines are views into `text`, which must outlive them. Empty lines are dropped: "a\n\nb"
    // gives "a" from 0 to 1, nothing at 2, and "b" from 3 to the end at 4.
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start < text->size();) {
        auto end = text->find('\n', start);
        if (end == std::string::npos) end = text->size();
        if (end > start) lines.emplace_back(std::string_view(*text).substr(start, end - start));
        start = end + 1;
    }
    if (lines.empty()) {
        engine::LogWarning("Missing loading tips {}: the file is empty", file);
        return;
    }
    const std::string_view line = lines[static_cast<std::size_t>(engine::EffectsRandom().Range(0, int(lines.size())))];
    const auto tab = line.find('\t');
    if (tab == std::string_view::npos) {
        engine::LogWarning("General exception {}: a tip is an id, a tab and the text: {}", file, line);
        return;
    }
    std::string_view tip = line.substr(tab + 1);
    // Cuts off further columns: "7\tHello\tnote" becomes "Hello". Without a second tab find gives
    // npos, and substr keeps the whole rest.
    tip = tip.substr(0, tip.find('\t'));
    if (LoadingBar* loadingBar = bar.Get()) loadingBar->Init(tip, Localization::IsRightToLeft(language));
}

void LoadingSplash::StartLoading(bool /*instant*/) {
    if (Prefs().GetInt("EffectsMuted", 0) == 0)
        if (engine::AudioEmitter* jingle = jingleEmitter.Get()) jingle->Play();
    // Both offsets are written in either case, so a reused splash does not keep the values of an
    // earlier showing.
    const bool notch = Controller::Instance() && Controller::Instance()->HasNotch();
    if (engine::RectTransform* holder = posterHolder.Get())
        holder->SetOffsetMax(notch ? glm::vec2(0) : POSTER_OVERHANG);
    if (engine::RectTransform* holder = elementsHolder.Get()) holder->SetOffsetMin(notch ? NOTCH_MARGIN : glm::vec2(0));
    if (engine::Image* image = poster.Get()) {
        image->SetColor({1, 1, 1, 0});
        engine::Tween::Fade(*image, 1, fadeTime);
    }
    if (engine::CanvasGroup* group = elements.Get()) {
        group->SetAlpha(0);
        // With the default times the foreground is in after 0.3 * 0.5 = 0.15 seconds, and the
        // opening counts as done then, while the poster goes on fading until 0.5.
        engine::Tween::Fade(*group, 1, ELEMENTS_FADE * fadeTime).OnComplete([this] { inProgress = false; });
    }
    // Only the foreground's fade clears the flag, so without a foreground it must not be set, or
    // the opening would never end.
    inProgress = elements.Get() != nullptr;
}

void LoadingSplash::EndLoading(bool instant) {
    inProgress = true;
    engine::CanvasGroup* group = elements.Get();
    engine::Image* image = poster.Get();
    // An opening fade left running would work against the closing one, and its callback would
    // clear inProgress in the middle of the close.
    if (group) engine::Tween::KillTarget(*group);
    if (image) engine::Tween::KillTarget(*image);
    // The poster's fade is what calls Finish, so without a poster there is nothing to wait for.
    if (instant || !image) {
        Finish();
        return;
    }
    // Off before the poster fades, so that the poster uncovers the scene and not the background.
    if (engine::Image* backdrop = background.Get()) backdrop->SetEnabled(false);
    if (group) engine::Tween::Fade(*group, 0, ELEMENTS_FADE * fadeTime);
    // Finish hangs on the poster because its fade is the longer of the two.
    engine::Tween::Fade(*image, 0, fadeTime).OnComplete([this] { Finish(); });
}

void LoadingSplash::Finish() {
    inProgress = false;
    GetNode().SetActive(false);
    // Raised last: LoadingScreen answers by giving this loader back to the pool, so nothing here
    // may touch its state afterwards.
    OnFinished.Raise(this);
}

LoadingBar* LoadingSplash::Bar() const {
    return bar.Get();
}

void LoadingSplash::AnimateProgress(float value) {
    if (LoadingBar* loadingBar = bar.Get()) loadingBar->AnimateProgress(value);
}

void LoadingSplash::Destroy() {
    // The fades' callbacks hold `this`, so they must not outlive the splash's use or run on into
    // its next one.
    if (engine::CanvasGroup* group = elements.Get()) engine::Tween::KillTarget(*group);
    if (engine::Image* image = poster.Get()) engine::Tween::KillTarget(*image);
    LoadingBase::Destroy();
}

} // namespace brindlemoor
