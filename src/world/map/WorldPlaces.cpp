// The world's places by id: slots, trigger areas, progress counts, cutscenes, and the custom triggers.
#include "engine/animation/Cutscene.h"
#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "foundation/utils/Pooler.h"
#include "quests/quests/Quest.h"
#include "quests/quests/QuestData.h"
#include "quests/quests/TaskData.h"
#include "world/agents/AgentBase.h"
#include "world/map/CameraControls.h"
#include "world/map/CustomTrigger.h"
#include "world/map/Slot.h"
#include "world/map/World.h"
#include "world/map/WorldTrigger.h"

namespace brindlemoor {
namespace {

// The quiet lookup: it logs nothing, so each caller decides whether a missing slot is worth a
// warning. With duplicate ids the first in the list wins.
Slot* FindSlot(const std::vector<engine::Ref<Slot>>& slots, std::string_view id) {
    for (const auto& slot : slots)
        if (slot && slot->id == id) return slot.Get();
    return nullptr;
}

} // namespace

// Tasks without a quest, and quests without a slot id, have no place in the world and are passed
// over silently. The slot comes from the quest, not from the task, so later tasks of a quest stay
// where the first one put it.
void World::SetTask(TaskData* task, bool instant) {
    if (!task || !task->quest || task->quest->slotId.empty()) return;
    Quest* placed = GetQuest(task->quest);
    if (!placed) {
        Slot* slot = FindSlot(slots, task->quest->slotId);
        if (!slot) {
            engine::LogWarning("Slot {} cannot be found.", task->quest->slotId);
            return;
        }
        auto* made = Harrowfen::Utils::Pooler::Spawn<Quest>("Quest", &slot->GetNode());
        if (!made) return;
        placed = &made->Init(&slot->GetNode());
        // Listed before it has its task; GetQuest can find it only once the SetTask below has
        // given it one.
        quests.emplace_back(placed);
    }
    placed->SetTask(task, instant, 0);
}

void World::OnTaskActivate(TaskData* task, bool instant) {
    if (task) SetTask(task, instant);
}

// A placed object is known by the quest of the task it shows now, compared by address. An object
// without a task therefore matches nothing.
Quest* World::GetQuest(const QuestData* data) const {
    if (!data) return nullptr;
    for (const auto& quest : quests)
        if (quest && quest->Task() && quest->Task()->quest == data) return quest.Get();
    return nullptr;
}

// Warns and still returns none, so callers have to test the result.
Slot* World::GetSlot(std::string_view id) const {
    Slot* slot = FindSlot(slots, id);
    if (!slot) engine::LogWarning("Cannot find slot {}", id);
    return slot;
}

WorldTrigger* World::GetArea(std::string_view id) const {
    for (const auto& area : areas)
        if (area && area->id == id) return area.Get();
    engine::LogWarning("Cannot find slot {}", id);
    return nullptr;
}

// Progress objects are not kept in a list as slots and areas are; the scene is searched at each
// call. An empty id is turned away first, or it would match an object whose id was left unset.
WorldProgress* World::GetProgress(std::string_view id) const {
    if (id.empty()) return nullptr;
    for (WorldProgress* progress : engine::Scenes::FindObjectsOfType<WorldProgress>())
        if (progress->id == id) return progress;
    return nullptr;
}

// Cutscenes have no id field here: the name of the node is the key, so renaming a node in the
// scene changes what finds it.
engine::Cutscene* World::GetCutscene(std::string_view id) const {
    for (const auto& cutscene : cutscenes)
        if (cutscene && cutscene->GetNode().Name() == id) return cutscene.Get();
    return nullptr;
}

engine::Cutscene* World::GetPlayingCutscene() const {
    for (const auto& cutscene : cutscenes)
        if (cutscene && cutscene->IsPlaying()) return cutscene.Get();
    return nullptr;
}

// The 0 is also the answer when there are no camera controls, so a caller that waits for the pan's
// length simply goes on.
float World::PanToSlot(std::string_view slotId) {
    Slot* slot = FindSlot(slots, slotId);
    return slot && cameraControl ? cameraControl->PanTo(*slot) : 0;
}

void World::PanToSlotInstant(std::string_view slotId) {
    if (Slot* slot = FindSlot(slots, slotId); slot && cameraControl) cameraControl->PanToInstant(*slot);
}

// Does not stop at the first match: all triggers that share the target get the content and value.
// The list must not change while Process runs, as the loop is walking it.
void World::ProcessCustomTrigger(std::string_view target, std::string_view content, float value) {
    for (const auto& trigger : customTriggers)
        if (trigger && trigger->Target() == target) trigger->Process(content, value);
}

// The name is resolved to a type first and refused unless it is a kind of AgentBase. The match
// uses IsA, so a character of a derived class also answers to its base class's name.
AgentBase* World::GetAgentByType(std::string_view typeRef) const {
    if (typeRef.empty()) return nullptr;
    const engine::TypeInfo* type = engine::TypeInfo::Find(typeRef);
    if (!type || !type->IsA(engine::TypeInfo::Of<AgentBase>())) return nullptr;
    for (AgentBase* agent : engine::Scenes::FindObjectsOfType<AgentBase>())
        if (agent->Type() && agent->Type()->IsA(*type)) return agent;
    return nullptr;
}

} // namespace brindlemoor
