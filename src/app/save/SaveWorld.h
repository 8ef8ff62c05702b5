// The saved state of one world: its camera, the avatar and the progress of its quests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/system/FrameClock.h"
#include "quests/quests/TaskState.h"

namespace brindlemoor {

struct SaveTask {
    std::string id;
    bool viewed = false;
    TaskState state = TaskState::LOCKED;
    engine::Ticks timeActivated = 0;
    engine::Ticks timeStarted = 0;
    /// Kept by the task's own logic.
    std::string data;

    bool operator==(const SaveTask&) const = default;
};

struct SaveQuest {
    std::string id;
    std::vector<SaveTask> tasks;

    bool operator==(const SaveQuest&) const = default;
};

class SaveWorld {
public:
    /// The first task of that id in the first quest of that id; none when either id is empty.
    SaveTask* GetTask(std::string_view questId, std::string_view taskId);
    /// Sets a task's state and seen flag, adding the quest and the task when they are new; a new task counts as
    /// activated at `now`, and one that exists keeps its times. Either id empty changes nothing.
    void SetTask(std::string_view questId, std::string_view taskId, TaskState state, bool viewed, engine::Ticks now);
    /// Forgets every quest.
    void Reset();

    std::string ToString() const;

    bool operator==(const SaveWorld&) const = default;

    std::string id;
    /// Where the camera stands along its path.
    float cameraPosition = 0;
    glm::vec3 characterPosition{0};
    /// Euler angles in degrees.
    glm::vec3 characterRotation{0};
    std::vector<SaveQuest> quests;
    /// The share of the world done, 0 to 1.
    float completed = 0;
};

} // namespace brindlemoor
