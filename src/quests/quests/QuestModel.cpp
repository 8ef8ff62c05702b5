#include "quests/quests/QuestModel.h"

#include "app/Controller.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/Euler.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "foundation/utils/Utilities.h"
#include "presentation/audio/AudioManager.h"
#include "quests/quests/Quest.h"
#include "quests/quests/QuestWorld.h"

namespace brindlemoor {
namespace {

constexpr float SHOW_LEAD_SECONDS = 1.1f;
constexpr float DISSOLVE_SECONDS = 3.0f;

using Harrowfen::Utils::Utilities;
using ActionType = TaskData::Model::Action::Type;

std::string_view ActionName(ActionType type) {
    static constexpr std::string_view names[] = {"NONE",           "ANIMATOR_BOOL", "ANIMATOR_FLOAT", "ANIMATOR_TRIGGER",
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
    if (AudioManager* audio = Controller::Instance() ? Controller::AudioManager() : nullptr)
        audio->PlayOneShot(sound, node.Position());
}

} // namespace

void QuestModel::Describe(engine::Description<QuestModel>& type) {
    type.Base<Harrowfen::Utils::Poolable>();
    type.Field("showType", &QuestModel::showType);
    type.Field("animationShow", &QuestModel::animationShow);
    type.Field("hideType", &QuestModel::hideType);
    type.Field("animationHide", &QuestModel::animationHide);
    type.Field("animator", &QuestModel::animator);
    type.Field("agentReference", &QuestModel::agentReference);
    type.Field("modelHolder", &QuestModel::modelHolder);
    type.Field("playRemoveSound", &QuestModel::playRemoveSound);
    type.Field("playLastStage", &QuestModel::playLastStage);
    type.Field("disableSpawnSound", &QuestModel::disableSpawnSound);
}
ENGINE_REGISTER(QuestModel);

QuestModel& QuestModel::Init(Quest& owner, const TaskData::Model& taskModel, bool instant, float displayDelay) {
    quest = engine::Ref<Quest>(&owner);
    // TODO: the character this model drives (World.GetAgentByType(agentReference) and AgentBase.Init with this
    // model, world/agents), once the agents exist.
    if (animator) animator->Stop();
    if (modelHolder) modelHolder->SetActive(true);
    Init(taskModel);
    if (!taskModel.animate) return *this;

    if (showType == ModelChangeAnimation::ANIMATION_CLIP) {
        if (!animator || animationShow.empty()) return *this;
        if (instant) {
            animator->GetNode().SetActive(true);
            animator->Play(animationShow);
            if (engine::ClipState* state = animator->State(animationShow)) state->SetNormalizedTime(1);
            animator->Sample();
            animator->Stop();
        } else {
            animator->GetNode().SetActive(false);
            routine = StartRoutine(Show(displayDelay));
        }
        return *this;
    }
    // TODO: the dissolve burst from the model's meshes (ModelChangeEffect) once the particles can emit from a
    // mesh surface; until then a dissolving model shows at once.
    return *this;
}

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
    case ActionType::ANIMATOR_FLOAT:
    case ActionType::ANIMATOR_TRIGGER:
    case ActionType::ANIMATOR_STATE:
        // TODO: AgentBase.SetBool, SetFloat, SetTrigger and SetState on the driven character (world/agents).
        break;
    default: break;
    }
}

void QuestModel::Trigger(const std::string& trigger) {
    if (trigger.empty()) return;
    // TODO: AgentBase.SetTrigger on the driven character (world/agents).
}

engine::Routine QuestModel::Show(float displayDelay) {
    QuestWorld::CinematicSet(QuestWorld::Cinematic::MODEL);
    co_await engine::Seconds{displayDelay + SHOW_LEAD_SECONDS};
    if (animator) {
        animator->GetNode().SetActive(true);
        animator->Queue(animationShow);
        co_await engine::NextFrame{};
        co_await engine::Until([this] { return !animator || !animator->IsPlaying(); });
    }
    QuestWorld::CinematicClear(QuestWorld::Cinematic::MODEL);
}

void QuestModel::Remove() {
    routine.Stop();
    // A show cut short must not leave the world's buttons hidden.
    if (!QuestWorld::IsClosing()) QuestWorld::CinematicClear(QuestWorld::Cinematic::MODEL);
    routine = StartRoutine(Hide());
}

engine::Routine QuestModel::Hide() {
    if (destroyWait) {
        co_await std::move(*destroyWait);
        destroyWait.reset();
    }
    if (hideType == ModelChangeAnimation::ANIMATION_CLIP && animator && !animationHide.empty()) {
        animator->Queue(animationHide);
        if (playRemoveSound) PlayAt(AudioManager::SoundEventName::removeGreenery, GetNode());
        co_await engine::NextFrame{};
        co_await engine::Until([this] { return !animator || !animator->IsPlaying(); });
    } else if (hideType == ModelChangeAnimation::DISSOLVE && modelHolder) {
        modelHolder->SetActive(false);
        if (playRemoveSound) PlayAt(AudioManager::SoundEventName::removeGreenery, GetNode());
        co_await engine::Seconds{DISSOLVE_SECONDS};
    }
    Destroy();
}

void QuestModel::Destroy() {
    // A show stopped here would leave the cinematic state set; a world being torn down clears its own.
    if (routine.IsRunning() && !QuestWorld::IsClosing()) QuestWorld::CinematicClear(QuestWorld::Cinematic::MODEL);
    routine.Stop();
    model.reset();
    destroyWait.reset();
    // TODO: AgentBase.Destroy on the driven character, only while it is still this model's (world/agents).
    quest = {};
    if (animator) animator->Stop();
    Poolable::Destroy();
}

} // namespace brindlemoor
