/*
 * Places a marker at an anchor of its parent and pops it in from nothing with a short scale tween.
 */
#include "levels/tutorials/TutorialTap.h"

#include "engine/animation/Tween.h"
#include "engine/core/Description.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace brindlemoor {

void TutorialTap::Describe(engine::Description<TutorialTap>& type) {
    type.Base<Harrowfen::Utils::PoolableUI>();
    type.Field("icon", &TutorialTap::icon);
    type.Field("canvasGroup", &TutorialTap::canvasGroup);
}
ENGINE_REGISTER(TutorialTap);

TutorialTap& TutorialTap::Init(glm::vec2 position, glm::vec2 anchor, float rotation, float /*delay*/) {
    if (engine::RectTransform* rect = rectTransform()) {
        // Both anchors share one point, so the marker is not stretched and the position is an
        // offset from that point.
        rect->SetAnchors(anchor, anchor);
        rect->SetAnchoredPosition(position);
    }
    engine::Node& node = GetNode();
    node.SetLocalEulerAngles({0, 0, rotation});
    node.SetLocalScale(glm::vec3(0));
    // Unscaled, so the marker still appears when game time is slowed or stopped.
    engine::Tween::Scale(node, 1, POP_SECONDS).Ease(engine::Ease::OUT_BACK).Delay(POP_DELAY).Unscaled();
    return *this;
}

void TutorialTap::Destroy() {
    // A tween still running would go on scaling the node after the marker is given back.
    engine::Tween::KillTarget(GetNode());
    PoolableUI::Destroy();
}

} // namespace brindlemoor
