/*
 * Turns a walk order into animator parameters and lets the clips' root motion carry the character
 * along the path the navigation agent plans. `MoveTo` gives the agent a destination, `Walking`
 * reads the path and sets "Speed", "Direction" and the turn flags, and `OnRootMotion` feeds the
 * clip's movement back through the agent to the node. `Init` must run after placement, since
 * `Update` and `OnRootMotion` do nothing until `inited` is set, and `Destroy` clears it again.
 * Head and eyes are steered in `LateUpdate`, while outfit changes wait for a clip to call
 * `ChangeClothes`.
 */
#include "world/agents/AgentOrrin.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "app/Controller.h"
#include "app/Model.h"
#include "engine/animation/LookAt.h"
#include "engine/animation/Tween.h"
#include "engine/audio/AudioEmitter.h"
#include "engine/core/Description.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Skeleton.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Node.h"
#include "engine/system/Random.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/dialogs/DialogView.h"
#include "quests/book/OrrinOutfit.h"
#include "world/agents/AgentWorld.h"
#include "world/agents/Eyes.h"

namespace brindlemoor {

namespace {

constexpr float EYE_SHIFT_SECONDS = 0.5f; // of every glance
// Compared with the absolute direction, so it applies to left and right alike. It is far below the
// walking limit because `Walking` bends the walk by "Direction" for anything up to that larger
// angle.
constexpr float TURN_BEFORE_WALK = 30;    // degrees off the way that make him turn on the spot before walking
constexpr float TURN_WHILE_WALKING = 100; // degrees of a bend that stop him for a turn on the spot
constexpr float SPEED_SCALE = 20;         // of "Speed" for a metre a second
// With `SPEED_SCALE` at 20, this is reached at 4 metres a second.
constexpr float RUNNING_SPEED = 80;       // "Speed" at which the hands make fists
constexpr float HAND_SECONDS = 3;
constexpr int HANDS_OPEN = 0;
constexpr int HANDS_FIST = 1;

// Zero along +Z and 90 along +X; height is ignored, so a point above or below does not change the
// result.
float Yaw(const glm::vec3& direction) {
    return glm::degrees(std::atan2(direction.x, direction.z));
}

/// From `from` to `to` the short way round, in -180..180.
float DeltaAngle(float from, float to) {
    // `fmod` keeps the sign of the difference, so the result may still be up to a full turn off
    // either way. From 350 to 10 gives -340, which the last correction turns into 20.
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180) delta -= 360;
    if (delta < -180) delta += 360;
    return delta;
}

// Rotates the local forward axis, +Z, and takes its yaw, so pitch and roll do not enter as
// separate angles.
float HeadingOf(const glm::quat& rotation) {
    return Yaw(rotation * glm::vec3(0, 0, 1));
}

// Lands exactly on the target once it is within a step, so the value cannot swing back and forth
// around it: 0.95 toward 1 by 0.1 gives 1, not 1.05.
float MoveTowards(float value, float target, float step) {
    return std::abs(target - value) <= step ? target : value + std::copysign(step, target - value);
}

glm::vec3 MoveTowards(const glm::vec3& value, const glm::vec3& target, float step) {
    const glm::vec3 delta = target - value;
    const float length = glm::length(delta);
    // The zero-length test keeps the division below from producing a vector that is not a number.
    return length <= step || length == 0 ? target : value + delta / length * step;
}

/// The sound front end, when the game's shell is up.
AudioManager* Audio() {
    // Null when there is no controller, so callers test the result before playing anything.
    return Controller::Instance() ? Controller::AudioManager() : nullptr;
}

} // namespace

