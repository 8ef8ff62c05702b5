/*
 * Brings a quest's model into the world, applies its task's actions and takes it away again. The
 * longer Init links the model to its quest and agent, applies the actions and then starts the
 * show, by clip or by dissolve burst. Remove stops a running show and starts Hide, which plays the
 * farewell and ends in Destroy, where the object is reset and handed to Poolable. Show and Hide
 * share one routine, so only one of them runs at a time. The showing flag ties each model to the
 * cinematic state in QuestWorld, which is cleared only when no model is still appearing.
 */
#include "quests/quests/QuestModel.h"

#include <utility>

#include "app/Controller.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/Euler.h"
#include "engine/core/Log.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "foundation/utils/Utilities.h"
#include "presentation/audio/AudioManager.h"
#include "quests/quests/ModelChangeEffect.h"
#include "quests/quests/Quest.h"
#include "quests/quests/QuestWorld.h"
#include "world/agents/AgentBase.h"
#include "world/map/World.h"

namespace brindlemoor {
namespace {

constexpr float SHOW_LEAD_SECONDS = 1.1f;
// How long the object stays after its meshes are hidden. Destroy follows only then, which gives
// the burst time to play out.
constexpr float DISSOLVE_SECONDS = 3.0f;

using Harrowfen::Utils::Utilities;
using ActionType = TaskData::Model::Action::Type;

std::string_view ActionName(ActionType type) {
    // Indexed by the enum's number, so the order here must follow that of Action::Type. A number
    // past the end gives "?".
    static constexpr std::string_view names[] = {
        "NONE",           "ANIMATOR_BOOL", "ANIMATOR_FLOAT", "ANIMATOR_TRIGGER",
        "ANIMATOR_STATE", "POSITION",      "ROTATION",       "SCALE"};
    const auto index = static_cast<std::size_t>(type);
    return index < std::size(names) ? names[index] : "?";
}

/// Three numbers, or zero when the value is empty or does not hold them.
glm::vec3 Vector(const std::string& value) {
    try {
        return Utilities::ToVector3(value, glm::vec3(0));
    } catch (const Harrowfen::Utils::FormatError&) {
        return glm::vec3(0);
    }
}

void PlayAt(AudioManager::SoundEventName sound, const engine::Node& node) {
    if (AudioManager* audio = Controller::AudioManager()) audio->PlayOneShot(sound, node.Position());
}

} // namespace

void QuestModel::Describe(engine::Description<QuestModel>& type) {
    type.Base<Harrowfen::Utils::Poolable>();
    type.Field("showType", &QuestModel::showType);
    type.Field("animationShow", &QuestModel::animationShow);
    type.Field("hideType", &QuestModel::hideType);
    type.Field("animationHide", &QuestModel::animationHide);
    type.Field("animator", &QuestModel::animator);
    type.Field("agent", &QuestModel::agent);
    type.Field("agentReference", &QuestModel::agentReference);
    type.Field("modelHolder", &QuestModel::modelHolder);
    type.Field("modelChangeEmitters", &QuestModel::modelChangeEmitters);
    type.Field("modelSkinChangeEmitters", &QuestModel::modelSkinChangeEmitters);
    type.Field("playRemoveSound", &QuestModel::playRemoveSound);
    type.Field("populateEmitters", &QuestModel::populateEmitters);
    type.Operation("PopulateMeshRenderers", &QuestModel::PopulateMeshRenderers);
    type.Operation("PopulateSkinMeshRenderers", &QuestModel::PopulateSkinMeshRenderers);
    type.Field("playLastStage", &QuestModel::playLastStage);
    type.Field("disableSpawnSound", &QuestModel::disableSpawnSound);
}
ENGINE_REGISTER(QuestModel);

QuestModel& QuestModel::Init(Quest& owner, const TaskData::Model& taskModel, bool instant, float displayDelay) {
    quest = engine::Ref<Quest>(&owner);
    // An agent that is already set is kept, and the world is searched only when there is none.
    // agentFound records a successful search so that Destroy knows which reference to drop.
    if (!agent && !agentReference.empty()) {
        const World* world = World::Current();
        agent = world ? world->GetAgentByType(agentReference) : nullptr;
        agentFound = agent.Get() != nullptr;
    }
    if (agent) agent->Init(this);
    if (animator) animator->Stop();
    if (modelHolder) modelHolder->SetActive(true);
    // Emitters are collected only if both lists are empty. A single entry in either one turns the
    // search off for both.
    if (populateEmitters && modelChangeEmitters.empty() && modelSkinChangeEmitters.empty()) {
        PopulateMeshRenderers();
        PopulateSkinMeshRenderers();
    }
    // Comes before the check of animate, so a model that is not to be animated still gets its
    // position, rotation and agent settings.
    Init(taskModel);
    if (!taskModel.animate) return *this;

    if (showType == ModelChangeAnimation::ANIMATION_CLIP) {
        if (!animator || animationShow.empty()) return *this;
        // An instant show jumps to the end of the clip: normalized time 1 is its last pose, Sample
        // applies it, and Stop comes after that.
        if (instant) {
            animator->GetNode().SetActive(true);
            animator->Play(animationShow);
            if (engine::ClipState* state = animator->State(animationShow)) state->SetNormalizedTime(1);
            animator->Sample();
            animator->Stop();
        } else {
            // Hidden at once, or the model would stand there in full during the delay. Show turns
            // the node on again just before the clip.
            animator->GetNode().SetActive(false);
            routine = StartRoutine(Show(displayDelay));
        }
        return *this;
    }
    if (showType == ModelChangeAnimation::DISSOLVE && !instant) Dissolve();
    return *this;
}

void QuestModel::PopulateMeshRenderers() {
    modelChangeEmitters.clear();
    std::vector<engine::MeshRenderer*> found;
    GetNode().GetComponentsInChildren(found);
    // A skinned renderer is a mesh renderer as well, so this search finds it too. It is left out
    // because the other list already holds it, and the burst receives both.
    for (engine::MeshRenderer* renderer : found)
        if (!dynamic_cast<engine::SkinnedMeshRenderer*>(renderer)) modelChangeEmitters.emplace_back(renderer);
}

void QuestModel::PopulateSkinMeshRenderers() {
    modelSkinChangeEmitters.clear();
    std::vector<engine::SkinnedMeshRenderer*> found;
    GetNode().GetComponentsInChildren(found);
    for (engine::SkinnedMeshRenderer* renderer : found) modelSkinChangeEmitters.emplace_back(renderer);
}

bool QuestModel::Dissolve() {
    return ModelChangeEffect::Burst(GetNode(), modelChangeEmitters, modelSkinChangeEmitters);
}

// Applies a task's model without touching the quest, the agent link or a running show, so it can
// also be used alone to update a model in place.
QuestModel& QuestModel::Init(const TaskData::Model& taskModel) {
    model = taskModel;
    lastEvent.clear();
    if (model->actions)
        for (const auto& action : *model->actions) ApplyAction(action);
    return *this;
}

void QuestModel::ApplyAction(const TaskData::Model::Action& action) {
    engine::LogInfo("$Tasks# QuestModel Process action: {}: id={}, value={}", ActionName(action.type), action.id,
                    action.value);
    switch (action.type) {
        case ActionType::POSITION: GetNode().SetLocalPosition(Vector(action.value)); break;
        case ActionType::ROTATION:
            // An empty value is no rotation at all, not an invalid one.
            GetNode().SetLocalRotation(action.value.empty() ? glm::quat(1, 0, 0, 0)
                                                            : engine::QuatFromEuler(Vector(action.value)));
            break;
        case ActionType::SCALE: GetNode().SetLocalScale(Vector(action.value)); break;
        case ActionType::ANIMATOR_BOOL:
            if (agent && agent->Animator()) agent->SetBool(action.id, Utilities::ToBool(action.value, false));
            break;
        case ActionType::ANIMATOR_FLOAT:
            if (agent) agent->SetFloat(action.id, Utilities::ToFloat(action.value, 0));
            break;
        case ActionType::ANIMATOR_TRIGGER:
            if (agent) agent->SetTrigger(action.id);
            break;
        case ActionType::ANIMATOR_STATE:
            // The state is named by the value; the id is only a label.
            if (agent) agent->SetState(action.value);
            break;
        default: break;
    }
}

Quest* QuestModel::GetQuest() const {
    return quest.Get();
}

AgentBase* QuestModel::Agent() const {
    return agent.Get();
}

// Having an agent reference is not enough: the agent must also point back at this model, since
// another model may have claimed it.
bool QuestModel::HasAgent() const {
    return agent && agent->ModelObject() == this;
}

void QuestModel::Trigger(const std::string& trigger) {
    if (agent && !trigger.empty()) agent->SetTrigger(trigger);
}

engine::Routine QuestModel::Show(float displayDelay) {
    showing = true;
    QuestWorld::CinematicSet(QuestWorld::Cinematic::MODEL);
    co_await engine::Seconds{displayDelay + SHOW_LEAD_SECONDS};
    if (animator) {
        animator->GetNode().SetActive(true);
        animator->Queue(animationShow);
        // Gives the queued clip a frame to start. Without it, IsPlaying could still be false and
        // the wait below would end at once.
        co_await engine::NextFrame{};
        co_await engine::Until([this] { return !animator || !animator->IsPlaying(); });
    }
    EndShow();
}

void QuestModel::EndShow() {
    // Show, Remove and Destroy all call this, and the exchange lets only the first call after a
    // show go on. It also clears this model's own flag before the search below, which would
    // otherwise find this model itself.
    if (!std::exchange(showing, false)) return;
    // A show cut short must not leave the world's buttons hidden, nor may one that ends hand them back while
    // another model is still appearing; a world being torn down clears its own.
    if (QuestWorld::IsClosing()) return;
    for (const QuestModel* other : engine::Scenes::FindObjectsOfType<QuestModel>())
        if (other->showing) return;
    QuestWorld::CinematicClear(QuestWorld::Cinematic::MODEL);
}

void QuestModel::Remove() {
    routine.Stop();
    // A stopped routine never reaches the EndShow at its end, so it is called here by hand.
    EndShow();
    routine = StartRoutine(Hide());
}

engine::Routine QuestModel::Hide() {
    // Whatever was set to be waited for comes before any farewell. It is moved out because it can
    // be awaited only once.
    if (destroyWait) {
        co_await std::move(*destroyWait);
        destroyWait.reset();
    }
    if (hideType == ModelChangeAnimation::ANIMATION_CLIP && animator && !animationHide.empty()) {
        animator->Queue(animationHide);
        if (playRemoveSound) PlayAt(AudioManager::SoundEventName::removeGreenery, GetNode());
        co_await engine::NextFrame{};
        co_await engine::Until([this] { return !animator || !animator->IsPlaying(); });
    } else if (hideType == ModelChangeAnimation::DISSOLVE &&
               (!modelChangeEmitters.empty() || !modelSkinChangeEmitters.empty())) {
        // The burst leaves from where the meshes stood, so it is placed before they are hidden. A model that lists
        // no emitters goes at once.
        Dissolve();
        if (modelHolder) modelHolder->SetActive(false);
        if (playRemoveSound) PlayAt(AudioManager::SoundEventName::removeGreenery, GetNode());
        co_await engine::Seconds{DISSOLVE_SECONDS};
    }
    Destroy();
}

void QuestModel::Destroy() {
    routine.Stop();
    EndShow();
    model.reset();
    // Dropped here too, as Destroy may be called directly and a leftover wait would hold up the
    // next Hide.
    destroyWait.reset();
    // A newer model may have taken the character meanwhile: only its own is let go.
    if (HasAgent()) agent->Destroy();
    // Only an agent found by the search is forgotten, so the next Init looks it up again. One that
    // was assigned directly stays.
    if (agentFound) agent = {};
    agentFound = false;
    quest = {};
    if (animator) animator->Stop();
    // Comes last, once the quest, the task's model and the routine have been let go, so the pool
    // receives an object without ties to its old task.
    Poolable::Destroy();
}

} // namespace brindlemoor
