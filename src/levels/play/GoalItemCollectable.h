// A collectable goal in the level header: its picture and how much of the target has been collected.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "levels/play/GoalItem.h"

namespace engine {
class CanvasGroup;
class Label;
class StateMachine;
} // namespace engine

namespace brindlemoor {

class ImageAnimate;
class LevelGoalData;

class GoalItemCollectable : public GoalItem {
public:
    static void Describe(engine::Description<GoalItemCollectable>& type);

    GoalItem* Init(LevelGoalData* goalData);
    void UpdateGoal() override;
    glm::vec3 GetWorldIconPosition() override;
    bool IsCompleted() const override;
    void SetGoal(std::int32_t amount) override;
    std::shared_ptr<engine::Sprite> GetIcon() const override;
    void Hide() override;
    void Destroy() override;

private:
    engine::Ref<ImageAnimate> image;
    engine::Ref<engine::Label> text;
    engine::Ref<engine::StateMachine> animator;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    std::string fontMaterial = "outline_brown";
    std::string fontDoneMaterial = "outline_green";
    LevelGoalData* goal = nullptr;
};

} // namespace brindlemoor
