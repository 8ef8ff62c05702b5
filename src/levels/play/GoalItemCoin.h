// The coins a won level pays, shown in place of its goals while the closing explosions add to them.
#pragma once

#include "engine/core/Ref.h"
#include "levels/play/GoalItem.h"

namespace engine {
class Image;
class Label;
class StateMachine;
} // namespace engine

namespace brindlemoor {

class GoalItemCoin : public GoalItem {
public:
    static void Describe(engine::Description<GoalItemCoin>& type);

    GoalItemCoin* Init(std::int32_t levelReward);
    void UpdateGoal() override;
    glm::vec3 GetWorldIconPosition() override;
    void SetGoal(std::int32_t coins) override;
    void Blink() override;
    engine::RectTransform* BlinkTarget() override;
    std::int32_t Amount() const { return amount; }

private:
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Label> text;
    engine::Ref<engine::StateMachine> _animation;
    std::int32_t amount = 0;
};

} // namespace brindlemoor
