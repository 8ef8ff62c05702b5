#include "world/agents/AgentWorld.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Node.h"
#include "world/map/World.h"
#include "world/map/WorldTrigger.h"

namespace brindlemoor::agents {

engine::Node* WorldObject() {
    World* world = World::Current();
    return world ? &world->GetNode() : nullptr;
}

std::string WorldFootstepEvent() {
    World* world = World::Current();
    return world ? world->FootstepEvent() : std::string();
}

void EnterWorldTrigger(engine::Collider& other) {
    if (auto* area = other.GetNode().GetComponent<WorldTrigger>()) area->Execute();
}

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
std::vector<Area> SlotAreas(const engine::Component& /*model*/) {
    return {};
}

// TODO: as SlotAreas: the slot's scene object gives the place and the heading.
bool SlotPlacement(const engine::Component& /*model*/, glm::vec3& /*position*/, glm::quat& /*rotation*/) {
    return false;
}

} // namespace brindlemoor::agents
