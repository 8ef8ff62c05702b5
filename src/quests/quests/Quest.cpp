#include "quests/quests/Quest.h"

#include "app/Controller.h"
#include "engine/scene/Node.h"
#include "foundation/utils/Pooler.h"
#include "presentation/audio/AudioManager.h"
#include "quests/quests/QuestData.h"
#include "quests/quests/QuestModel.h"
#include "quests/quests/TaskData.h"
#include "quests/quests/TaskProgress.h"

namespace brindlemoor {

using Harrowfen::Utils::Pooler;

void Quest::Describe(engine::Description<Quest>& type) {
    type.Base<Harrowfen::Utils::Poolable>();
}
ENGINE_REGISTER(Quest);

engine::Node* Quest::SlotNode() const {
    return slot.Get();
}

Quest& Quest::Init(engine::Node* at) {
    slot = engine::Ref<engine::Node>(at);
    return *this;
}

void Quest::SetTask(TaskData* shown, bool instant, float displayDelay) {
    Unsubscribe();
    task = shown ? shown->weak_from_this().lock() : nullptr;
    if (task && task->IsTimed()) {
        task->OnStateChange.Add(this, &Quest::OnTaskStateChange);
        subscribed = true;
    }
    SetModels(instant, displayDelay, shown);
}

void Quest::SetModels(bool instant, float displayDelay, TaskData* taskWithModels) {
    if (!task || !taskWithModels) return;
    std::vector<engine::Ref<QuestModel>> working = std::exchange(models, {});
    for (const TaskData::Model& model : taskWithModels->models) {
        if (model.template_.empty()) continue;
        const auto same = std::ranges::find_if(working, [&](const engine::Ref<QuestModel>& shown) {
            return shown && shown->PoolKey() == model.template_;
        });
        if (same != working.end()) {
            (*same)->Init(model);
            models.push_back(*same);
            working.erase(same);
            continue;
        }
        auto* spawned = Pooler::Spawn<QuestModel>(model.template_, &GetNode());
        if (!spawned) continue;
        spawned->Init(*this, model, instant, displayDelay);
        models.emplace_back(spawned);
        const bool questHasTasks = task->quest && task->quest->tasks && !task->quest->tasks->empty();
        if (!instant && !spawned->DisableSpawnSound() && questHasTasks) {
            if (AudioManager* audio = Controller::AudioManager())
                audio->PlayOneShot(spawned->PlayLastStage() ? AudioManager::SoundEventName::objectBuilt
                                                            : AudioManager::SoundEventName::objectStage,
                                   GetNode().Position());
        }
    }
    for (engine::Ref<QuestModel>& left : working)
        if (QuestModel* model = left.Get()) model->Remove();
    OnTaskStateChange();
}

void Quest::OnTaskStateChange() {
    const bool counting =
        task && (task->GetState() == TaskState::IN_PROGRESS || task->GetState() == TaskState::END_PROGRESS);
    if (counting && !progress) {
        if (auto* timer = Pooler::Spawn<TaskProgress>(&GetNode()))
            progress = engine::Ref<TaskProgress>(&timer->Init(task.get()));
    } else if (!counting) {
        Pooler::DestroyPoolable(progress);
    }
}

QuestModel* Quest::GetModel(std::string_view id) const {
    if (id.empty()) return nullptr;
    for (const engine::Ref<QuestModel>& shown : models)
        if (QuestModel* model = shown.Get(); model && model->Model() && model->Model()->id == id) return model;
    return nullptr;
}

void Quest::Unsubscribe() {
    if (subscribed && task) task->OnStateChange.Remove(this, &Quest::OnTaskStateChange);
    subscribed = false;
}

void Quest::Destroy() {
    Pooler::DestroyPoolable(progress);
    Unsubscribe();
    task.reset();
    slot = {};
    for (engine::Ref<QuestModel>& shown : std::exchange(models, {}))
        if (QuestModel* model = shown.Get()) model->Destroy();
    Poolable::Destroy();
}

} // namespace brindlemoor
