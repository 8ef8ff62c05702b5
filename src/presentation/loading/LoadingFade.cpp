/*
 * Covers the screen by tweening one image's alpha: Init sets 0, StartLoading goes to 1, EndLoading
 * goes back to 0 and raises OnFinished. Both clear `inProgress` when their tween completes, or at
 * once if there is no image.
 */
#include "presentation/loading/LoadingFade.h"

#include "engine/animation/Tween.h"
#include "engine/core/Description.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "foundation/utils/CanvasExtensions.h"

namespace brindlemoor {

void LoadingFade::Describe(engine::Description<LoadingFade>& type) {
    type.Base<LoadingBase>();
    type.Field("fade", &LoadingFade::fade);
    type.Field("fadeTime", &LoadingFade::fadeTime);
}
ENGINE_REGISTER(LoadingFade);

LoadingBase* LoadingFade::Init() {
    if (auto* image = fade.Get()) Harrowfen::Utils::CanvasExtensions::SetAlpha(*image, 0);
    return this;
}

void LoadingFade::StartLoading(bool /*instant*/) {
    inProgress = true;
    auto* image = fade.Get();
    if (!image) {
        inProgress = false;
        return;
    }
    engine::Tween::KillTarget(*image);
    engine::Tween::Fade(*image, 1, fadeTime).OnComplete([this] { inProgress = false; });
}

void LoadingFade::EndLoading(bool /*instant*/) {
    inProgress = true;
    // `inProgress` is cleared before raising, so listeners already find the loader idle.
    const auto finish = [this] {
        inProgress = false;
        OnFinished.Raise(this);
    };
    auto* image = fade.Get();
    if (!image) {
        finish();
        return;
    }
    engine::Tween::KillTarget(*image);
    engine::Tween::Fade(*image, 0, fadeTime).OnComplete(finish);
}

void LoadingFade::Destroy() {
    // The tween is not one of the loader's routines, so it is killed separately; its callback uses
    // this loader and must not run after the return to the pool.
    if (auto* image = fade.Get()) engine::Tween::KillTarget(*image);
    LoadingBase::Destroy();
}

} // namespace brindlemoor
