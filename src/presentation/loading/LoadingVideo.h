// The intro film of the first start: it plays once the screen has faded in, can be skipped after three seconds, and
// then hands over to the game; replayed from the settings, it goes back to the world.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class AudioEmitter;
class CanvasGroup;
class Image;
class Label;
class RawImage;
class VideoPlayer;
template <typename T>
class Description;
} // namespace engine

namespace brindlemoor {

/// The skip button's word in one language.
struct IntroLanguage {
    static void Describe(engine::Description<IntroLanguage>& type);

    std::string language;
    std::string translation;
};

/// On the first viewing it records, in `Controller::introProgress`, how much of the film was seen, for the start-up
/// to report once the game is up.
class LoadingVideo : public engine::Component {
public:
    static constexpr float SKIP_DELAY_SECONDS = 3;
    static constexpr float SKIP_FADE_SECONDS = 0.2f;
    static constexpr float FADE_IN_SECONDS = 0.3f;
    static constexpr float FADE_OUT_SECONDS = 0.1f;
    /// The film starts here, past its first frames.
    static constexpr int FIRST_FRAME = 2;
    static constexpr std::string_view DEFAULT_SKIP = "Skip..";

    static void Describe(engine::Description<LoadingVideo>& type);

    void OnSkipClick();
    /// A film that cannot be played is skipped.
    void OnVideoError(std::string message);
    void EndVideo();
    void OnComplete();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    engine::Routine Run();
    void SetSkipInput(bool takesInput);

    engine::Ref<engine::AudioEmitter> videoEmitter;
    engine::Ref<engine::VideoPlayer> videoPlayer;
    engine::Ref<engine::RawImage> videoImage;
    engine::Ref<engine::CanvasGroup> buttonSkip;
    engine::Ref<engine::Image> background;
    engine::Ref<engine::Image> fader;
    engine::Ref<engine::Label> skipButton;
    std::vector<IntroLanguage> skipTranslations;
};

} // namespace brindlemoor
