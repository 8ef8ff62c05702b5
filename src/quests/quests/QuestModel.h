// One model of a placed quest: a scene object spawned from a task's template, shown and hidden with an animation,
// which may drive one of the world's characters.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Description.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/utils/Poolable.h"
#include "quests/quests/TaskData.h"

namespace engine {
class ClipPlayer;
class MeshRenderer;
class Node;
class SkinnedMeshRenderer;
} // namespace engine

namespace brindlemoor {

class AgentBase;
class Quest;

class QuestModel : public Harrowfen::Utils::Poolable {
public:
    enum class ModelChangeAnimation : std::int32_t { NONE = 0, DISSOLVE = 1, ANIMATION_CLIP = 2 };

    static void Describe(engine::Description<QuestModel>& type);

    /// A freshly spawned model: shown, at once or with its show animation after `displayDelay` seconds.
    QuestModel& Init(Quest& owner, const TaskData::Model& model, bool instant, float displayDelay);
    /// Applies a task model to this object again: its actions, without any animation.
    QuestModel& Init(const TaskData::Model& model);
    /// Fires a trigger on the character the model drives.
    void Trigger(const std::string& trigger);
    /// The hide animation, then back to the pool.
    void Remove() override;
    void Destroy() override;

    bool HasModel() const { return model.has_value(); }
    const TaskData::Model* Model() const { return model ? &*model : nullptr; }
    /// The view this model stands in; none once it has gone back to the pool.
    Quest* GetQuest() const;
    /// The character the model drives, which reports its animation events into it.
    AgentBase* Agent() const;
    /// Whether the character still reports to this model: without it, or once a newer model has taken it, no
    /// event comes.
    bool HasAgent() const;
    /// The last animation event the character reported.
    const std::string& LastEvent() const { return lastEvent; }
    void SetLastEvent(std::string value) { lastEvent = std::move(value); }
    /// Set by a character that must finish something (fly off) before the model may go.
    void SetDestroyWait(engine::Routine wait) { destroyWait.emplace(std::move(wait)); }
    bool PlayLastStage() const { return playLastStage; }
    bool DisableSpawnSound() const { return disableSpawnSound; }
    /// Set-up: the emitters become every active mesh renderer, or skinned mesh renderer, below the model.
    void PopulateMeshRenderers();
    void PopulateSkinMeshRenderers();

private:
    void ApplyAction(const TaskData::Model::Action& action);
    /// The dissolve's burst from the model's surfaces; false when it has none.
    bool Dissolve();

    engine::Routine Show(float displayDelay);
    /// Hands the world's buttons back when this model's show is under way.
    void EndShow();
    engine::Routine Hide();

    ModelChangeAnimation showType = ModelChangeAnimation::NONE;
    std::string animationShow;
    ModelChangeAnimation hideType = ModelChangeAnimation::NONE;
    std::string animationHide;
    engine::Ref<engine::ClipPlayer> animator;
    engine::Ref<AgentBase> agent;
    /// The type name of the world's character to drive, when the template wires none.
    std::string agentReference;
    /// The agent was found by `agentReference`, not wired: it is looked up afresh each time the model is used.
    bool agentFound = false;
    engine::Ref<engine::Node> modelHolder;
    std::vector<engine::Ref<engine::MeshRenderer>> modelChangeEmitters;
    std::vector<engine::Ref<engine::SkinnedMeshRenderer>> modelSkinChangeEmitters;
    bool playRemoveSound = false;
    /// The emitters are the meshes of the model's file, which a template cannot name: they are gathered by the
    /// set-up operations once the model stands, the first time it is shown.
    bool populateEmitters = false;
    bool playLastStage = false;
    bool disableSpawnSound = false;

    std::optional<TaskData::Model> model;
    engine::Ref<Quest> quest;
    std::string lastEvent;
    std::optional<engine::Routine> destroyWait;
    engine::RoutineHandle routine;
    /// Between the start of the show animation and its end: the world's cinematic state is this model's too.
    bool showing = false;
};

ENGINE_ENUM(QuestModel::ModelChangeAnimation, NONE, DISSOLVE, ANIMATION_CLIP)

} // namespace brindlemoor
