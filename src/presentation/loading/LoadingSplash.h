// The start-up's cover: the poster, the jingle, a loading tip and the bar that follows the start-up's steps.
#pragma once

#include "engine/core/Ref.h"
#include "presentation/loading/LoadingBase.h"

namespace engine {
class AudioEmitter;
class CanvasGroup;
class Image;
class RectTransform;
} // namespace engine

namespace brindlemoor {

class LoadingBar;

/// Up before the game's state exists, so it reads the language and the effects' mute from the preferences.
class LoadingSplash : public LoadingBase {
public:
    static constexpr float FADE_SECONDS = 0.5f;
    /// The foreground fades in this part of the poster's time.
    static constexpr float ELEMENTS_FADE = 0.3f;

    static void Describe(engine::Description<LoadingSplash>& type);

    LoadingBase* Init() override;
    void StartLoading(bool instant) override;
    /// Instantly: finished before this returns.
    void EndLoading(bool instant) override;
    void Destroy() override;

    void AnimateProgress(float value);
    LoadingBar* Bar() const;

private:
    void ChooseTip();
    void Finish();

    engine::Ref<engine::Image> background;
    engine::Ref<engine::Image> poster;
    engine::Ref<engine::RectTransform> posterHolder;
    engine::Ref<engine::RectTransform> elementsHolder;
    engine::Ref<engine::CanvasGroup> elements;
    float fadeTime = FADE_SECONDS;
    engine::Ref<LoadingBar> bar;
    engine::Ref<engine::AudioEmitter> jingleEmitter;
};

} // namespace brindlemoor
