#include "world/agents/AgentWorld.h"

namespace brindlemoor::agents {

// TODO: World (src/world/map) is not built yet: its node is the world's own object.
engine::Node* WorldObject() {
    return nullptr;
}

// TODO: World.footstepEvent (src/world/map) is not built yet.
std::string WorldFootstepEvent() {
    return {};
}

// TODO: WorldTrigger.Execute (src/world/map) is not built yet: a collider whose node carries a WorldTrigger runs it.
void EnterWorldTrigger(engine::Collider& /*other*/) {}

// TODO: PhotoEffect (src/world/environment) is not built yet: it is spawned under the main camera and initialised
// with `seconds`.
void ShowPhotoFlash(float /*seconds*/) {}

// TODO: QuestModel (src/quests/quests) is not built yet: it is the pooled component of a placed quest.
engine::Component* ModelObject(QuestModel* /*model*/) {
    return nullptr;
}

// TODO: QuestModel.LastEvent (src/quests/quests) is not built yet.
void RecordModelEvent(engine::Component& /*model*/, std::string_view /*id*/) {}

// TODO: QuestModel.quest and Quest.slot (src/quests/quests), and Slot's areas (src/world/map), are not built yet.
std::vector<AreaShape> SlotAreas(const engine::Component& /*model*/) {
    return {};
}

// TODO: as SlotAreas: the slot's scene object gives the place and the heading.
bool SlotPlacement(const engine::Component& /*model*/, glm::vec3& /*position*/, glm::quat& /*rotation*/) {
    return false;
}

} // namespace brindlemoor::agents
