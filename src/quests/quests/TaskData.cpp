/*
 * Moves a task through its states, restores it from a save and collects the tasks its effects
 * unlock. Live changes go through SetState, which stamps the time and then raises the task's own
 * event before the manager's; Load writes the fields directly and tells only the manager. Clock
 * and manager are both reached through the quest pointer, so a task without them still changes
 * state, but gets no stamp and no notice to the world.
 */
#include "quests/quests/TaskData.h"

#include <fmt/format.h>

#include "app/Model.h"
#include "app/save/SaveWorld.h"
#include "engine/core/Log.h"
#include "quests/quests/QuestData.h"
#include "quests/quests/QuestManager.h"

namespace brindlemoor {
namespace {

brindlemoor::Model* ModelOf(const TaskData& task) {
    return task.quest && task.quest->manager ? task.quest->manager->GetModel() : nullptr;
}

// Adds to the list without clearing it or removing duplicates: two UNLOCK effects naming one task
// append it twice.
void AppendUnlocks(const TaskData& task, const std::vector<EffectData>& effects, std::vector<TaskData*>& list,
                   TaskState stateFilter) {
    const QuestManager* manager = task.quest ? task.quest->manager : nullptr;
    if (!manager) return;
    for (const EffectData& effect : effects) {
        if (effect.type != EffectData::Type::UNLOCK) continue;
        TaskData* target = manager->GetTask(effect.questId, effect.taskId);
        if (target && (stateFilter == TaskState::ANY || target->GetState() == stateFilter)) list.push_back(target);
    }
}

} // namespace

std::string_view TypeName(TaskState state) {
    switch (state) {
        case TaskState::ANY: return "ANY";
        case TaskState::LOCKED: return "LOCKED";
        case TaskState::UNLOCKED: return "UNLOCKED";
        case TaskState::ACTIVE: return "ACTIVE";
        case TaskState::IN_PROGRESS: return "IN_PROGRESS";
        case TaskState::END_PROGRESS: return "END_PROGRESS";
        case TaskState::COMPLETED: return "COMPLETED";
        case TaskState::COMPLETION_START: return "COMPLETION_START";
    }
    // Reached only by a number outside the enum, which keeps logging from failing on it.
    return "?";
}

void TaskData::SetState(State value) {
    // Setting the same state again must not stamp: a repeated IN_PROGRESS would restart the
    // countdown.
    if (value == _state) return;
    _state = value;
    if (const brindlemoor::Model* model = ModelOf(*this)) {
        if (value == State::ACTIVE) timeActivated = model->Now();
        if (value == State::IN_PROGRESS) timeStarted = model->Now();
    }
    // State and stamp are already in place here, so a listener that reads TimeEnds gets the new
    // deadline.
    OnStateChange.Raise();
    if (quest && quest->manager) quest->manager->DispatchTaskStateChangeEvent(this);
}

bool TaskData::IsStateActive() const {
    return _state == State::ACTIVE || _state == State::IN_PROGRESS || _state == State::END_PROGRESS ||
           _state == State::COMPLETION_START;
}

void TaskData::Load(const SaveTask* saved) {
    if (!saved) return;
    // Going through SetState would replace the saved start with the present time; written
    // directly, a 60-second countdown saved 45 seconds in keeps its original end.
    _state = saved->state;
    timeActivated = saved->timeActivated;
    timeStarted = saved->timeStarted;
    viewed = saved->viewed;
    // Empty text and no data are the same in the save, so an empty string comes back as no value.
    data = saved->data.empty() ? std::nullopt : std::optional<std::string>(saved->data);
    engine::LogInfo("$Tasks# Load Task ({}) {} - {} - {}", QuestId(), id, TypeName(_state), viewed);
    if (quest && quest->manager) quest->manager->DispatchTaskStateChangeEvent(this);
}

void TaskData::GetTasksToUnlock(std::vector<TaskData*>& list, State stateFilter) const {
    AppendUnlocks(*this, effectsActivate, list, stateFilter);
    AppendUnlocks(*this, effects, list, stateFilter);
}

ResourceValue TaskData::GetCompletionCost() const {
    return {.type = ResourceType::COIN, .amount = costTime, .data = 0};
}

// The static empty string gives the returned reference something lasting to point to when the task
// has no quest.
const std::string& TaskData::QuestId() const {
    static const std::string none;
    return quest ? quest->id : none;
}

std::string TaskData::ToString() const {
    return fmt::format("[TaskData: questId={} id={} state={}]", QuestId(), id, TypeName(_state));
}

} // namespace brindlemoor
