// Before a level: its number and title, the goals to collect, the boosters to take along, and Play. Its retry form
// plays the open level again instead of loading one.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "levels/play/GameModel.h"
#include "presentation/dialogs/DialogBase.h"

namespace engine {
class Image;
class Label;
class Node;
class RectTransform;
struct Sprite;
} // namespace engine

namespace brindlemoor {

class BoosterItem;
class ButtonRegular;
class DialogGoalItem;
class Localize;
class TLevel;

class DialogLevelStart : public DialogBase {
public:
    // A pale yellow. The divisions bring channel values from 0 to 255 into the range 0 to 1, so
    // 247 becomes about 0.97 and 170 about 0.67.
    static constexpr engine::Color HARD_TITLE_COLOR{1.0f, 247 / 255.0f, 170 / 255.0f, 1};
    // OnPlayClick passes the same number as a literal, so the two have to change together.
    static constexpr int TUTORIAL_STEP_LEVEL_3 = 150;
    static constexpr int LEVEL_OF_BOOSTER_TUTORIAL = 9;

    static void Describe(engine::Description<DialogLevelStart>& type);

    using DialogBase::Init;

    void Init(std::shared_ptr<TLevel> level, bool isRetry, LevelEndReason reason);
    void OnPlayClick();
    void OnCloseClick();
    bool OnBackPress() override;
    void OnShadeClick() override;
    void Destroy() override;

    // Null before Init, after Destroy, and when Init was given no level.
    const TLevel* Level() const { return level.get(); }
    bool IsRetry() const { return isRetry; }
    const std::vector<DialogGoalItem*>& Goals() const { return goals; }

private:
    void AddBoosters();
    void ShowWorldInterface(bool visible);

    engine::Ref<Localize> title;
    engine::Ref<engine::Label> levelNumber;
    engine::Ref<engine::Image> titleIcon;
    engine::Ref<engine::Node> titleIconHolder;
    engine::Ref<engine::Image> background;
    engine::Ref<Localize> goalsText;
    engine::Ref<engine::RectTransform> goalHolder;
    engine::Ref<engine::RectTransform> boosterHolder;
    engine::Ref<engine::Node> boostersGO;
    engine::Ref<engine::Node> noboostersGO;
    engine::Ref<ButtonRegular> buttonPlay;
    engine::Ref<engine::RectTransform> playButtonHolder;
    engine::Ref<engine::Node> shadowDark;
    engine::Ref<engine::Node> shadowLight;
    std::shared_ptr<engine::Sprite> backDefault;
    std::shared_ptr<engine::Sprite> backHard;
    // Takes the place of the other two backgrounds when no booster slot was spawned, on hard
    // levels too.
    std::shared_ptr<engine::Sprite> backNoBoosters;
    // Pooled items, added by AddBoosters and handed back in Destroy. OnPlayClick reads the
    // selection from them.
    std::vector<BoosterItem*> boosters;
    std::vector<DialogGoalItem*> goals;
    // Shared, so the definition stays alive while the dialog shows it even if the caller lets go.
    std::shared_ptr<TLevel> level;
    bool isRetry = false;
    // Why the lost attempt ended. Only the retry form passes it on, through SendLevelLose or
    // LevelExit.
    LevelEndReason reason = LevelEndReason::NONE;
};

} // namespace brindlemoor
