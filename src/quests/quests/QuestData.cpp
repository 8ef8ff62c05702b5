#include "quests/quests/QuestData.h"

#include "app/Model.h"
#include "engine/core/Log.h"
#include "engine/core/Parse.h"
#include "foundation/utils/Utilities.h"
#include "quests/quests/QuestManager.h"

namespace brindlemoor {

TaskData* QuestData::GetActiveTask() const {
    if (!tasks) return nullptr;
    for (const auto& task : *tasks)
        if (task->IsStateActive()) return task.get();
    return nullptr;
}

TaskData* QuestData::GetTask(std::string_view taskId) const {
    if (!tasks) return nullptr;
    for (const auto& task : *tasks)
        if (task->id == taskId) return task.get();
    return nullptr;
}

TaskData* QuestData::GetFirstTask(TaskState state) const {
    if (!tasks) return nullptr;
    for (const auto& task : *tasks)
        if (task->GetState() == state) return task.get();
    return nullptr;
}

std::vector<TaskData*> QuestData::GetTasks(TaskState /*state*/) const {
    std::vector<TaskData*> list;
    if (!tasks) return list;
    for (const auto& task : *tasks)
        if (task->GetState() == TaskState::COMPLETED && !task->autoComplete) list.push_back(task.get());
    return list;
}

std::optional<std::vector<TaskData*>> QuestData::GetTasksInGroup(const std::string* groupId) const {
    if (!groupId || !tasks) return std::nullopt;
    std::vector<TaskData*> list;
    for (const auto& task : *tasks)
        if (task->groupId == *groupId) list.push_back(task.get());
    if (list.empty()) return std::nullopt;
    return list;
}

TaskData* QuestData::TryActivateTask() {
    if (!tasks) {
        engine::LogWarning("tasks == null {}", id);
        return nullptr;
    }
    if (GetActiveTask()) return nullptr;
    for (const auto& task : *tasks) {
        switch (task->GetState()) {
            case TaskState::COMPLETED: continue;
            case TaskState::LOCKED:
                if (!slotId.empty()) return nullptr;
                continue;
            case TaskState::UNLOCKED:
                if (!ConditionsHold(*task)) return nullptr;
                task->SetState(TaskState::ACTIVE);
                return task.get();
            default: continue;
        }
    }
    return nullptr;
}

bool QuestData::ConditionsHold(const TaskData& task) const {
    for (const ConditionData& condition : task.conditions) {
        if (condition.type == ConditionData::Type::COMPLETED) {
            const TaskData* other = manager ? manager->GetTask(condition.questId, condition.taskId) : nullptr;
            if (other && other->GetState() != TaskState::COMPLETED) {
                engine::LogInfo("#Quests#Task {}:{} not completed, so not activating task {}:{}", condition.questId,
                                condition.taskId, id, task.id);
                return false;
            }
        } else if (condition.type == ConditionData::Type::LEVEL_COMPLETED) {
            const auto level = engine::parse::Number<int>(condition.content);
            if (!level) continue;
            const Model* model = manager ? manager->GetModel() : nullptr;
            if (!model || model->CurrentLevelId() <= *level) return false;
        }
    }
    return true;
}

} // namespace brindlemoor
