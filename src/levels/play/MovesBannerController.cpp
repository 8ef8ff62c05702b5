/*
 * Shows what a level still allows and, once it is won, counts that down. InitValues picks the
 * display for the kind of limit, and OnLevelUpdate then writes the value and sets the warning. The
 * first ReduceMovesForReward captures the remainder and sets inFinalSequence, from which point
 * OnLevelUpdate returns at once, so that the two never write over each other. Init or InitValues
 * ends that state.
 */
#include "levels/play/MovesBannerController.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "app/Controller.h"
#include "app/Model.h"
#include "app/Settings.h"
#include "engine/animation/StateMachine.h"
#include "engine/core/Description.h"
#include "engine/scene/Node.h"
#include "engine/ui/Label.h"
#include "levels/play/LevelData.h"

namespace brindlemoor {
namespace {

constexpr int SECONDS_PER_REWARD = 3;
constexpr int DEFAULT_MOVES_WARNING = 5;
constexpr int DEFAULT_TIME_WARNING = 15;

// Rounds down and treats negative time as zero: 75.9 gives "1:15". Minutes are not split into
// hours, so 3600 gives "60:00".
std::string Clock(double seconds) {
    const int whole = static_cast<int>(std::floor(std::max(0.0, seconds)));
    return fmt::format("{}:{:02}", whole / 60, whole % 60);
}

int MovesWarning() {
    const Model* model = Controller::Model();
    return model && model->HasSettings() ? model->Settings().outOfMovesWarningThreshold : DEFAULT_MOVES_WARNING;
}

int TimeWarning() {
    const Model* model = Controller::Model();
    return model && model->HasSettings() ? model->Settings().outOfTimeWarningThreshold : DEFAULT_TIME_WARNING;
}

// Writes false as well as true, so a warning goes out again when its condition no longer holds.
// Machines without the parameter are left alone.
void SetWarning(engine::StateMachine* machine, bool on) {
    if (machine && machine->HasParameter(MovesBannerController::WARNING))
        machine->SetBool(MovesBannerController::WARNING, on);
}

} // namespace

void MovesBannerController::Describe(engine::Description<MovesBannerController>& type) {
    type.Base<Harrowfen::Utils::BaseBehaviour>();
    type.Field("animator", &MovesBannerController::animator);
    type.Field("movesHolder", &MovesBannerController::movesHolder);
    type.Field("infinity", &MovesBannerController::infinity);
    type.Field("textMoves", &MovesBannerController::textMoves);
    type.Field("timeHolder", &MovesBannerController::timeHolder);
    type.Field("textTime", &MovesBannerController::textTime);
    type.Field("timeAnimator", &MovesBannerController::timeAnimator);
}
ENGINE_REGISTER(MovesBannerController);

void MovesBannerController::Init() {
    if (movesHolder) movesHolder->SetActive(false);
    if (timeHolder) timeHolder->SetActive(false);
    currentCount = 0;
    inFinalSequence = false;
}

void MovesBannerController::InitValues(Limit levelLimit) {
    // A level loaded after a win in the same scene follows its own moves again.
    inFinalSequence = false;
    currentCount = 0;
    finalCount = 0;
    const bool timed = levelLimit == Limit::TIME;
    if (movesHolder) movesHolder->SetActive(!timed);
    if (timeHolder) timeHolder->SetActive(timed);
    if (infinity) infinity->SetActive(levelLimit == Limit::NONE);
    // Blanks a number left from an earlier level, since OnLevelUpdate writes no text when there is
    // no limit.
    if (levelLimit == Limit::NONE && textMoves) textMoves->SetText(" ");
}

void MovesBannerController::OnLevelUpdate(const LevelData& level, bool noAnimation) {
    if (inFinalSequence) return;
    // The level must have a definition; it is dereferenced unchecked here and in
    // ReduceMovesForReward.
    const TLevel& definition = *level.definition;
    if (definition.limitType == Limit::TIME) {
        // The warning goes by whole seconds played, the clock by the exact duration. With a limit
        // of 60 and 45.4 seconds played, secondsLeft is 15 while the clock shows "0:14".
        const int secondsLeft = definition.limit - static_cast<int>(level.duration);
        const double shown = secondsLeft <= 0 ? 0.0 : definition.limit - level.duration;
        if (textTime) textTime->SetText(Clock(shown));
        SetWarning(timeAnimator.Get(), !noAnimation && secondsLeft < TimeWarning());
    } else if (definition.limitType == Limit::MOVES) {
        const int movesLeft = definition.limit - level.moves;
        if (textMoves) textMoves->SetText(std::to_string(movesLeft));
        // The threshold itself counts here: with 5, the warning starts at 5 moves left. The time
        // warning above needs fewer seconds than its threshold.
        SetWarning(animator.Get(), !noAnimation && MovesWarning() >= movesLeft);
    }
}

void MovesBannerController::SetText(bool moves, const std::string& text) {
    if (engine::Label* label = moves ? textMoves.Get() : textTime.Get()) label->SetText(text);
}

void MovesBannerController::ReduceMovesForReward(const LevelData& level) {
    const TLevel& definition = *level.definition;
    // Only the first step takes the remainder from the level; later steps work from finalCount,
    // whatever the level's counters do meanwhile.
    if (!inFinalSequence) {
        inFinalSequence = true;
        finalCount = definition.limitType == Limit::TIME ? definition.limit - static_cast<int>(level.duration)
                                                         : definition.limit - level.moves;
    }
    ++currentCount;
    if (definition.limitType == Limit::TIME) {
        // From 10 seconds the steps show 0:07, 0:04, 0:01 and then 0:00, where the lower bound
        // holds the display.
        SetText(false, Clock(std::max(0, finalCount - SECONDS_PER_REWARD * currentCount)));
        BlinkTimeMoves();
    } else if (definition.limitType == Limit::MOVES) {
        SetText(true, std::to_string(finalCount - currentCount));
        BlinkMoves();
    }
}

void MovesBannerController::BlinkMoves() {
    if (animator && animator->HasParameter(MOVE_REWARD)) animator->SetTrigger(MOVE_REWARD);
}

void MovesBannerController::BlinkTimeMoves() {
    if (timeAnimator && timeAnimator->HasParameter(MOVE_REWARD)) timeAnimator->SetTrigger(MOVE_REWARD);
}

} // namespace brindlemoor