void AgentOrrin::Describe(engine::Description<AgentOrrin>& type) {
    type.Base<Harrowfen::Utils::Poolable>();
    type.Field("maxSpeedPerDistance", &AgentOrrin::maxSpeedPerDistance);
    type.Field("lookAtHeightOffset", &AgentOrrin::lookAtHeightOffset);
    type.Field("lookAtDuration", &AgentOrrin::lookAtDuration);
    type.Field("lookAtDamping", &AgentOrrin::lookAtDamping);
    // These names are what clips call, so a string changed here must be changed in the clips as
    // well.
    type.Operation("OnStep", &AgentOrrin::OnStep);
    type.Operation("PlaySound", &AgentOrrin::PlaySound);
    type.Operation("PropShow", &AgentOrrin::PropShow);
    type.Operation("PropHide", &AgentOrrin::PropHide);
    type.Operation("PropAction", &AgentOrrin::PropAction);
    type.Operation("ChangeClothes", &AgentOrrin::ChangeClothes);
    type.Operation("ChangeClothesSound", &AgentOrrin::ChangeClothesSound);
    type.Operation("Wave", &AgentOrrin::Wave);
    type.Operation("TakePhoto", &AgentOrrin::TakePhoto);
}
ENGINE_REGISTER(AgentOrrin);

void AgentOrrin::OnCreate() {
    Bind();
}

void AgentOrrin::Bind() {
    // `model` doubles as the mark that binding is done, which lets `OnCreate`, `Init` and `WarpTo`
    // all call this in any order. Without a skeleton it stays null, and the next call searches
    // again.
    if (model) return;
    engine::Node& node = GetNode();
    agent = node.GetComponent<engine::NavMeshAgent>();
    animator = node.GetComponent<engine::StateMachine>();
    outfit = node.GetComponent<OrrinOutfit>();
    lookAt = node.GetComponent<engine::LookAt>();
    _snapshot = node.GetComponentInChildren<engine::AudioEmitter>(true);
    auto* skeleton = node.GetComponentInChildren<engine::Skeleton>(true);
    if (!skeleton) {
        engine::LogWarning("{} has no rig", Name());
        return;
    }
    // Set after the skeleton is known, because the eyes and eyelids below are looked up under this
    // node and not under the character's own.
    model = &skeleton->GetNode();
    head = skeleton->Find("Head");
    if (engine::Node* eyesNode = model->FindChild("Eyes")) eyes = eyesNode->GetComponent<engine::SkinnedMeshRenderer>();
    eyelids = model->FindChild("Eyelids");
    // The lids are a separate node that shows when he blinks, so he starts with his eyes open.
    if (eyelids) eyelids->SetActive(false);
    if (auto* motion = node.GetComponent<engine::RootMotion>()) motion->SetRoot(skeleton->Find("Root"));
    if (lookAt) lookAt->SetHead(head.Get());
}

