/*
 * Fills one pooled goal item in either of two ways: from a goal's definition with a plain number,
 * or from a goal in play with amount, target and mark. Both take the picture from ShowPicture.
 * Each Init sets the visibility of mark and number itself, since a pooled item may come from an
 * earlier use, and Destroy blanks picture and text before the base class takes over.
 */
#include "levels/dialogs/DialogGoalItem.h"

#include <string>

#include <fmt/format.h>

#include "engine/core/Description.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "levels/definition/GameData.h"
#include "levels/play/LevelData.h"

namespace brindlemoor {

void DialogGoalItem::Describe(engine::Description<DialogGoalItem>& type) {
    type.Base<Harrowfen::Utils::PoolableUI>();
    type.Field("image", &DialogGoalItem::image);
    type.Field("text", &DialogGoalItem::text);
    type.Field("checkIcon", &DialogGoalItem::checkIcon);
    type.Field("checkComplete", &DialogGoalItem::checkComplete);
    type.Field("checkIncomplete", &DialogGoalItem::checkIncomplete);
}
ENGINE_REGISTER(DialogGoalItem);

void DialogGoalItem::ShowPicture(const TGoal& goal) {
    engine::Image* picture = image.Get();
    if (!picture) return;
    const std::string_view name = goal.animation.GetSprite();
    // An empty name skips the lookup and gives a null sprite, the same result as a goal without a
    // picture.
    auto sprite = name.empty() ? nullptr : engine::Sprites::Find(name);
    // A goal without a picture keeps its place in the row but shows no icon.
    picture->SetSprite(sprite);
    picture->GetNode().SetActive(sprite != nullptr);
}

DialogGoalItem& DialogGoalItem::Init(const TGoal& goal, std::int32_t value) {
    if (checkIcon) checkIcon->GetNode().SetActive(false);
    ShowPicture(goal);
    if (engine::Label* label = text.Get()) {
        // Zero is still a number and is shown as "0"; only a negative value hides the label.
        if (value < 0) {
            label->GetNode().SetActive(false);
        } else {
            // Only the height changes; the width is read back and kept.
            if (engine::RectTransform* rect = rectTransform())
                rect->SetSizeDelta({rect->SizeDelta().x, HEIGHT_WITH_NUMBER});
            label->GetNode().SetActive(true);
            label->SetText(std::to_string(value));
        }
    }
    return *this;
}

DialogGoalItem& DialogGoalItem::Init(const LevelGoalData& goal) {
    if (checkIcon) checkIcon->GetNode().SetActive(true);
    if (goal.definition) ShowPicture(*goal.definition);
    // Meeting the target exactly is enough: 5 of 5 gets checkComplete and reads "5/5", while 3 of
    // 5 gets checkIncomplete.
    const bool reached = goal.amount >= goal.target;
    if (engine::Image* check = checkIcon.Get()) check->SetSprite(reached ? checkComplete : checkIncomplete);
    if (engine::Label* label = text.Get()) {
        label->GetNode().SetActive(true);
        // The colour is argument {2} although it comes first in the text, so 3 of 5 puts only the
        // 3 inside the colour tag.
        label->SetText(reached ? fmt::format("{}/{}", goal.amount, goal.target)
                               : fmt::format("<color={2}>{0}</color>/{1}", goal.amount, goal.target, INCOMPLETE_COLOR));
    }
    return *this;
}

void DialogGoalItem::Destroy() {
    if (engine::Image* picture = image.Get()) picture->SetSprite(nullptr);
    if (engine::Label* label = text.Get()) label->SetText({});
    PoolableUI::Destroy();
}

} // namespace brindlemoor
