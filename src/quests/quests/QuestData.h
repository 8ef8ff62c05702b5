// One quest: an ordered line of tasks placed at one slot of the world.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "quests/quests/TaskData.h"

namespace brindlemoor {

class QuestManager;

class QuestData {
public:
    QuestData() = default;
    QuestData(const QuestData&) = delete;
    QuestData& operator=(const QuestData&) = delete;

    /// The first task in an active state, or null.
    TaskData* GetActiveTask() const;
    TaskData* GetTask(std::string_view taskId) const;
    TaskData* GetFirstTask(TaskState state) const;
    /// The completed tasks that do not complete themselves; the state asked for is not looked at.
    std::vector<TaskData*> GetTasks(TaskState state) const;
    /// Null for no group or one without members.
    std::optional<std::vector<TaskData*>> GetTasksInGroup(const std::string* groupId) const;
    /// Makes the quest's next task ACTIVE when its turn has come and its conditions hold, and answers it.
    TaskData* TryActivateTask();
    /// A quest holds nothing to let go: its tasks go with it.
    void Destroy() {}

    std::string id;
    std::string name;
    /// Where the quest's models stand; empty for a quest not shown on the map.
    std::string slotId;
    std::string slotCharacterId;
    /// Missing when the file gives the quest no task.
    std::optional<std::vector<std::shared_ptr<TaskData>>> tasks;
    /// The manager that owns the quest; null for a quest read on its own.
    QuestManager* manager = nullptr;

private:
    bool ConditionsHold(const TaskData& task) const;
};

} // namespace brindlemoor
