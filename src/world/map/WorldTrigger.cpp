#include "world/map/WorldTrigger.h"

#include "foundation/utils/Pooler.h"
#include "world/map/LocationPin.h"

namespace brindlemoor {

void WorldTrigger::Describe(engine::Description<WorldTrigger>& type) {
    type.Field("id", &WorldTrigger::id);
}
ENGINE_REGISTER(WorldTrigger);

LocationPin* WorldTrigger::Pin() const {
    return pin.Get();
}

void WorldTrigger::Init() {
    // TODO: subscribe to QuestManager.OnTaskStateChange (quests/quests): for a task of this area, ShowPin(true)
    // while it is ACTIVE, IN_PROGRESS or END_PROGRESS, ShowPin(false) otherwise and at COMPLETION_START.
    listening = true;
}

void WorldTrigger::ShowPin(bool shown) {
    if (!shown) {
        Harrowfen::Utils::Pooler::DestroyPoolable(pin);
        return;
    }
    if (pin) return;
    if (auto* made = Harrowfen::Utils::Pooler::Spawn<LocationPin>(&GetNode())) pin = made->Init();
}

void WorldTrigger::Execute() {
    // TODO: QuestManager.CompleteTasksWithArea(id) (quests/quests).
}

void WorldTrigger::Destroy() {
    // TODO: unsubscribe from the quest manager while the model exists.
    listening = false;
    Harrowfen::Utils::Pooler::DestroyPoolable(pin);
}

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

void WorldProgress::Complete() {
    // TODO: QuestManager.CompleteTasksWithProgress(id) (quests/quests).
}

} // namespace brindlemoor
