// The special goal in the level header: a ring that fills with the specials made on the board and, when full,
// gives the player a missile piece in the tray.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "levels/play/GoalItem.h"

namespace engine {
class AudioEmitter;
class Image;
class StateMachine;
} // namespace engine

namespace brindlemoor {

class ImageAnimate;
class LevelGoalData;

class GoalItemSpecial : public GoalItem {
public:
    static constexpr float AWARD_DELAY = 0.95f;

    static void Describe(engine::Description<GoalItemSpecial>& type);

    GoalItemSpecial* Init(LevelGoalData* goalData);
    void UpdateGoal() override;
    void SetGoal(std::int32_t amount) override;
    void Blink() override;
    void Destroy() override;
    /// The ring's button, and the award once the ring is full: the missile flies into a tray slot.
    void OnClick();

    /// The award waits to be made.
    bool RewardInProgress() const { return rewardInProgress; }
    float NearFullWeight() const { return nearFullWeight; }

private:
    engine::Routine Award(float delay);

    engine::Ref<engine::Image> ring;
    engine::Ref<ImageAnimate> image;
    engine::Ref<engine::StateMachine> _Animator;
    engine::Ref<engine::AudioEmitter> alertSoundContainer;
    float alertSoundThreshold = 0.5f;
    LevelGoalData* goal = nullptr;
    bool rewardInProgress = false;
    int NearFullLayerIndex = -1;
    float nearFullWeight = 0;
};

} // namespace brindlemoor
