// The quest engine of the open world: it reads the world's quests, restores their progress, drives every task
// through its states, turns each change into effects on the model's action queue and writes the progress back.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "quests/quests/QuestData.h"

namespace brindlemoor {

class ActionItem;
class GameSave;
class Model;
class QuestManagerLoader;

/// (task, instant)
using QuestEvent = engine::Event<TaskData*, bool>;

class QuestManager {
public:
    /// The label and the channel every line of the manager begins with.
    static constexpr std::string_view RATE_APP_TASK = "rate_app";
    static constexpr float UNLOCK_QUEUE_WAIT = 0.001f;
    static constexpr float INITIAL_START_WAIT = 1.0f;
    static constexpr float STORY_MIN_WAIT = 0.2f;
    static constexpr int UNLOCK_UP_TO_PASSES = 100;

    /// `model` gives the clock, the queue and the save game; null serves a manager that only reads a file.
    explicit QuestManager(Model* model);
    ~QuestManager();
    QuestManager(const QuestManager&) = delete;
    QuestManager& operator=(const QuestManager&) = delete;

    // Life cycle
    /// Reads the current world's quests and restores their progress; the world scene calls it as it starts.
    void Init();
    /// The same with the quest file's text given, as the quests of `world`.
    void Init(std::string_view text, std::string_view world);
    void Destroy();
    /// The id under which the quest views run their tweens: a teardown stops them where they are.
    static const void* ViewTweens();
    /// Writes the progress of the world whose quests are loaded into that world's record; nothing after a failed
    /// load.
    void Save(GameSave& gameSave);

    // The quest file
    /// Replaces the persons and quests with the current world's file; false when it names none or it cannot be
    /// read.
    bool LoadXML();
    /// The same from the text of a file; `name` starts the log lines, and `world` is the world whose progress the
    /// quests keep (none: the quests are only read).
    bool LoadXML(std::string_view text, std::string_view name, std::string_view world = {});

    // Tasks
    void CompleteTask(TaskData* task, bool instant);
    void UnlockTask(std::string_view questId, std::string_view taskId, bool instant, bool addToActionQueue);
    void TryActivateTasks(bool instant);
    void CompleteTasksWithArea(std::string_view id);
    void CompleteTasksWithProgress(std::string_view id);
    /// Finishes what a closed game left half done; the world calls it as it opens, unless it is only visited.
    void CompleteInterrupted();
    void TaskClick(TaskData* task);
    void TaskViewed(TaskData* task);
    void DispatchTaskStateChangeEvent(TaskData* task);
    /// Completes the story up to a task; a developer's tool.
    void UnlockTaskUpTo(std::string_view questId, std::string_view taskId);
    /// Queues the steps of an effect list and fills `appendActions` with those that wait for the sequence's end.
    void ProcessEffects(TaskData* task, const std::vector<EffectData>& effects, bool instant,
                        std::vector<std::shared_ptr<ActionItem>>& appendActions);
    /// A completion is queued or playing: a second request would pay its rewards twice.
    bool IsCompletionPending(const TaskData* task) const;

    // Payments for tasks, by the book and the map's timers
    /// A press on pay, rush or collect counts: the task waits for the player and has no step pending.
    bool AcceptsPress(const TaskData* task) const;
    /// The price is paid and the task's step is queued: until the task's state changes (a countdown that ends by
    /// itself does not count) the press counts as pending, and a save keeps the price as unspent.
    void HoldPayment(const TaskData* task, ResourceValue price);
    /// The payment fell through (the shop closed unpaid): the task takes presses again.
    void ReleasePayment(const TaskData* task);

    // Queries
    const std::vector<std::shared_ptr<QuestData>>& Quests() const { return quests; }
    /// A world is open and its interface has a cinematic state set.
    bool InProgress() const;
    QuestData* GetQuest(std::string_view id) const;
    TaskData* GetTask(std::string_view questId, std::string_view taskId) const;
    /// The first task, whatever its state, that an area completes.
    TaskData* GetTask(std::string_view areaId) const;
    std::shared_ptr<const PersonData> GetPerson(const std::string* id) const;
    int GetActiveTaskCount(bool unviewedOnly) const;
    std::vector<TaskData*> GetActiveTasks() const;
    /// Each quest's first task in that state.
    std::vector<TaskData*> GetTasks(TaskState state) const;
    /// Every quest's completed tasks that do not complete themselves.
    std::vector<TaskData*> GetAllTasks(TaskState state) const;
    /// For each quest with a slot, its last task that has left LOCKED.
    std::vector<TaskData*> GetAllLastTasks() const;
    /// The book's list: unseen completed tasks and the active ones, one per group.
    std::vector<TaskData*> GetActiveAndCompletedUnviewedTasks() const;

    Model* GetModel() const { return model; }
    /// The shared pointer that keeps a task alive for the steps that name it.
    std::shared_ptr<TaskData> Share(TaskData* task) const;

    QuestEvent OnTaskActivate;
    QuestEvent OnTaskComplete;
    QuestEvent OnTaskViewed;
    QuestEvent OnTaskStateChange;

    std::map<std::string, std::shared_ptr<const PersonData>, std::less<>> people;
    /// The names of the pictures persons may use, those of the character sheet, set up with the manager.
    std::vector<std::string> images;
    /// The data of the last story node the logbook showed; read by CHARACTER_LOOK "#DATA".
    std::string effectData;
    std::vector<std::shared_ptr<ActionItem>> appendActions;

private:
    friend class QuestManagerLoader;

    void LoadTasks();
    void Start(bool loaded);
    bool ValidateLoad();
    /// Unlocks "init" and queues "start" as a new game does, where they are still locked; false when neither is.
    bool UnlockInitialTasks();
    void OnTick();
    void AddAction(std::string_view label, std::shared_ptr<ActionItem> item);
    void AppendDeferred(std::string_view label);
    void RunEffects(TaskData* task, const std::vector<EffectData>& effects, bool instant);
    void QueueEffect(const std::shared_ptr<TaskData>& task, const EffectData& effect, bool instant, float wait,
                     std::vector<std::shared_ptr<ActionItem>>& deferred);
    std::string CurrentWorldId() const;

    Model* model;
    std::vector<std::shared_ptr<QuestData>> quests;
    std::string loadedWorld;
    struct Payment {
        const TaskData* task;
        ResourceValue price;
    };

    /// Tasks whose completion is queued or playing, by address, until their "Complete Task End" has run.
    std::vector<const TaskData*> completing;
    std::vector<Payment> payments;
    bool ticking = false;
};

} // namespace brindlemoor