// Puts a character, new or reused, into its starting state: agent on, animator running at speed 1,
// eyes, outfit and look-at reset. `inited` is set last, so `Update` cannot run on a half-prepared
// character.
AgentOrrin* AgentOrrin::Init(bool comingFromGame, float scale) {
    Bind();
    engine::Node& node = GetNode();
    if (agent) {
        agent->SetEnabled(true);
        // The agent plans and simulates but must not write the node's transform; `OnRootMotion`
        // does that, and two writers would fight over his place and heading.
        agent->SetUpdatePosition(false);
        agent->SetUpdateRotation(false);
    }
    node.SetLocalScale(glm::vec3(scale));
    if (animator) {
        animator->SetSpeed(1);
        animator->SetFloat("Speed", 0);
        animator->SetFloat("Direction", 0);
    }

    // Kept until `Destroy` drops it, so a repeated `Init` does not make another instance.
    if (!matEyes && eyes) matEyes = eyes->MaterialInstance();
    timeEyes = engine::EffectsRandom().Range(1.0f, 5.0f);
    // Stops a loop left from an earlier `Init`, so two of them do not move the eyes at once.
    StopRoutine(coIdleEyes);
    coIdleEyes = StartRoutine(IdleEyes());

    if (outfit) {
        // Subscribed before the look is set, so an update raised by `SetLook` already reaches
        // `OnOutfitUpdate`.
        outfit->OnUpdate.Add(this, &AgentOrrin::OnOutfitUpdate);
        Model* game = Controller::Model();
        outfit->SetLook(game && game->GameSave() ? game->GameSave()->character : Look::GetDefault());
    }

    if (lookAt && head) {
        // Starts the look-at a unit straight ahead of the head with no weight, so the first real
        // look swings out from his own facing.
        lookAt->SetTarget(head->Position() + head->Rotation() * glm::vec3(0, 0, 1));
        lookAt->SetWeight(0);
    }

    // Looked up once here so that `FootstepsMix` need not search the emitter's parameters every
    // frame.
    hasFreqqParameter = false;
    if (_snapshot)
        for (const auto& parameter : _snapshot->Parameters())
            if (parameter.name == freqqParameterName) hasFreqqParameter = true;

    const engine::Camera* camera = engine::Camera::Main();
    const engine::Node* world = agents::WorldObject();
    // The camera's distance to the world object at this moment becomes the unit for
    // `FootstepsMix`. Zero, when either is missing, turns that mix off.
    worldSize = camera && world ? glm::distance(world->Position(), camera->GetNode().Position()) : 0;

    if (comingFromGame && animator) {
        animator->Play("PlayGameEnd", 0, 0);
        animator->SetBool("GamePlay", false);
    }
    inited = true;
    return this;
}

// Drops any heading still wanted from an earlier walk, since otherwise he would start turning
// toward it after the warp. The rotation is applied before the agent is asked, so it holds even
// when the warp is refused.
bool AgentOrrin::WarpTo(const glm::vec3& position, const glm::quat& rotation) {
    if (std::isnan(position.x) || std::isnan(position.y) || std::isnan(position.z)) {
        engine::LogInfo("Warp to NAN");
        return false;
    }
    Bind();
    targetRotation.reset();
    GetNode().SetRotation(rotation);
    engine::LogInfo("Warp character");
    if (agent && agent->Warp(position)) {
        // Takes the agent's own position rather than the requested one, so that node and agent
        // agree from the first frame.
        GetNode().SetPosition(agent->NextPosition());
        return true;
    }
    engine::LogWarning("Cannot warp character to ({}, {}, {})", position.x, position.y, position.z);
    return false;
}

// Starts a walk and a timed look toward its end. An omitted rotation clears the previous one, so
// he keeps the heading he arrives with.
void AgentOrrin::MoveTo(const glm::vec3& position, std::optional<glm::quat> rotation) {
    targetRotation = rotation;
    // The offset grows with his scale: at 1.8 and a scale of 0.5 the point lies 0.9 above the
    // ground position.
    lookAtPosition = position + glm::vec3(0, lookAtHeightOffset * GetNode().LocalScale().y, 0);
    lookAtTarget = nullptr;
    lookAtWeight = 1;
    // A new order restarts the timer; the old one would otherwise end this look too early.
    StopRoutine(coLookAtEnd);
    coLookAtEnd = StartRoutine(LookAtEnd());
    if (agent) agent->SetDestination(position);
}

engine::Routine AgentOrrin::LookAtEnd() {
    co_await engine::Seconds(lookAtDuration);
    lookAtWeight = 0;
    // Clears its own handle, so a later `MoveTo` does not try to stop a routine that has already
    // finished.
    coLookAtEnd = {};
}

void AgentOrrin::LookAtTarget(engine::Node* target) {
    lookAtTarget = target;
    lookAtWeight = target ? 1.0f : 0.0f;
}

// Zero without an agent or path. When the agent reports no finite distance, the length is summed
// along the corners: 3 to the first corner and 4 on to the second give 7.
float AgentOrrin::GetRemainingDistance() const {
    if (!agent || !agent->HasPath()) return 0;
    const float remaining = agent->RemainingDistance();
    if (std::isfinite(remaining)) return remaining;
    float sum = 0;
    glm::vec3 from = agent->NextPosition();
    for (const glm::vec3& corner : agent->Corners()) {
        sum += glm::distance(from, corner);
        from = corner;
    }
    return sum;
}

