// One task of a quest: its content from the quest file and its live progress.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/resources/ResourceValue.h"
#include "engine/core/Event.h"
#include "engine/core/Time.h"
#include "presentation/localization/L10n.h"
#include "quests/quests/BookIcon.h"
#include "quests/quests/EffectData.h"
#include "quests/quests/TaskState.h"

namespace brindlemoor {

class QuestData;
struct SaveTask;

/// Made shared by its quest, so that a step that names the task keeps it alive.
class TaskData : public std::enable_shared_from_this<TaskData> {
public:
    using State = TaskState;
    using BookIcon = brindlemoor::BookIcon;

    /// Every rush costs this many coins.
    static constexpr int COST_TIME = 300;

    /// The task's entry in the book.
    struct BookData {
        L10n buttonl10n;
        L10n descriptionl10n;
        L10n titlel10n;
        std::optional<BookIcon> icon;
    };

    /// A model shown at the quest's slot while this task is current.
    struct Model {
        struct Action {
            enum class Type : std::int32_t {
                NONE = 0,
                ANIMATOR_BOOL = 1,
                ANIMATOR_FLOAT = 2,
                ANIMATOR_TRIGGER = 3,
                ANIMATOR_STATE = 4,
                POSITION = 5,
                ROTATION = 6,
                SCALE = 7,
            };
            Type type = Type::NONE;
            /// The parameter or state name of the model's animation.
            std::string id;
            std::string value;
        };

        std::string template_;
        std::string id;
        bool animate = true;
        std::optional<std::vector<Action>> actions;
    };

    TaskData() = default;
    TaskData(const TaskData&) = delete;
    TaskData& operator=(const TaskData&) = delete;

    State GetState() const { return _state; }
    /// A change stamps the time of ACTIVE and IN_PROGRESS, then tells the task's own and the world's listeners.
    void SetState(State value);

    /// ACTIVE, IN_PROGRESS, END_PROGRESS and COMPLETION_START.
    bool IsStateActive() const;
    /// Restores the saved record as it stands, without stamps or the task's own event; the world's listeners hear
    /// of the task once.
    void Load(const SaveTask* saved);
    /// Appends the tasks this task's UNLOCK effects name (activation first, then completion) that exist and are
    /// in `stateFilter`, or in any state for ANY.
    void GetTasksToUnlock(std::vector<TaskData*>& list, State stateFilter) const;
    /// The coins that finish a running countdown at once.
    ResourceValue GetCompletionCost() const;
    bool IsTimed() const { return duration >= 1; }
    /// The moment a running countdown is over.
    engine::Ticks TimeEnds() const {
        return timeStarted + static_cast<engine::Ticks>(duration) * engine::TICKS_PER_SECOND;
    }
    const std::string& QuestId() const;
    std::string ToString() const;

    engine::Event<> OnStateChange;

    std::string id;
    QuestData* quest = nullptr;
    std::vector<EffectData> effects;
    std::vector<EffectData> effectsActivate;
    std::vector<EffectData> effectsStart;
    std::vector<EffectData> effectsClick;
    std::vector<ConditionData> conditions;
    BookData bookData;
    int cost = 0;
    int costTime = COST_TIME;
    std::string groupId;
    std::string areaId;
    std::string progressId;
    bool inBook = true;
    bool autoComplete = false;
    /// Seconds; 1 or more makes the task timed.
    int duration = 0;
    std::vector<Model> models;
    bool viewed = false;
    engine::Ticks timeActivated = 0;
    engine::Ticks timeStarted = 0;
    /// Kept for the world's agents; saved and restored.
    std::optional<std::string> data;

private:
    State _state = State::LOCKED;
};

std::string_view TypeName(TaskState state);

} // namespace brindlemoor
