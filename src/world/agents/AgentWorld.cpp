/*
 * Gives the agents their reach into the world scene and the quests through free functions. What
 * concerns the world is asked of World::Current() anew at each call, with null or an empty string
 * when there is none. What concerns a quest goes from the component to its QuestModel, on to the
 * quest, the quest's slot node and the Slot there; a gap anywhere in that chain counts as having
 * no slot.
 */
#include "world/agents/AgentWorld.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Node.h"
#include "quests/quests/Quest.h"
#include "quests/quests/QuestModel.h"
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
    // The trigger must sit on the collider's own node; parents are not searched.
    if (auto* area = other.GetNode().GetComponent<WorldTrigger>()) area->Execute();
}

// TODO: PhotoEffect (src/world/environment) is not built yet: it is spawned under the main camera and initialised
// with `seconds`.
void ShowPhotoFlash(float /*seconds*/) {}

// The conversion to the base class needs QuestModel's full definition, which the header only
// declares, so it is done here and callers need not include it.
engine::Component* ModelObject(QuestModel* model) {
    return model;
}

namespace {

const Slot* SlotOf(const engine::Component& model) {
    const auto* questModel = dynamic_cast<const QuestModel*>(&model);
    const Quest* view = questModel ? questModel->GetQuest() : nullptr;
    const engine::Node* slot = view ? view->SlotNode() : nullptr;
    return slot ? slot->GetComponent<Slot>() : nullptr;
}

} // namespace

void RecordModelEvent(engine::Component& model, std::string_view id) {
    // A component of another kind is passed over without a word.
    if (auto* questModel = dynamic_cast<QuestModel*>(&model)) questModel->SetLastEvent(std::string(id));
}

std::vector<Area> SlotAreas(const engine::Component& model) {
    const Slot* slot = SlotOf(model);
    return slot ? slot->areas() : std::vector<Area>{};
}

// On false, `position` and `rotation` keep what the caller had in them.
bool SlotPlacement(const engine::Component& model, glm::vec3& position, glm::quat& rotation) {
    const Slot* slot = SlotOf(model);
    if (!slot) return false;
    position = slot->GetNode().Position();
    rotation = slot->GetNode().Rotation();
    return true;
}

} // namespace brindlemoor::agents
