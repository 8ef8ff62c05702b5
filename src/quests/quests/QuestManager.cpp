#include "quests/quests/QuestManager.h"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/ActionItem.h"
#include "app/Model.h"
#include "app/save/GameSave.h"
#include "engine/animation/Tween.h"
#include "engine/core/Log.h"
#include "engine/system/Resources.h"
#include "online/analytics/AnalyticsEvents.h"
#include "quests/quests/QuestWorld.h"
#include "world/map/WorldDefinition.h"

namespace brindlemoor {
namespace {

constexpr std::string_view INIT_QUEST = "init";
constexpr std::string_view INIT_TASK = "init";
constexpr std::string_view START_TASK = "start";
constexpr std::string_view TASKS_LOADED_TRIGGER = "OnTasksLoaded";

/// The atlas of the pictures that dialogue persons may show in place of a character on the stage.
constexpr std::string_view PERSON_PICTURES = "characters";

std::string_view InstantText(bool instant) {
    return instant ? "(instant)" : "";
}

/// The names of the person pictures, as content refers to them ("<atlas>/<name>"); read from the atlas's list
/// alone, so that its pages are loaded only when a picture is shown.
std::vector<std::string> PersonPictures() {
    const std::string path = fmt::format("atlases/{}.json", PERSON_PICTURES);
    const std::optional<std::string> text = engine::resources::ReadText(path, true);
    if (!text) return {};
    const auto document = nlohmann::json::parse(*text, nullptr, false);
    const auto sprites = document.is_object() ? document.find("sprites") : document.end();
    if (sprites == document.end() || !sprites->is_object()) {
        engine::LogWarning("$Tasks# {} lists no pictures", path);
        return {};
    }
    std::vector<std::string> names;
    for (const auto& [name, entry] : sprites->items()) names.push_back(fmt::format("{}/{}", PERSON_PICTURES, name));
    return names;
}

} // namespace

QuestManager::QuestManager(Model* model) : model(model) {
    if (model) images = PersonPictures();
}

const void* QuestManager::ViewTweens() {
    static const char key = 0;
    return &key;
}

QuestManager::~QuestManager() {
    if (ticking && model) model->OnTick.Remove(this, &QuestManager::OnTick);
}

void QuestManager::Init() {
    engine::LogInfo("$Tasks# QuestManager.Init");
    Start(LoadXML());
}

void QuestManager::Init(std::string_view text, std::string_view world) {
    Start(LoadXML(text, world, world));
}

void QuestManager::Start(bool loaded) {
    completing.clear();
    payments.clear();
    QuestWorld::SetBookUsable(true);
    if (loaded)
        LoadTasks();
    else
        QuestWorld::SetBookUsable(false);
    if (model && !ticking) {
        model->OnTick.Add(this, &QuestManager::OnTick);
        ticking = true;
    }
}

void QuestManager::Destroy() {
    engine::Tween::KillId(ViewTweens());
    if (ticking && model) model->OnTick.Remove(this, &QuestManager::OnTick);
    ticking = false;
    effectData.clear();
    OnTaskActivate.RemoveAll();
    OnTaskComplete.RemoveAll();
    OnTaskViewed.RemoveAll();
    people.clear();
    quests.clear();
    loadedWorld.clear();
    completing.clear();
    payments.clear();
}

std::string QuestManager::CurrentWorldId() const {
    const auto world = model ? model->CurrentWorld() : nullptr;
    return world ? world->id : std::string();
}

void QuestManager::AddAction(std::string_view label, std::shared_ptr<ActionItem> item) {
    if (model) model->AddAction(label, std::move(item));
}

std::shared_ptr<TaskData> QuestManager::Share(TaskData* task) const {
    return task ? task->weak_from_this().lock() : nullptr;
}

// Restoring

void QuestManager::LoadTasks() {
    SaveWorld* record = model && model->GameSave() ? model->GameSave()->GetWorld(loadedWorld) : nullptr;
    if (!record || record->quests.empty()) {
        engine::LogInfo("$Tasks# QuestManager.ResetTasks");
        QuestWorld::ProcessCustomTrigger(TASKS_LOADED_TRIGGER, "", 0);
        UnlockInitialTasks();
        return;
    }
    engine::LogInfo("$Tasks# QuestManager.LoadTasks");
    for (const SaveQuest& saved : record->quests) {
        QuestData* quest = GetQuest(saved.id);
        if (!quest) continue;
        for (const SaveTask& savedTask : saved.tasks)
            if (TaskData* task = quest->GetTask(savedTask.id)) task->Load(&savedTask);
    }
    QuestWorld::ProcessCustomTrigger(TASKS_LOADED_TRIGGER, "", 0);
    // A game closed in the world's first second has not unlocked them yet: the story begins as in a new game, and
    // a story not yet begun, with nothing active, is no load to repair.
    if (!UnlockInitialTasks()) ValidateLoad();
}

bool QuestManager::UnlockInitialTasks() {
    const TaskData* init = GetTask(INIT_QUEST, INIT_TASK);
    const TaskData* start = GetTask(INIT_QUEST, START_TASK);
    const bool unlockInit = init && init->GetState() == TaskState::LOCKED;
    const bool unlockStart = start && start->GetState() == TaskState::LOCKED;
    if (unlockInit) UnlockTask(INIT_QUEST, INIT_TASK, true, true);
    if (unlockStart) {
        AddAction("Initial start", std::make_shared<ActionItem>(INITIAL_START_WAIT, [this](ActionItem&) {
                      UnlockTask(INIT_QUEST, START_TASK, false, true);
                  }));
    }
    return unlockInit || unlockStart;
}

bool QuestManager::ValidateLoad() {
    for (const auto& quest : quests)
        if (quest->GetActiveTask()) return true;
    engine::LogWarning("$Tasks# QuestManager.ValidateLoad: No active tasks");
    std::vector<TaskData*> locked;
    for (const auto& quest : quests) {
        if (!quest->tasks) continue;
        for (const auto& task : *quest->tasks)
            if (task->GetState() == TaskState::COMPLETED) task->GetTasksToUnlock(locked, TaskState::LOCKED);
    }
    for (TaskData* task : locked) {
        engine::LogWarning("$Tasks# QuestManager.ValidateLoad: Need to unlock task: {}", task->ToString());
        UnlockTask(task->QuestId(), task->id, false, false);
    }
    return false;
}

void QuestManager::CompleteInterrupted() {
    for (const auto& quest : quests) {
        if (!quest->tasks) continue;
        for (const auto& task : *quest->tasks) {
            if (task->GetState() == TaskState::COMPLETION_START) {
                CompleteTask(task.get(), false);
                continue;
            }
            if (task->GetState() != TaskState::ACTIVE) continue;
            if (task->autoComplete)
                task->SetState(TaskState::UNLOCKED);
            else if (!task->areaId.empty())
                QuestWorld::ActivateArea(task->areaId);
            break;
        }
    }
    TryActivateTasks(false);
}

// Moving tasks along

void QuestManager::UnlockTask(std::string_view questId, std::string_view taskId, bool instant, bool addToActionQueue) {
    if (taskId == RATE_APP_TASK) {
        engine::LogInfo("$Tasks# QuestManager Rate App Task");
        std::string answer;
        if (model && model->GameSave() && model->GameSave()->TryGetMisc(GameSave::KEY_RATE_APP, answer) &&
            answer != "later")
            return;
    }
    TaskData* task = GetTask(questId, taskId);
    if (!task || task->GetState() != TaskState::LOCKED) return;
    QuestWorld::HideDialogs();
    auto step = [this, shared = Share(task), instant](ActionItem&) {
        if (shared->GetState() != TaskState::LOCKED) return;
        engine::LogInfo("$Tasks# Task Unlocked {}", shared->ToString());
        shared->SetState(TaskState::UNLOCKED);
        shared->viewed = false;
        TryActivateTasks(instant);
    };
    if (addToActionQueue) {
        AddAction("UnlockTask", std::make_shared<ActionItem>(UNLOCK_QUEUE_WAIT, step, 0, ActionItem::Condition{},
                                                             std::string(), instant));
    } else {
        ActionItem now(0, {});
        step(now);
    }
}

void QuestManager::TryActivateTasks(bool instant) {
    for (std::size_t i = 0; i < quests.size(); ++i) {
        const std::shared_ptr<QuestData> quest = quests[i];
        TaskData* task = quest->TryActivateTask();
        if (!task) continue;
        engine::LogInfo("$Tasks# ActivateTask: {}", task->ToString());
        TaskStart(task->id, task->cost, CurrentWorldId(), quest->id).Send();
        OnTaskActivate.Raise(task, instant);
        RunEffects(task, task->effectsActivate, instant);
        AppendDeferred("Delayed Effects");
        if (task->autoComplete) {
            // A timed task only starts its countdown here: the cinematic state would block touches for good.
            if (instant || !task->IsTimed()) {
                AddAction(
                    "AutoCompleteCinematicSet",
                    std::make_shared<ActionItem>(
                        0, [](ActionItem&) { QuestWorld::CinematicSet(QuestWorld::Cinematic::AUTOCOMPLETE_TASK); }, 0,
                        ActionItem::Condition{}, std::string(), instant));
            }
            task->viewed = false;
            CompleteTask(task, instant);
        } else if (!task->areaId.empty() && QuestWorld::IsOpen()) {
            QuestWorld::ActivateArea(task->areaId);
        }
    }
}

bool QuestManager::IsCompletionPending(const TaskData* task) const {
    return std::ranges::find(completing, task) != completing.end();
}

void QuestManager::CompleteTask(TaskData* task, bool instant) {
    if (!task || !task->IsStateActive()) return;
    if (IsCompletionPending(task)) {
        engine::LogInfo("$Tasks# Complete Task {}: its completion is under way already", task->id);
        return;
    }
    const TaskState state = task->GetState();
    if (task->IsTimed() && !instant && state != TaskState::END_PROGRESS && state != TaskState::COMPLETION_START) {
        if (state == TaskState::IN_PROGRESS) {
            if (model && model->Now() > task->TimeEnds()) {
                engine::LogInfo("$Tasks# Complete Timed Task {} - END PROGRESS {}", task->id, InstantText(instant));
                task->SetState(TaskState::END_PROGRESS);
                QuestWorld::TutorialTrigger(TutorialNode::Trigger::TIMED_TASK_END);
            }
        } else if (state == TaskState::ACTIVE) {
            engine::LogInfo("$Tasks# Complete Timed Task {} - IN PROGRESS {}", task->id, InstantText(instant));
            task->SetState(TaskState::IN_PROGRESS);
            RunEffects(task, task->effectsStart, instant);
        }
        return;
    }

    engine::LogInfo("$Tasks# Complete Task {} {}", task->id, InstantText(instant));
    completing.push_back(task);
    const std::shared_ptr<TaskData> shared = Share(task);
    AddAction("Complete Task Start", std::make_shared<ActionItem>(
                                         0, [shared](ActionItem&) { shared->SetState(TaskState::COMPLETION_START); }, 0,
                                         ActionItem::Condition{}, std::string(), instant));
    RunEffects(task, task->effects, instant);
    AddAction("Complete Task End", std::make_shared<ActionItem>(
                                       0,
                                       [this, shared, instant](ActionItem&) {
                                           std::erase(completing, shared.get());
                                           shared->SetState(TaskState::COMPLETED);
                                           shared->viewed = false;
                                           engine::LogInfo("$Tasks# Task Completed {} {}", shared->ToString(),
                                                           InstantText(instant));
                                           OnTaskComplete.Raise(shared.get(), instant);
                                           QuestWorld::CinematicClear(QuestWorld::Cinematic::AUTOCOMPLETE_TASK);
                                           TryActivateTasks(instant);
                                       },
                                       0, ActionItem::Condition{}, std::string(), instant));
    AppendDeferred("Delayed Effects");
    TaskUnlock(task->id, task->cost, CurrentWorldId(), task->QuestId()).Send();
}

void QuestManager::RunEffects(TaskData* task, const std::vector<EffectData>& effects, bool instant) {
    try {
        ProcessEffects(task, effects, instant, appendActions);
    } catch (const std::exception& error) {
        engine::LogError("$Tasks# The effects of {} stopped: {}", task ? task->ToString() : "?", error.what());
    }
}

void QuestManager::AppendDeferred(std::string_view label) {
    auto deferred = std::exchange(appendActions, {});
    for (auto& item : deferred) AddAction(label, std::move(item));
}

void QuestManager::CompleteTasksWithArea(std::string_view id) {
    if (id.empty()) return;
    for (const auto& quest : std::vector(quests))
        if (TaskData* task = quest->GetActiveTask(); task && task->areaId == id) CompleteTask(task, false);
}

void QuestManager::CompleteTasksWithProgress(std::string_view id) {
    if (id.empty()) return;
    for (const auto& quest : std::vector(quests))
        if (TaskData* task = quest->GetActiveTask(); task && task->progressId == id) CompleteTask(task, false);
}

void QuestManager::TaskClick(TaskData* task) {
    if (!task || task->effectsClick.empty()) return;
    ProcessEffects(task, task->effectsClick, false, appendActions);
    AppendDeferred("Delayed Effects");
}

void QuestManager::TaskViewed(TaskData* task) {
    if (task) OnTaskViewed.Raise(task, false);
}

void QuestManager::DispatchTaskStateChangeEvent(TaskData* task) {
    if (!task) return;
    // The task has moved on: a price held for it is spent for good. A countdown that ends by itself before a paid
    // rush runs has not done what the rush paid for: its price stays held until the rush's step completes the task.
    if (task->GetState() != TaskState::END_PROGRESS)
        std::erase_if(payments, [task](const Payment& payment) { return payment.task == task; });
    OnTaskStateChange.Raise(task, false);
}

void QuestManager::UnlockTaskUpTo(std::string_view questId, std::string_view taskId) {
    const TaskData* target = GetTask(questId, taskId);
    if (!target || target->GetState() != TaskState::LOCKED) return;
    for (int pass = 0; pass < UNLOCK_UP_TO_PASSES && target->GetState() == TaskState::LOCKED; ++pass)
        for (TaskData* task : GetActiveTasks()) CompleteTask(task, true);
}

void QuestManager::OnTick() {
    for (const auto& quest : std::vector(quests)) {
        if (!quest->tasks) continue;
        for (const auto& task : *quest->tasks) {
            const TaskState state = task->GetState();
            if (state == TaskState::IN_PROGRESS) {
                CompleteTask(task.get(), false);
                continue;
            }
            if (state == TaskState::ACTIVE || state == TaskState::END_PROGRESS) break;
        }
    }
}

// Payments

bool QuestManager::AcceptsPress(const TaskData* task) const {
    if (!task) return false;
    const TaskState state = task->GetState();
    if (state != TaskState::ACTIVE && state != TaskState::IN_PROGRESS && state != TaskState::END_PROGRESS) return false;
    return !IsCompletionPending(task) &&
           std::ranges::none_of(payments, [task](const Payment& payment) { return payment.task == task; });
}

void QuestManager::HoldPayment(const TaskData* task, ResourceValue price) {
    if (task) payments.push_back({task, price});
}

void QuestManager::ReleasePayment(const TaskData* task) {
    std::erase_if(payments, [task](const Payment& payment) { return payment.task == task; });
}

// Saving

void QuestManager::Save(GameSave& gameSave) {
    if (loadedWorld.empty()) return;
    SaveWorld* record = gameSave.GetWorld(loadedWorld);
    if (!record) {
        gameSave.worlds.push_back({});
        record = &gameSave.worlds.back();
        record->id = loadedWorld;
    }
    record->quests.clear();
    int done = 0;
    int counted = 0;
    for (const auto& quest : quests) {
        SaveQuest& saved = record->quests.emplace_back();
        saved.id = quest->id;
        if (!quest->tasks) continue;
        for (const auto& task : *quest->tasks) {
            if (!task->autoComplete) {
                ++counted;
                if (task->GetState() == TaskState::COMPLETED) ++done;
            }
            if (task->GetState() == TaskState::LOCKED) continue;
            saved.tasks.push_back({.id = task->id,
                                   .viewed = task->viewed,
                                   .state = task->GetState(),
                                   .timeActivated = task->timeActivated,
                                   .timeStarted = task->timeStarted,
                                   .data = task->data.value_or(std::string())});
        }
    }
    record->completed = counted == 0 ? 1.0f : static_cast<float>(done) / static_cast<float>(counted);

    // A price paid for a task that has not moved on yet is saved as unspent: a game closed now keeps both.
    for (const Payment& payment : payments) {
        auto resource = std::ranges::find_if(
            gameSave.resources, [&](const SaveResource& saved) { return saved.type == payment.price.type; });
        if (resource != gameSave.resources.end()) resource->amount += payment.price.amount;
    }
}

// Queries

bool QuestManager::InProgress() const {
    return QuestWorld::IsOpen() && QuestWorld::HasCinematics();
}

QuestData* QuestManager::GetQuest(std::string_view id) const {
    for (const auto& quest : quests)
        if (quest->id == id) return quest.get();
    return nullptr;
}

TaskData* QuestManager::GetTask(std::string_view questId, std::string_view taskId) const {
    const QuestData* quest = GetQuest(questId);
    return quest ? quest->GetTask(taskId) : nullptr;
}

TaskData* QuestManager::GetTask(std::string_view areaId) const {
    for (const auto& quest : quests) {
        if (!quest->tasks) continue;
        for (const auto& task : *quest->tasks)
            if (task->areaId == areaId) return task.get();
    }
    return nullptr;
}

std::shared_ptr<const PersonData> QuestManager::GetPerson(const std::string* id) const {
    if (!id) return nullptr;
    const auto found = people.find(*id);
    return found == people.end() ? nullptr : found->second;
}

int QuestManager::GetActiveTaskCount(bool unviewedOnly) const {
    int count = 0;
    for (const auto& quest : quests)
        if (const TaskData* task = quest->GetActiveTask(); task && (!unviewedOnly || !task->viewed)) ++count;
    return count;
}

std::vector<TaskData*> QuestManager::GetActiveTasks() const {
    std::vector<TaskData*> list;
    for (const auto& quest : quests)
        if (TaskData* task = quest->GetActiveTask()) list.push_back(task);
    return list;
}

std::vector<TaskData*> QuestManager::GetTasks(TaskState state) const {
    std::vector<TaskData*> list;
    for (const auto& quest : quests)
        if (TaskData* task = quest->GetFirstTask(state)) list.push_back(task);
    return list;
}

std::vector<TaskData*> QuestManager::GetAllTasks(TaskState state) const {
    std::vector<TaskData*> list;
    for (const auto& quest : quests) std::ranges::copy(quest->GetTasks(state), std::back_inserter(list));
    return list;
}

std::vector<TaskData*> QuestManager::GetAllLastTasks() const {
    std::vector<TaskData*> list;
    for (const auto& quest : quests) {
        if (quest->slotId.empty() || !quest->tasks) continue;
        const auto& tasks = *quest->tasks;
        const auto last = std::ranges::find_if(tasks.rbegin(), tasks.rend(),
                                               [](const auto& task) { return task->GetState() != TaskState::LOCKED; });
        if (last != tasks.rend()) list.push_back(last->get());
    }
    return list;
}

std::vector<TaskData*> QuestManager::GetActiveAndCompletedUnviewedTasks() const {
    std::vector<TaskData*> list;
    const auto sameGroup = [](const TaskData* task) {
        return [task](const TaskData* listed) { return listed->groupId == task->groupId; };
    };
    for (const auto& quest : quests) {
        if (!quest->tasks) continue;
        for (const auto& shared : *quest->tasks) {
            TaskData* task = shared.get();
            if (!task->inBook || task->autoComplete || task->GetState() != TaskState::COMPLETED || task->viewed)
                continue;
            if (!task->groupId.empty()) {
                if (auto listed = std::ranges::find_if(list, sameGroup(task)); listed != list.end()) {
                    (*listed)->viewed = true;
                    list.erase(listed);
                }
            }
            list.push_back(task);
        }
        for (const auto& shared : *quest->tasks) {
            TaskData* task = shared.get();
            const TaskState state = task->GetState();
            if (!task->inBook || task->autoComplete ||
                (state != TaskState::ACTIVE && state != TaskState::IN_PROGRESS && state != TaskState::END_PROGRESS))
                continue;
            if (!task->groupId.empty()) std::erase_if(list, sameGroup(task));
            list.push_back(task);
        }
    }
    return list;
}

} // namespace brindlemoor
