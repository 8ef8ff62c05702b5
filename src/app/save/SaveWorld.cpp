/*
 * Finds and changes the progress of one world by linear search through its quests and their tasks,
 * adding what is missing only in SetTask.
 */
#include "app/save/SaveWorld.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace brindlemoor {

// The pointer leads into the task vector, so it must not be kept across a SetTask that adds an
// entry, or a Reset.
SaveTask* SaveWorld::GetTask(std::string_view questId, std::string_view taskId) {
    if (questId.empty() || taskId.empty()) return nullptr;
    const auto quest = std::ranges::find(quests, questId, &SaveQuest::id);
    if (quest == quests.end()) return nullptr;
    const auto task = std::ranges::find(quest->tasks, taskId, &SaveTask::id);
    return task == quest->tasks.end() ? nullptr : &*task;
}

void SaveWorld::SetTask(std::string_view questId, std::string_view taskId, TaskState state, bool viewed,
                        engine::Ticks now) {
    if (questId.empty() || taskId.empty()) {
        engine::LogWarning("Not setting task");
        return;
    }
    auto quest = std::ranges::find(quests, questId, &SaveQuest::id);
    if (quest == quests.end()) quest = quests.insert(quests.end(), SaveQuest{.id = std::string(questId)});
    auto task = std::ranges::find(quest->tasks, taskId, &SaveTask::id);
    if (task == quest->tasks.end()) {
        // Only a new task gets `now`; timeStarted stays 0.
        task = quest->tasks.insert(quest->tasks.end(), SaveTask{.id = std::string(taskId), .timeActivated = now});
    }
    task->viewed = viewed;
    task->state = state;
}

// The id, the camera and the avatar's place are kept.
void SaveWorld::Reset() {
    quests.clear();
    completed = 0;
}

std::string SaveWorld::ToString() const {
    return fmt::format("[SaveWorld id:{}]", id);
}

} // namespace brindlemoor
