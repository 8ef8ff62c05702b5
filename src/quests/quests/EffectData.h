// What a task does when its moment comes, and what must hold before it may start.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "quests/quests/StoryNode.h"

namespace brindlemoor {

/// One effect of a task. Which moment fires it is the list it stands in, not a field.
class EffectData {
public:
    enum class Type : std::int32_t {
        NONE = 0,
        UNLOCK = 1,
        PAN_TO_SLOT = 2,
        PAN_TO_SLOT_INSTANT = 3,
        DELAY = 4,
        CHARACTER_LOOK = 5,
        CHARACTER_WARP = 6,
        CHARACTER_MOVE = 7,
        CHARACTER_ACTION = 8,
        CHARACTER_ACTIVITY = 9,
        CUTSCENE = 10,
        STORY = 11,
        MODEL_TRIGGER = 12,
        MODEL_WAIT_EVENT = 13,
        ACHIEVEMENT = 14,
        MODELS_CHANGE = 15,
        LOAD_WORLD = 16,
        PLAY_GAME = 17,
        OPEN_TASKS = 18,
        CUSTOM = 19,
    };

    Type type = Type::NONE;
    std::string questId;
    std::string taskId;
    /// Seconds before the effect's action.
    float delay = 0;
    std::optional<std::vector<Node>> storyNodes;
    /// Carried from the file; nothing reads it.
    std::string data;
    bool skippable = true;
    float value = 0;
    std::string content;
    std::string target;
    /// A CUSTOM effect that runs after everything else its trigger queued.
    bool appendToEnd = false;
    /// Carried from the file; nothing reads it.
    bool wait = false;
};

/// One test before a task may become ACTIVE.
class ConditionData {
public:
    enum class Type : std::int32_t { NONE = 0, COMPLETED = 1, LEVEL_COMPLETED = 2 };

    Type type = Type::NONE;
    std::string taskId;
    std::string questId;
    /// LEVEL_COMPLETED: the level, as decimal text.
    std::string content;
};

std::string_view TypeName(EffectData::Type type);

} // namespace brindlemoor
