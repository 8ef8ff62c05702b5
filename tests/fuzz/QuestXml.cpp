// Reads arbitrary text as a world's quest file. A text that is no quest file must fail the load and leave no quest
// or person behind; any other must survive what the game does with its records: the look-ups by id and area, the
// unlocks a task names, activating every quest in turn, the book's list, the story's links, and restoring each
// task from a saved record. A crash, a hang, a leak or any other escape is a finding.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/save/SaveWorld.h"
#include "engine/core/Log.h"
#include "quests/quests/QuestManager.h"

namespace {

using namespace brindlemoor;

void Check(bool holds) {
    if (!holds) __builtin_trap();
}

// A dialogue's links, followed from its first node as the logbook does, always end or come round.
void WalkStory(const std::vector<Node>& nodes) {
    std::size_t steps = 0;
    const Node* node = &nodes.front();
    while (node && steps++ <= nodes.size()) {
        const int link = node->choices && !node->choices->empty() ? node->choices->front().linkNode
                         : node->choiceDelay                      ? node->choiceDelay->linkNode
                                                                  : -1;
        node = nullptr;
        for (const Node& candidate : nodes)
            if (link >= 0 && candidate.id == link) {
                node = &candidate;
                break;
            }
    }
}

void Exercise(QuestManager& manager) {
    for (const auto& quest : manager.Quests()) {
        Check(manager.GetQuest(quest->id) != nullptr);
        if (!quest->tasks) {
            Check(quest->TryActivateTask() == nullptr);
            continue;
        }
        for (const auto& task : *quest->tasks) {
            Check(task->quest == quest.get());
            Check(task->GetState() == TaskState::LOCKED);
            Check(!task->ToString().empty());
            Check(task->GetCompletionCost().amount == TaskData::COST_TIME);
            Check(!(task->autoComplete && task->inBook));
            std::vector<TaskData*> unlocks;
            task->GetTasksToUnlock(unlocks, TaskState::ANY);
            for (const TaskData* target : unlocks) Check(target != nullptr);
            manager.GetTask(task->areaId);
            quest->GetTasksInGroup(&task->groupId);
            for (const auto* list : {&task->effects, &task->effectsActivate, &task->effectsStart, &task->effectsClick})
                for (const EffectData& effect : *list)
                    if (effect.storyNodes && !effect.storyNodes->empty()) WalkStory(*effect.storyNodes);
        }
    }
    // Every task unlocked, the quests activate in turn as far as their conditions let them.
    for (const auto& quest : manager.Quests())
        if (quest->tasks)
            for (const auto& task : *quest->tasks) task->SetState(TaskState::UNLOCKED);
    for (int pass = 0; pass < 4; ++pass)
        for (const auto& quest : manager.Quests())
            if (TaskData* task = quest->TryActivateTask()) {
                Check(task->GetState() == TaskState::ACTIVE);
                Check(quest->GetActiveTask() == task);
                task->SetState(TaskState::COMPLETED);
            }
    manager.GetActiveAndCompletedUnviewedTasks();
    manager.GetAllLastTasks();
    manager.GetActiveTaskCount(true);

    // A task restored from its record takes the record's state as it stands.
    for (const auto& quest : manager.Quests())
        if (quest->tasks)
            for (const auto& task : *quest->tasks) {
                const SaveTask saved{.id = task->id, .viewed = true, .state = TaskState::IN_PROGRESS, .timeStarted = 7};
                task->Load(&saved);
                Check(task->GetState() == TaskState::IN_PROGRESS && task->timeStarted == 7);
            }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::SetLogQuiet(true);
    const std::string text(reinterpret_cast<const char*>(data), size);
    QuestManager manager(nullptr);
    if (manager.LoadXML(text, "fuzz"))
        Exercise(manager);
    else
        Check(manager.Quests().empty() && manager.people.empty());
    return 0;
}
