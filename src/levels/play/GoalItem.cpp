/*
 * Gives the goal widgets their fallback behaviour and turns an animation's sprite names into
 * pictures for them.
 */
#include "levels/play/GoalItem.h"

#include "engine/core/Description.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "levels/definition/TAnimation.h"

namespace brindlemoor {

void GoalItem::Describe(engine::Description<GoalItem>& type) {
    type.Base<Harrowfen::Utils::PoolableUI>();
}
ENGINE_REGISTER(GoalItem);

void GoalSeparator::Describe(engine::Description<GoalSeparator>& type) {
    type.Base<Harrowfen::Utils::PoolableUI>();
}
ENGINE_REGISTER(GoalSeparator);

glm::vec3 GoalItem::GetWorldIconPosition() {
    return GetNode().Position();
}

void GoalItem::SetGoal(std::int32_t /*amount*/) {}

std::vector<std::shared_ptr<engine::Sprite>> GoalItem::Pictures(const TAnimation& animation) {
    std::vector<std::shared_ptr<engine::Sprite>> pictures;
    // A name for which no sprite is found is skipped, so the result may be shorter than the list
    // of names, or empty, and its positions need not match.
    for (const std::string& name : animation.sprites)
        if (auto sprite = engine::Sprites::Find(name, false)) pictures.push_back(std::move(sprite));
    return pictures;
}

} // namespace brindlemoor