// Signed angle in degrees between his facing and the way to go, positive toward his local +X. Zero
// also stands for having no way to go.
float AgentOrrin::GetDirection() const {
    if (!agent) return 0;
    // The way he should go: the velocity the agent would like, or, while it is held still for a turn, the way to
    // its next corner.
    glm::vec3 way = agent->DesiredVelocity();
    // `Walking` sets the agent's speed to 0 for turns, which leaves no desired velocity to
    // measure; without this fallback the direction would read 0 during the turn.
    if (glm::length(glm::vec3(way.x, 0, way.z)) < 1e-4f && agent->HasPath())
        way = agent->SteeringTarget() - agent->NextPosition();
    // The inverse rotation brings the way into his own frame, where straight ahead is +Z and
    // yields 0.
    const glm::vec3 local = glm::inverse(GetNode().Rotation()) * way;
    // Too short a vector has no dependable angle, so it counts as straight ahead.
    if (glm::length(glm::vec2(local.x, local.z)) < 1e-4f) return 0;
    return std::clamp(Yaw(local), -180.0f, 180.0f);
}

// Zero or less sets the value at once; a positive time eases toward it. `animator` must be
// present, which `Update` checks before calling `Walking`.
void AgentOrrin::SetAnimatorFloat(std::string_view name, float value, float dampTime) {
    if (dampTime <= 0)
        animator->SetFloat(name, value);
    else
        animator->SetFloat(name, value, dampTime);
}

void AgentOrrin::Update() {
    if (!inited || !animator || !agent) return;
    Walking();
    if (handCountdown > 0) {
        handCountdown = std::max(0.0f, handCountdown - engine::Time::DeltaTime());
        // Clamping to exactly 0 makes this test true in the one frame where the countdown runs
        // out, so the delayed pose is applied once.
        if (handCountdown == 0 && handTarget != -1 && outfit) outfit->SetHands(handTarget);
    }
    Blink();
    FootstepsMix();
}

