/*
 * Shows progress by moving the right edge of the filling through its upper anchor. Init shows the
 * bar at 0, SetValue jumps and AnimateProgress glides; no separate value is stored, so Value reads
 * the anchor, in mid-glide too. SetValue, AnimateProgress and Destroy first kill a running tween,
 * which would otherwise go on writing the anchor.
 */
#include "presentation/loading/LoadingBar.h"

#include <algorithm>

#include "engine/animation/Tween.h"
#include "engine/core/Description.h"
#include "engine/scene/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "presentation/localization/RightToLeftText.h"

namespace brindlemoor {

void LoadingBar::Describe(engine::Description<LoadingBar>& type) {
    type.Base<Harrowfen::Utils::BaseBehaviour>();
    type.Field("barRect", &LoadingBar::barRect);
    type.Field("tips", &LoadingBar::tips);
    type.Field("animationTime", &LoadingBar::animationTime);
}
ENGINE_REGISTER(LoadingBar);

void LoadingBar::Init(std::string_view tip, bool rightToLeft) {
    if (engine::Label* label = tips.Get()) ShowText(*label, tip, rightToLeft);
    GetNode().SetActive(true);
    SetValue(0);
}

float LoadingBar::Value() const {
    const engine::RectTransform* rect = barRect.Get();
    return rect ? rect->AnchorMax().x : 0;
}

void LoadingBar::SetValue(float value) {
    engine::RectTransform* rect = barRect.Get();
    if (!rect) return;
    engine::Tween::KillTarget(*rect);
    rect->SetAnchorMax({std::clamp(value, 0.0f, 1.0f), 1});
}

// The duration is the same for any distance: going from 0.3 to 0.8 in 0.2 seconds, the bar is at
// 0.55 after 0.1.
void LoadingBar::AnimateProgress(float value) {
    engine::RectTransform* rect = barRect.Get();
    if (!rect) return;
    engine::Tween::KillTarget(*rect);
    // The tween's functions hold a Ref, not the raw pointer, so they find nothing once the
    // rectangle is gone.
    const engine::Ref<engine::RectTransform> target(rect);
    engine::Tween::To(
        *rect, [target] { return target ? target->AnchorMax() : glm::vec2(0, 1); },
        [target](glm::vec2 anchor) {
            if (target) target->SetAnchorMax(anchor);
        },
        glm::vec2(std::clamp(value, 0.0f, 1.0f), 1), animationTime)
        .Ease(engine::Ease::LINEAR);
}

void LoadingBar::Destroy() {
    if (engine::RectTransform* rect = barRect.Get()) engine::Tween::KillTarget(*rect);
    GetNode().SetActive(false);
}

} // namespace brindlemoor
