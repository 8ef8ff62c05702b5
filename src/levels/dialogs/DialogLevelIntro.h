// The level's goals with their targets as the level opens, popping in one after another; it leaves by itself, and
// the level can be played once it has gone.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "presentation/dialogs/DialogBase.h"

namespace engine {
class RectTransform;
}

namespace brindlemoor {

class DialogGoalItem;
class TLevel;

class DialogLevelIntro : public DialogBase {
public:
    static constexpr float GOAL_POP_DELAY = 0.8f;
    static constexpr float GOAL_POP_SPACING = 0.15f;
    static constexpr float GOAL_POP_SECONDS = 0.5f;

    static void Describe(engine::Description<DialogLevelIntro>& type);

    using DialogBase::Init;

    void Init(std::shared_ptr<TLevel> level);
    void OnCloseClick();
    /// The back key goes on to the level header, which asks whether to quit.
    bool OnBackPress() override { return false; }
    void OnShadeClick() override {}
    void Destroy() override;

    /// Raised when the intro has gone.
    engine::Event<> OnClose;

protected:
    void OnShowEnd() override;

private:
    engine::Ref<engine::RectTransform> goalHolder;
    std::vector<DialogGoalItem*> goals;
    std::shared_ptr<TLevel> level;
};

} // namespace brindlemoor