// Chooses by the tag of the current animator state: from idle he turns or sets off, in a turn he
// stands, in a walk he follows the speed curve, brakes or stops. Each branch fills `mag`, `damp`
// and `dir`, and the shared lines at the end send them to the animator. A state or transition no
// branch handles leaves `mag` at 0, so "Speed" eases down.
void AgentOrrin::Walking() {
    float mag = 0;
    float damp = 1;
    float dir = 0;
    if (agent->HasPath()) {
        const engine::StateInfo current = animator->CurrentState(0);
        const engine::StateInfo next = animator->NextState(0);
        const bool transition = animator->IsInTransition(0);
        dir = GetDirection();
        const float remaining = GetRemainingDistance();
        const auto curveSpeed = [&] {
            // The speed limit comes from the distance left, and the pace sent to the animator is
            // then read back from the agent.
            agent->SetSpeed(maxSpeedPerDistance.Evaluate(remaining));
            mag = glm::length(agent->DesiredVelocity());
        };
        const auto shiftEyes = [&] {
            timeEyes -= engine::Time::DeltaTime();
            // Counts down only in frames where he is about to leave idle, then draws a new wait of
            // 1 to 5 seconds.
            if (timeEyes >= 0) return;
            engine::LogInfo("UPDATE EYES");
            auto& random = engine::EffectsRandom();
            ShiftEyes({random.Range(-0.2f, 0.2f), random.Range(-0.05f, 0.1f)});
            timeEyes = random.Range(1.0f, 5.0f);
        };
        if (current.IsTag("idle")) {
            stopping = false;
            if (transition && next.IsTag("walk")) {
                curveSpeed();
                damp = 2;
            } else if (transition && next.IsTag("turn")) {
                agent->SetSpeed(0);
            } else if (!transition && std::abs(dir) >= TURN_BEFORE_WALK) {
                // Holds the agent while he turns on the spot. With `mag` at 0 and `damp` at 0,
                // "Speed" drops to 0 at once instead of easing.
                agent->SetSpeed(0);
                animator->SetFloat("DirectionTurn", dir);
                animator->SetBool("Turning", true);
                animator->SetBool("Walking", true);
                shiftEyes();
                damp = 0;
            } else if (!transition) {
                animator->SetBool("Walking", true);
                shiftEyes();
            }
        } else if (current.IsTag("turn")) {
            if (!transition) {
                agent->SetSpeed(0);
                // Cleared as soon as the turn state is fully entered, so the flag does not ask for
                // another turn afterwards.
                animator->SetBool("Turning", false);
            } else if (next.IsTag("walk")) {
                curveSpeed();
            }
        } else if (current.IsTag("walk") && !transition) {
            curveSpeed();
            // Arrival: the path is dropped, so from the next frame the branch without a path takes
            // over and turns him to `targetRotation`.
            if (remaining < agent->StoppingDistance()) {
                agent->ResetPath();
                stopping = true;
                animator->SetBool("Walking", false);
                mag = 0;
                damp = 0.1f;
            }
            bool walkOn = false;
            if (!stopping) {
                // A bend of 120 degrees stops him for a turn, while one of 60 is walked through by
                // "Direction". The angle is stored now, as the turn starts some frames later, once
                // he has slowed down.
                if (std::abs(dir) >= TURN_WHILE_WALKING) {
                    animator->SetFloat("DirectionTurn", dir);
                    stopping = true;
                } else {
                    walkOn = true;
                }
            }
            if (!walkOn) {
                // `stopping` lasts over several frames while "Speed" eases toward 0; below 0.1 the
                // turn is requested and the flag cleared. Starting earlier would cut into a walk
                // still in motion.
                if (animator->GetFloat("Speed") < 0.1f) {
                    animator->SetBool("Turning", true);
                    stopping = false;
                }
                mag = 0;
                damp = 0.1f;
            }
        }
    } else {
        animator->SetBool("Walking", false);
        animator->SetBool("Turning", false);
        // With no path left, "Direction" carries the angle still missing to the wanted heading:
        // facing 170 with -170 wanted gives 20, not -340.
        dir = targetRotation ? DeltaAngle(HeadingOf(GetNode().Rotation()), HeadingOf(*targetRotation)) : 0;
        damp = 0.3f;
    }
    // Two metres a second become a "Speed" of 40.
    SetAnimatorFloat("Speed", mag * SPEED_SCALE, damp);
    SetAnimatorFloat("Direction", dir, 0.2f);
    if (animator->GetFloat("Speed") >= RUNNING_SPEED) SetHands(HANDS_FIST, HAND_SECONDS, HANDS_OPEN);
}

// Sets a hand pose now and another after `delay`; -1 skips either one. Calls during a running
// countdown are ignored, so `Walking` can ask every frame without restarting it. Ids are clamped
// to the poses the outfit has.
void AgentOrrin::SetHands(int immediateId, float delay, int delayedId) {
    if (handCountdown > 0 || !outfit) return;
    const int poses = static_cast<int>(outfit->HandsMeshes().size());
    if (poses == 0) return;
    if (immediateId != -1) outfit->SetHands(std::clamp(immediateId, 0, poses - 1));
    if (delay > 0 && delayedId != -1) {
        handCountdown = delay;
        handTarget = std::clamp(delayedId, 0, poses - 1);
    }
}

void AgentOrrin::Blink() {
    blinker.Step(eyelids.Get(), engine::Time::DeltaTime());
}

bool AgentOrrin::Blinking() const {
    return eyelids && eyelids->ActiveSelf();
}

