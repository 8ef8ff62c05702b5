/*
 * Builds the row of goals from the level, animates each one in, and hides as soon as the show
 * animation ends. Destroy, not Hide, raises OnClose and hands the goal items back.
 */
#include "levels/dialogs/DialogLevelIntro.h"

#include "engine/animation/Tween.h"
#include "engine/core/Description.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "levels/definition/TLevel.h"
#include "levels/dialogs/DialogGoalItem.h"
#include "levels/dialogs/LevelDialogs.h"

namespace brindlemoor {

void DialogLevelIntro::Describe(engine::Description<DialogLevelIntro>& type) {
    type.Base<DialogBase>();
    type.Field("goalHolder", &DialogLevelIntro::goalHolder);
    type.Operation("OnCloseClick", &DialogLevelIntro::OnCloseClick);
}
ENGINE_REGISTER(DialogLevelIntro);

void DialogLevelIntro::Init(std::shared_ptr<TLevel> shown) {
    level = std::move(shown);
    if (engine::RectTransform* rect = rectTransform()) {
        rect->SetAnchors({0, rect->AnchorMin().y}, {1, rect->AnchorMax().y});
        rect->SetSizeDelta({0, rect->SizeDelta().y});
    }
    if (level) {
        LevelDialogs::SpawnGoals(*level, goalHolder ? &goalHolder->GetNode() : nullptr, goals,
                                 [](const LevelDialogs::ShownGoal& goal) { return goal.target; });
        for (std::size_t k = 0; k < goals.size(); ++k) {
            engine::Node& node = goals[k]->GetNode();
            node.SetLocalScale(glm::vec3(0));
            // The starts are staggered by index: the third goal, k = 2, waits 0.8 + 0.15 * 2 = 1.1
            // seconds and is full size at 1.6.
            engine::Tween::Scale(node, 1, GOAL_POP_SECONDS)
                .Ease(engine::Ease::OUT_BACK)
                .Delay(GOAL_POP_DELAY + GOAL_POP_SPACING * float(k));
        }
    }
    DialogBase::Init();
}

void DialogLevelIntro::OnShowEnd() {
    DialogBase::OnShowEnd();
    Hide();
}

void DialogLevelIntro::OnCloseClick() {
    Hide();
}

void DialogLevelIntro::Destroy() {
    // Raised before the listeners are removed, or none would hear it; removing them keeps them
    // from hearing a later close.
    OnClose.Raise();
    OnClose.RemoveAll();
    for (DialogGoalItem* goal : goals) {
        engine::Tween::KillTarget(goal->GetNode());
        // A tween killed midway leaves the item partly scaled, and it would come back that small
        // when reused.
        goal->GetNode().SetLocalScale(glm::vec3(1));
    }
    LevelDialogs::ReleaseGoals(goals);
    level.reset();
    DialogBase::Destroy();
}

} // namespace brindlemoor
