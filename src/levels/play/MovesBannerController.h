// The level header's banner of what the level still allows: the moves left, the time left, or an infinity sign
// for a level without a limit. It warns when few remain, pulses on every move, and counts down once a won level
// turns what is left into rewards.
#pragma once

#include <string>

#include "engine/core/Description.h"
#include "engine/core/Ref.h"
#include "foundation/utils/BaseBehaviour.h"
#include "levels/definition/TLevel.h"

namespace engine {
class Label;
class Node;
class StateMachine;
} // namespace engine

namespace brindlemoor {

class LevelData;

class MovesBannerController : public Harrowfen::Utils::BaseBehaviour {
public:
    static constexpr std::string_view WARNING = "Warning";
    static constexpr std::string_view MOVE_REWARD = "MoveReward";

    static void Describe(engine::Description<MovesBannerController>& type);

    void Init();
    /// Shows the display of the level's kind of limit, and leaves any count-down of a level before.
    void InitValues(Limit levelLimit);
    void OnLevelUpdate(const LevelData& level, bool noAnimation);
    void SetText(bool moves, const std::string& text);
    /// One step of a won level's count-down: a move, or three seconds, off the display.
    void ReduceMovesForReward(const LevelData& level);
    void BlinkMoves();
    void BlinkTimeMoves();
    bool InFinalSequence() const { return inFinalSequence; }

private:
    engine::Ref<engine::StateMachine> animator;
    engine::Ref<engine::Node> movesHolder;
    engine::Ref<engine::Node> infinity;
    engine::Ref<engine::Label> textMoves;
    engine::Ref<engine::Node> timeHolder;
    engine::Ref<engine::Label> textTime;
    engine::Ref<engine::StateMachine> timeAnimator;
    bool inFinalSequence = false;
    int finalCount = 0;
    int currentCount = 0;
};

} // namespace brindlemoor
