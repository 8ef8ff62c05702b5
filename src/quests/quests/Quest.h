// A quest on the world map: the view at the quest's slot that shows the models of its current task and, while
// the task is a running or finished countdown, its timer.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "foundation/utils/Poolable.h"

namespace engine {
class Node;
}

namespace brindlemoor {

class QuestModel;
class TaskData;
class TaskProgress;

class Quest : public Harrowfen::Utils::Poolable {
public:
    static void Describe(engine::Description<Quest>& type);

    /// `slot` is the world's slot node the view stands at.
    Quest& Init(engine::Node* slot);
    void SetTask(TaskData* task, bool instant, float displayDelay);
    /// Shows the models of `taskWithModels`: the objects of templates it uses again stay, new ones appear, the
    /// rest go.
    void SetModels(bool instant, float displayDelay, TaskData* taskWithModels);
    /// Shows the timer while the task counts down or waits to be collected.
    void OnTaskStateChange();
    QuestModel* GetModel(std::string_view id) const;
    TaskData* Task() const { return task.get(); }
    /// The node of the world's slot the view stands at; none once it has gone back to the pool.
    engine::Node* SlotNode() const;
    const std::vector<engine::Ref<QuestModel>>& Models() const { return models; }
    void Destroy() override;

private:
    void Unsubscribe();

    std::vector<engine::Ref<QuestModel>> models;
    std::shared_ptr<TaskData> task;
    engine::Ref<engine::Node> slot;
    engine::Ref<TaskProgress> progress;
    bool subscribed = false;
};

} // namespace brindlemoor
