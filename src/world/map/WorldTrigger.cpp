/*
 * Ties areas and progress objects of the scene to the quest tasks that name them. From Init to
 * Destroy a trigger listens for task state changes and shows a pin while a task of its area is
 * active. Activate completes the area's tasks only if the avatar stands in its box, whereas
 * Execute does so without asking. Progress objects neither listen nor show a pin; they pass their
 * id to the quest manager when completed.
 */
#include "world/map/WorldTrigger.h"

#include "app/Controller.h"
#include "app/Model.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Node.h"
#include "foundation/utils/Pooler.h"
#include "quests/quests/QuestManager.h"
#include "quests/quests/TaskData.h"
#include "world/agents/AgentOrrin.h"
#include "world/map/LocationPin.h"
#include "world/map/World.h"

namespace brindlemoor {

void WorldTrigger::Describe(engine::Description<WorldTrigger>& type) {
    type.Field("id", &WorldTrigger::id);
}
ENGINE_REGISTER(WorldTrigger);

LocationPin* WorldTrigger::Pin() const {
    return pin.Get();
}

void WorldTrigger::Init() {
    if (Model* model = Controller::Model()) {
        // Removed before it is added, so a repeated Init does not leave two subscriptions and
        // handle each change twice.
        model->QuestManager().OnTaskStateChange.Remove(this, &WorldTrigger::OnTaskStateChange);
        model->QuestManager().OnTaskStateChange.Add(this, &WorldTrigger::OnTaskStateChange);
    }
    listening = true;
}

void WorldTrigger::OnTaskStateChange(TaskData* task, bool /*instant*/) {
    if (!task || task->areaId != id) return;
    // The latest change of a task in this area decides, whatever an earlier one showed.
    // COMPLETION_START is ruled out by name, so the pin goes as soon as completion begins.
    ShowPin(task->IsStateActive() && task->GetState() != TaskState::COMPLETION_START);
}

void WorldTrigger::ShowPin(bool shown) {
    if (!shown) {
        Harrowfen::Utils::Pooler::DestroyPoolable(pin);
        return;
    }
    // Several changes in a row may ask for the pin; the one already standing is kept.
    if (pin) return;
    if (auto* made = Harrowfen::Utils::Pooler::Spawn<LocationPin>(&GetNode())) pin = made->Init();
}

void WorldTrigger::Activate() {
    if (HoldsAvatar()) Execute();
}

// Tests the two volumes at the moment of the call, so it also finds an avatar who was inside
// beforehand. Any overlap is enough; he need not be wholly inside. No world, no avatar, or a
// collider that is missing or disabled counts as not inside.
bool WorldTrigger::HoldsAvatar() const {
    const World* world = World::Current();
    const AgentOrrin* avatar = world ? world->Character() : nullptr;
    const auto* body = avatar ? avatar->GetNode().GetComponent<engine::Collider>() : nullptr;
    const auto* volume = GetNode().GetComponent<engine::BoxCollider>();
    if (!body || !volume || !body->IsActiveAndEnabled() || !volume->IsActiveAndEnabled()) return false;
    return volume->WorldVolume().Overlaps(body->WorldVolume());
}

void WorldTrigger::Execute() {
    if (Model* model = Controller::Model()) model->QuestManager().CompleteTasksWithArea(id);
}

void WorldTrigger::Destroy() {
    if (Model* model = Controller::Model())
        model->QuestManager().OnTaskStateChange.Remove(this, &WorldTrigger::OnTaskStateChange);
    listening = false;
    Harrowfen::Utils::Pooler::DestroyPoolable(pin);
}

// The flag shows whether Destroy has already run, so a trigger closed by hand is not closed a
// second time when its node goes.
void WorldTrigger::OnDestroy() {
    if (listening) Destroy();
}

void WorldProgress::Describe(engine::Description<WorldProgress>& type) {
    type.Field("id", &WorldProgress::id);
    type.Field("progress", &WorldProgress::Progress);
    type.Field("progressMax", &WorldProgress::ProgressMax);
    type.Operation("Complete", &WorldProgress::Complete);
}
ENGINE_REGISTER(WorldProgress);

// Goes by the id alone; the progress and its maximum are not compared here, so the caller decides
// when the count is full.
void WorldProgress::Complete() {
    if (Model* model = Controller::Model()) model->QuestManager().CompleteTasksWithProgress(id);
}

} // namespace brindlemoor
