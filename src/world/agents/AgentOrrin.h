// Orrin on the world map: he walks where the player taps, his clips carrying him while the navigation plans the way.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/animation/Curve.h"
#include "engine/animation/RootMotion.h"
#include "engine/animation/StateMachine.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider.h"
#include "foundation/utils/Poolable.h"
#include "quests/book/Look.h"
#include "world/agents/Eyes.h"

namespace engine {
class AudioEmitter;
class LookAt;
class Material;
class NavMeshAgent;
class Node;
class SkinnedMeshRenderer;
} // namespace engine

namespace brindlemoor {

class OrrinOutfit;

/// The avatar: one in each world scene, from the pool. He moves and turns only as his clips carry him (root
/// motion): the walk and the run blended by "Speed" and bent toward his way by "Direction", the turns on the spot
/// by "DirectionTurn", and his standing turned by "Direction" to the heading asked for at the end of a walk. The
/// navigation agent plans the path and sets the pace by the distance left (`maxSpeedPerDistance`); sharp bends
/// stop him for a turn on the spot. He looks where he is going, moves his
/// eyes, blinks, and now and then plays a variant of his idle.
class AgentOrrin : public Harrowfen::Utils::Poolable,
                   public engine::RootMotionListener,
                   public engine::TriggerListener {
public:
    static void Describe(engine::Description<AgentOrrin>& type);

    static constexpr std::string_view ACTIVITY_DRIVING = "driving";
    static constexpr std::string_view ACTION_WAVE = "wave";
    static constexpr std::string_view ACTION_TAKE_PHOTO = "takePhoto";
    static constexpr std::string_view ACTION_CHANGE_OUTFIT = "changeOutfit";
    static constexpr std::string_view freqqParameterName = "FootstepsFreq.";

    /// After the world has placed him: `comingFromGame` when the world opens on the way back from a level.
    AgentOrrin* Init(bool comingFromGame, float scale);
    /// False, logged, for a position that is not a number or lies off the navigation mesh.
    bool WarpTo(const glm::vec3& position, const glm::quat& rotation);
    /// Walks there, ending turned to `rotation` when one is given, else facing the way he walked.
    void MoveTo(const glm::vec3& position, std::optional<glm::quat> rotation = std::nullopt);

    /// Changes into `look` over what he wears (its empty slots keep theirs), with his hop and twirl.
    void LookOverride(const Look& look);
    void LookSetRandom();
    /// "wave", "takePhoto" or "changeOutfit", in any case.
    void Action(const std::string& id);
    /// While the named action has not played out, and whenever his animation is between states.
    bool HasTrigger(const std::string& id) const;
    void Activity(const std::string& id, float value);
    void Wave();
    void TakePhoto();
    void GameStart();
    void GameEnd();
    bool AllowIdleAnimations() const;
    void SetAllowIdleAnimations(bool value);

    glm::vec3 GetDestination() const;
    glm::quat GetTargetRotation() const;
    engine::AudioEmitter* snapshot() const;
    engine::NavMeshAgent* NavAgent() const;
    /// His body, the model below his node: what a film animates and what the prologue hides.
    engine::Node* Body() const;
    engine::Node* Head() const;
    /// Where the walk's look-at and eyes stand, for those who watch him.
    float LookAtWeight() const { return lookAtWeight; }
    glm::vec2 EyesOffset() const { return _eyesOffset; }
    bool Blinking() const;
    const Look& TargetLook() const { return targetLook; }

    /// Looks at `target` every frame, or stops looking for none.
    void LookAtTarget(engine::Node* target);

    void SetHands(int immediateId, float delay, int delayedId);
    float GetRemainingDistance() const;
    float GetDirection() const;

    // Called by name from his clips.
    void OnStep();
    void PlaySound(const std::string& eventname);
    void PropShow(const std::string& id);
    void PropHide(const std::string& id);
    void PropAction(const std::string& id);
    void ChangeClothes();
    void ChangeClothesSound();

    void OnOutfitUpdate();
    /// Slides the eyes' picture to `_eyesOffset` (x toward his right, y up), on his own material alone.
    void UpdateEyes();
    /// His eyes' own material, which he holds between `Init` and `Destroy`.
    const std::shared_ptr<engine::Material>& EyesMaterial() const { return matEyes; }

    void Destroy() override;

    void OnRootMotion(engine::RootMotion& motion, const glm::vec3& deltaPosition,
                      const glm::quat& deltaRotation) override;
    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void OnCreate() override;
    void Update() override;
    void LateUpdate() override;

private:
    /// Finds the rig's parts below his node, once.
    void Bind();
    void Walking();
    void Blink();
    void FootstepsMix();
    void LookAtStep();
    void ShiftEyes(glm::vec2 offset);
    void ChangeLook(Look look);
    engine::Routine LookAtEnd();
    engine::Routine IdleEyes();
    bool InDialog() const;
    void SetAnimatorFloat(std::string_view name, float value, float dampTime);

    // The rig and its helpers, found below the node.
    engine::Ref<engine::Node> model;
    engine::Ref<engine::Node> eyelids;
    engine::Ref<engine::SkinnedMeshRenderer> eyes;
    engine::Ref<engine::Node> head;
    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<engine::StateMachine> animator;
    engine::Ref<OrrinOutfit> outfit;
    engine::Ref<engine::LookAt> lookAt;
    engine::Ref<engine::AudioEmitter> _snapshot;

    // Authored.
    engine::Curve maxSpeedPerDistance;
    float lookAtHeightOffset = 1.8f;
    float lookAtDuration = 2;
    float lookAtDamping = 0.1f;

    Look targetLook;
    bool changePending = false;
    std::shared_ptr<engine::Material> matEyes;
    float timeEyes = 0;
    agents::Blinker blinker;
    std::optional<glm::quat> targetRotation;
    bool inited = false;
    float worldSize = 0;
    float freqq = 0;
    bool hasFreqqParameter = false;

    float lookAtWeight = 0;
    glm::vec3 lookAtPosition{0};
    engine::Ref<engine::Node> lookAtTarget;
    float degrees = 0;
    glm::vec2 _eyesOffset{0};
    engine::RoutineHandle coLookAtEnd;
    engine::RoutineHandle coIdleEyes;

    std::string currentProp;
    bool stopping = false;
    int handTarget = -1;
    float handCountdown = 0;
};

} // namespace brindlemoor