void AgentOrrin::FootstepsMix() {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera || worldSize <= 0 || !_snapshot || !hasFreqqParameter) return;
    // A ratio to the starting distance: with `worldSize` 40 and the camera 20 away, the parameter
    // becomes 50.
    freqq = glm::distance(camera->GetNode().Position(), GetNode().Position()) / worldSize;
    _snapshot->SetParameter(freqqParameterName, freqq * 100);
}

void AgentOrrin::OnRootMotion(engine::RootMotion& /*motion*/, const glm::vec3& deltaPosition,
                              const glm::quat& deltaRotation) {
    // His clips alone carry and turn him; the navigation keeps him on the mesh. A frame that takes no time gives the
    // clip's change of place no speed: he stays where he stands, and still turns as the clip turns him.
    if (!inited || !agent) return;
    engine::Node& node = GetNode();
    agent->Move(engine::Time::DeltaTime() > 0 ? deltaPosition : glm::vec3(0));
    // Multiplying from the left applies the clip's turn in world space, on top of his present
    // rotation.
    node.SetRotation(deltaRotation * node.Rotation());
    // Read after `Move`, so the node stands where the agent ended up and not where the clip alone
    // would have put it.
    node.SetPosition(agent->NextPosition());
}

void AgentOrrin::LateUpdate() {
    LookAtStep();
}

// Aims the head and eyes at `lookAtPosition`, in world space, from `LateUpdate`. The aim point is
// kept 3 units from him, so the head receives a direction and not the real distance.
void AgentOrrin::LookAtStep() {
    if (!lookAt || !head) return;
    // A node being watched is followed as it moves; without one, the point `MoveTo` chose stays in
    // force.
    if (lookAtTarget) lookAtPosition = lookAtTarget->Position();
    // The step is per frame, so `lookAtDamping` at 0.1 takes about ten frames from 0 to 1.
    const float weight = MoveTowards(lookAt->Weight(), lookAtWeight, lookAtDamping);
    lookAt->SetWeight(weight);
    // Below this weight the eyes are left to `IdleEyes` and the aim point stays where it was.
    if (weight < 0.1f) return;

    const glm::vec3 headPosition = head->Position();
    const glm::vec3 forward = head->Rotation() * glm::vec3(0, 0, 1);
    const glm::vec3 toTarget = lookAtPosition - headPosition;
    degrees = DeltaAngle(Yaw(forward), Yaw(toTarget));
    // The eyes go a full 0.3 to the side at 90 degrees and stay there beyond it; 45 degrees give
    // 0.15.
    ShiftEyes({std::clamp(degrees * 0.3f / 90, -0.3f, 0.3f), engine::EffectsRandom().Range(-0.05f, 0.1f)});

    const glm::vec3 position = GetNode().Position();
    // The aim point travels at most 10 units a second, so a new target makes the head swing rather
    // than jump.
    const glm::vec3 toward = MoveTowards(lookAt->Target(), lookAtPosition, 10 * engine::Time::DeltaTime());
    const glm::vec3 way = toward - position;
    glm::vec3 target = glm::length(way) > 0 ? position + 3.0f * glm::normalize(way) : position + 3.0f * forward;
    // Closer than half a unit the way to the point swings wildly with small steps, so he looks
    // straight ahead instead.
    if (glm::distance(lookAtPosition, position) < 0.5f) target = position + 3.0f * GetNode().Forward();
    // The look fades as he nears where he goes.
    if (agent) lookAt->SetWeight(glm::distance(position, agent->Destination()));
    // Level with the head, so he does not tip it toward the ground as he comes near the point.
    target.y = headPosition.y;
    lookAt->SetTarget(target);
}

void AgentOrrin::ShiftEyes(glm::vec2 offset) {
    // One glance at a time: a new one takes over from where the last has got to.
    engine::Tween::KillId(this);
    // The getter is read from the current offset, which is what lets a glance start from an
    // unfinished one. The callbacks hold `this`, so `Destroy` has to end the tween.
    engine::Tween::To(
        *this, [this] { return _eyesOffset; },
        [this](glm::vec2 value) {
            _eyesOffset = value;
            UpdateEyes();
        },
        offset, EYE_SHIFT_SECONDS)
        .Id(this);
}

