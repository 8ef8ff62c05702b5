/*
 * Cycles the dots of a loading label and fades the label in and out. Update advances the dots
 * while `update` is set. FadeIn clears it, holding the label without dots until it is fully
 * visible; FadeOut clears it only at its end, so moving dots keep moving while they fade.
 */
#include "presentation/loading/LoadingDotsText.h"

#include "engine/core/Description.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "presentation/localization/Localize.h"

namespace brindlemoor {

void LoadingDotsText::Describe(engine::Description<LoadingDotsText>& type) {
    type.Base<Harrowfen::Utils::BaseBehaviour>();
    type.Field("textMesh", &LoadingDotsText::textMesh);
    type.Field("canvasGroup", &LoadingDotsText::canvasGroup);
    type.Field("dotSpeed", &LoadingDotsText::dotSpeed);
    type.Field("update", &LoadingDotsText::update);
}
ENGINE_REGISTER(LoadingDotsText);

void LoadingDotsText::ShowDots() {
    if (auto* label = textMesh.Get()) label->SetParameters(dots[static_cast<std::size_t>(count)]);
}

void LoadingDotsText::SetAlpha(float alpha) {
    if (auto* group = canvasGroup.Get()) group->SetAlpha(alpha);
}

void LoadingDotsText::OnStart() {
    timer = 0;
    count = 0;
    ShowDots();
}

void LoadingDotsText::Update() {
    if (!update) return;
    timer += engine::Time::DeltaTime();
    if (timer <= dotSpeed) return;
    timer = 0;
    // 3 wraps to 0, which keeps the index in ShowDots within the array.
    count = (count + 1) % static_cast<int>(dots.size());
    ShowDots();
}

engine::Routine LoadingDotsText::FadeIn() {
    co_await engine::Seconds{FADE_DELAY_SECONDS};
    SetAlpha(0);
    count = 0;
    update = false;
    ShowDots();
    for (float t = 0; t < FADE_SECONDS; co_await engine::NextFrame{}) {
        t += engine::Time::DeltaTime();
        // The factor 2 is 1 / FADE_SECONDS: at 0.25 seconds alpha is 0.5, at 0.5 it is 1. Changing
        // the constant means changing the factor here and in FadeOut.
        SetAlpha(std::min(1.0f, 2 * t));
    }
    update = true;
    SetAlpha(1);
}

engine::Routine LoadingDotsText::FadeOut() {
    SetAlpha(1);
    for (float t = 0; t < FADE_SECONDS; co_await engine::NextFrame{}) {
        t += engine::Time::DeltaTime();
        SetAlpha(std::max(0.0f, 1 - 2 * t));
    }
    SetAlpha(0);
    update = false;
}

} // namespace brindlemoor
