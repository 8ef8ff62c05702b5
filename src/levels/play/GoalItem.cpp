#include "levels/play/GoalItem.h"

#include "engine/core/Description.h"
#include "engine/scene/Node.h"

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

} // namespace brindlemoor