void AgentOrrin::UpdateEyes() {
    if (matEyes) matEyes->SetTextureOffset(engine::MAIN_TEXTURE, _eyesOffset);
}

// Runs until it is stopped, glancing somewhere new after every pause of half a second to four
// seconds.
engine::Routine AgentOrrin::IdleEyes() {
    auto& random = engine::EffectsRandom();
    for (;;) {
        co_await engine::Seconds(random.Range(0.5f, 4.0f));
        ShiftEyes({random.Range(-0.15f, 0.15f), random.Range(-0.05f, 0.1f)});
    }
}

// Stores the look and starts the clip; the outfit itself changes when the clip calls
// `ChangeClothes`. The save is updated at once, so the choice is kept there even if the clip is
// cut short.
void AgentOrrin::ChangeLook(Look look) {
    targetLook = std::move(look);
    changePending = true;
    if (Model* game = Controller::Model(); game && game->GameSave()) game->GameSave()->character = targetLook;
    if (animator) animator->SetTrigger("actionChangeClothes");
}

void AgentOrrin::LookSetRandom() {
    if (outfit) ChangeLook(outfit->GetRandomLook());
}

void AgentOrrin::LookOverride(const Look& look) {
    // A change still waiting for its moment is built on, so that two quick changes both count.
    Look base = changePending ? targetLook : (outfit ? outfit->CurrentLook() : Look::GetDefault());
    ChangeLook(base.OverrideWith(look));
}

void AgentOrrin::ChangeClothes() {
    // From here `LookOverride` builds on the outfit's current look again instead of `targetLook`.
    changePending = false;
    if (outfit) outfit->SetLook(targetLook);
}

void AgentOrrin::ChangeClothesSound() {
    if (AudioManager* audio = Audio()) audio->PlayOneShot(AudioManager::SoundEventName::clothes, GetNode().Position());
}

void AgentOrrin::OnOutfitUpdate() {
    if (animator && outfit) animator->SetBool("HasProp", outfit->CurrentLook().PropId() != Look::NONE);
}

