// One goal in the row of a level dialog: its picture, and a target number or the progress made with a tick or a
// cross.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Ref.h"
#include "foundation/utils/PoolableUI.h"

namespace engine {
class Image;
class Label;
struct Sprite;
template <typename T>
class Description;
} // namespace engine

namespace brindlemoor {

class LevelGoalData;
class TGoal;

class DialogGoalItem : public Harrowfen::Utils::PoolableUI {
public:
    /// The item's height once it shows a number under its picture.
    static constexpr float HEIGHT_WITH_NUMBER = 145;
    static constexpr const char* INCOMPLETE_COLOR = "#EF2F04";

    static void Describe(engine::Description<DialogGoalItem>& type);

    /// The picture, with the number under it unless `value` is negative.
    DialogGoalItem& Init(const TGoal& goal, std::int32_t value);
    /// The picture with the amount reached of the target, and a tick once it is reached.
    DialogGoalItem& Init(const LevelGoalData& goal);
    void Destroy() override;

private:
    void ShowPicture(const TGoal& goal);

    engine::Ref<engine::Image> image;
    engine::Ref<engine::Label> text;
    engine::Ref<engine::Image> checkIcon;
    std::shared_ptr<engine::Sprite> checkComplete;
    std::shared_ptr<engine::Sprite> checkIncomplete;
};

} // namespace brindlemoor
