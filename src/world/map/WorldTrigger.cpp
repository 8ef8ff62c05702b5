#include "world/map/WorldTrigger.h"

#include "app/Controller.h"
#include "app/Model.h"
#include "foundation/utils/Pooler.h"
#include "quests/quests/QuestManager.h"
#include "quests/quests/TaskData.h"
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
    if (Model* model = Controller::Model()) {
        model->QuestManager().OnTaskStateChange.Remove(this, &WorldTrigger::OnTaskStateChange);
        model->QuestManager().OnTaskStateChange.Add(this, &WorldTrigger::OnTaskStateChange);
    }
    listening = true;
}

void WorldTrigger::OnTaskStateChange(TaskData* task, bool /*instant*/) {
    if (!task || task->areaId != id) return;
    ShowPin(task->IsStateActive() && task->GetState() != TaskState::COMPLETION_START);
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
    if (Model* model = Controller::Model()) model->QuestManager().CompleteTasksWithArea(id);
}

void WorldTrigger::Destroy() {
    if (Model* model = Controller::Model())
        model->QuestManager().OnTaskStateChange.Remove(this, &WorldTrigger::OnTaskStateChange);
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
    if (Model* model = Controller::Model()) model->QuestManager().CompleteTasksWithProgress(id);
}

} // namespace brindlemoor