namespace {
bool SameText(std::string_view a, std::string_view b) {
    // Lengths must match as well: "WAVE" equals "wave", but "waves" does not.
    return std::ranges::equal(a, b, [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}
} // namespace

// An id that matches none of the three does nothing.
void AgentOrrin::Action(const std::string& id) {
    if (SameText(id, ACTION_WAVE))
        Wave();
    else if (SameText(id, ACTION_TAKE_PHOTO))
        TakePhoto();
    else if (SameText(id, ACTION_CHANGE_OUTFIT))
        LookSetRandom();
}

// Without an animator nothing can be playing, so the answer is false.
bool AgentOrrin::HasTrigger(const std::string& id) const {
    if (!animator) return false;
    if (animator->IsInTransition(0)) return true;
    std::string_view trigger;
    if (SameText(id, ACTION_WAVE))
        trigger = "actionWave";
    else if (SameText(id, ACTION_TAKE_PHOTO))
        trigger = "actionTakePhoto";
    else if (SameText(id, ACTION_CHANGE_OUTFIT))
        trigger = "actionChangeClothes";
    else
        return false;
    // Covers both stages of an action: asked for but not yet taken up, and playing. The second
    // works because the state carries the trigger's name as its tag.
    return animator->IsTriggerSet(trigger) || animator->CurrentState(0).IsTag(trigger);
}

void AgentOrrin::Wave() {
    if (animator) animator->SetTrigger("actionWave");
    if (AudioManager* audio = Audio()) audio->PlayOneShot(AudioManager::SoundEventName::knock, GetNode().Position());
}

void AgentOrrin::TakePhoto() {
    if (animator) animator->SetTrigger("actionTakePhoto");
}

void AgentOrrin::GameStart() {
    if (animator) animator->SetBool("GamePlay", true);
}

void AgentOrrin::GameEnd() {
    if (animator) animator->SetBool("GamePlay", false);
}

bool AgentOrrin::AllowIdleAnimations() const {
    return animator && animator->GetBool("IdleAllow");
}

void AgentOrrin::SetAllowIdleAnimations(bool value) {
    if (animator) animator->SetBool("IdleAllow", value);
}

// `id` is the name of the animator's float parameter itself; an empty one is ignored.
void AgentOrrin::Activity(const std::string& id, float value) {
    if (animator && !id.empty()) animator->SetFloat(id, value);
}

engine::NavMeshAgent* AgentOrrin::NavAgent() const {
    return agent.Get();
}

engine::Node* AgentOrrin::Body() const {
    return model.Get();
}

engine::Node* AgentOrrin::Head() const {
    return head.Get();
}

engine::AudioEmitter* AgentOrrin::snapshot() const {
    return _snapshot.Get();
}

glm::vec3 AgentOrrin::GetDestination() const {
    return agent ? agent->Destination() : GetNode().Position();
}

// Falls back to his present rotation when no heading was asked for, so callers get a usable value
// either way.
glm::quat AgentOrrin::GetTargetRotation() const {
    return targetRotation.value_or(GetNode().Rotation());
}

bool AgentOrrin::InDialog() const {
    const DialogView* view = DialogView::Instance();
    return view && view->HasDialogs();
}

// Silent during dialogs and in a world that names no footstep event.
void AgentOrrin::OnStep() {
    if (InDialog()) return;
    const std::string event = agents::WorldFootstepEvent();
    if (event.empty()) return;
    if (AudioManager* audio = Audio()) audio->PlaySoundByName(event, GetNode().Position());
}

void AgentOrrin::PlaySound(const std::string& eventname) {
    if (InDialog()) return;
    if (AudioManager* audio = Audio()) audio->PlaySoundByName(eventname, GetNode().Position());
}

void AgentOrrin::PropShow(const std::string& id) {
    if (id != "phone" || !outfit) return;
    // Remembers what he carried before the phone, so that `PropHide` can give it back.
    currentProp = outfit->CurrentLook().PropId();
    outfit->PropShow("phone", true);
}

void AgentOrrin::PropHide(const std::string& id) {
    if (id != "phone" || !outfit) return;
    outfit->PropHide("phone");
    outfit->PropShow(currentProp);
    currentProp.clear();
}

void AgentOrrin::PropAction(const std::string& id) {
    if (id != "takePhoto") return;
    if (AudioManager* audio = Audio()) {
        // Sounds at the camera, as if the player's own view took the picture, and at his position
        // when there is no main camera.
        const engine::Camera* camera = engine::Camera::Main();
        audio->PlayOneShot(AudioManager::SoundEventName::takePhoto,
                           camera ? camera->GetNode().Position() : GetNode().Position());
    }
    agents::ShowPhotoFlash(0.1f);
}

void AgentOrrin::OnTriggerEnter(engine::Collider& other) {
    agents::EnterWorldTrigger(other);
}

// Undoes what `Init` set up, so that the character can be used again: the outfit subscription,
// routines, tweens and eye material all go. The base class comes last, while everything above
// still works on a live object.
void AgentOrrin::Destroy() {
    StopRoutine(coLookAtEnd);
    if (outfit) outfit->OnUpdate.RemoveAll(this);
    inited = false;
    // Freezes the pose; `Init` sets the speed back to 1.
    if (animator) animator->SetSpeed(0);
    StopAllRoutines();
    coIdleEyes = {};
    matEyes = nullptr;
    engine::Tween::KillTarget(*this);
    engine::Tween::KillId(this);
    Poolable::Destroy();
}

} // namespace brindlemoor
