/*
 * Walks an animal between random points of a polygon and feeds its real speed to the state
 * machine. Init reads the slot's areas, chooses "default" and warps the animal to a point there.
 * GotoNextPoint then draws a point and passes it to SetAgentDestination, which moves it onto the
 * navigation mesh and picks the speed, while FrameStep turns the agent's velocity into animator
 * parameters every frame. Init has to come before the wandering: with no area chosen, the
 * one-argument GotoNextPoint does nothing.
 */
#include "world/agents/AgentAnimal.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/animation/StateMachine.h"
#include "engine/core/Description.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/DebugLine.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace brindlemoor {

namespace {
constexpr int DIRECTION_CHECKS = 10;
constexpr float SAMPLE_REACH = 5;
constexpr float LONG_HOP = 2; // units beyond which a hop is taken at the long-distance speed
// Slower movement than this counts as standing, so that "Speed" reaches exactly 0.
constexpr float STILL = 0.01f;
constexpr float SPEED_DAMP = 0.1f;
// What `drawDebug` shows, and for how long: the area's outline, and the way to the destination with a mark there.
constexpr engine::Color AREA_COLOR{1, 0.85f, 0.2f, 1};
constexpr float AREA_SECONDS = 10;
constexpr engine::Color WAY_COLOR{1, 1, 1, 1};
constexpr float WAY_SECONDS = 4;
} // namespace

void AgentAnimal::Describe(engine::Description<AgentAnimal>& type) {
    type.Base<AgentBase>();
    type.Field("agent", &AgentAnimal::agent);
    type.Field("longDistanceSpeed", &AgentAnimal::longDistanceSpeed);
    type.Field("shortDistanceSpeed", &AgentAnimal::shortDistanceSpeed);
    type.Field("minimumDistance", &AgentAnimal::minimumDistance);
    type.Field("drawDebug", &AgentAnimal::drawDebug);
}
ENGINE_REGISTER(AgentAnimal);

void AgentGeneric::Describe(engine::Description<AgentGeneric>& type) {
    type.Base<AgentBase>();
}
ENGINE_REGISTER(AgentGeneric);

void AgentAnimal::Init(QuestModel* questModel) {
    AgentBase::Init(questModel);
    // An animal no model holds has no slot, and so no area to walk in.
    areas = model ? agents::SlotAreas(*model) : std::vector<brindlemoor::Area>{};
    // SetArea keeps the current name when it finds no match, so without this a second Init on a
    // slot lacking "default" would carry over the name chosen for the slot before.
    areaName.clear();
    SetArea("default");
    state = AgentState::WALKING;
    if (!agent) return;
    // A model's slot without a "default" area gives no point to start from, and the animal starts at the origin
    // until its species chooses an area.
    if (model) agent->Warp(GetRandomPoint(Area(), areaBounds()));
    agent->SetUpdateRotation(true);
    agent->SetAutoBraking(false);
}

void AgentAnimal::Destroy() {
    // Routines stop first, so that none goes on running after the base has dropped the model.
    StopAllRoutines();
    AgentBase::Destroy();
}

const std::vector<glm::vec3>* AgentAnimal::Area() const {
    if (areaName.empty()) return nullptr;
    for (const auto& area : areas)
        if (area.name == areaName) return &area.points;
    return nullptr;
}

engine::Bounds AgentAnimal::areaBounds() const {
    const auto* area = Area();
    return area ? GetBounds(*area) : GetBounds({});
}

void AgentAnimal::SetArea(const std::string& name) {
    for (const auto& area : areas)
        if (area.name == name) {
            areaName = name;
            return;
        }
}

void AgentAnimal::GotoNextPoint(float degrees) {
    if (const auto* area = Area()) GotoNextPoint(degrees, *area, areaBounds());
}

// Works on the polygon it is given, which need not be the chosen area. `bounds` should enclose
// that polygon, since the draws are made inside it.
void AgentAnimal::GotoNextPoint(float degrees, const std::vector<glm::vec3>& area, const engine::Bounds& bounds) {
    const engine::Node& node = GetNode();
    const auto acceptable = [&](const glm::vec3& candidate) {
        glm::vec3 way = candidate - node.Position();
        // Drawn points lie at height 0 whatever the ground does, so distance and direction are
        // compared in the horizontal plane only.
        way.y = 0;
        const float distance = glm::length(way);
        if (distance < minimumDistance) return false;
        // Where the animal already stands there is no way to turn for.
        if (distance == 0) return true;
        glm::vec3 forward = node.Forward();
        forward.y = 0;
        // An animal facing straight up or down has no horizontal heading to measure from, and
        // normalizing a zero vector would give no usable number.
        if (glm::length(forward) == 0) return true;
        const float cosine = glm::dot(glm::normalize(forward), way / distance);
        // Rounding can push the cosine just past 1, where acos yields NaN and a point dead ahead
        // would be refused; hence the clamp. Example: facing +x with the point toward +z, the
        // cosine is 0 and the angle 90, which passes for `degrees` 120 and fails for 60.
        return glm::degrees(std::acos(std::clamp(cosine, -1.0f, 1.0f))) <= degrees;
    };
    randomPoint = GetRandomPoint(&area, bounds);
    // At most ten points are tested. When all ten fail, the eleventh is taken untested, so it may
    // lie behind the animal or too near, but there is a point to go to in any case.
    for (int check = 0; check < DIRECTION_CHECKS && !acceptable(randomPoint); ++check)
        randomPoint = GetRandomPoint(&area, bounds);
    SetAgentDestination(randomPoint);
    if (drawDebug && !area.empty())
        if (engine::Scene* scene = GetNode().GetScene())
            for (std::size_t i = 0; i < area.size(); ++i)
                engine::DebugLine::Draw(*scene, area[i], area[(i + 1) % area.size()], AREA_COLOR, AREA_SECONDS);
}

void AgentAnimal::SetAgentDestination(const glm::vec3& destination) {
    const auto sampled = engine::NavMesh::SamplePosition(destination, SAMPLE_REACH, engine::NavMesh::WALKABLE);
    // The speed is chosen after the new destination has been accepted, because it depends on the
    // distance left on this hop: with the default speeds, 5 units left give 1 and 1.5 units give
    // 0.5. If any condition fails, the old speed stays too.
    if (agent && agent->IsActiveAndEnabled() && sampled && agent->SetDestination(sampled->position))
        agent->SetSpeed(agent->RemainingDistance() > LONG_HOP ? longDistanceSpeed : shortDistanceSpeed);
    if (!drawDebug) return;
    if (engine::Scene* scene = GetNode().GetScene()) {
        // With no walkable point in reach the line leads to the point that was asked for, although
        // the agent was not sent there.
        const glm::vec3 to = sampled ? sampled->position : destination;
        engine::DebugLine::Draw(*scene, GetNode().Position(), to, WAY_COLOR, WAY_SECONDS);
        engine::DebugLine::DrawRay(*scene, to, glm::vec3(0, 1, 0), WAY_COLOR, WAY_SECONDS);
    }
}

void AgentAnimal::Update() {
    FrameStep();
}

void AgentAnimal::FrameStep() {
    if (!agent || !animator) return;
    float speed = glm::length(agent->Velocity());
    if (speed < STILL) speed = 0;
    // A halt, or a start out of the idle state, writes the speed as it is; changes while already
    // moving go through SPEED_DAMP.
    if (speed == 0 || animator->CurrentState(0).IsName("Locomotion.Idle"))
        animator->SetFloat("Speed", speed);
    else
        animator->SetFloat("Speed", speed, SPEED_DAMP);
    // Held between 0.1 and 1: with a long-distance speed of 2, moving at 1 gives 0.5, while
    // standing still gives 0.1 rather than 0. A long-distance speed of 0 also ends at 0.1, without
    // dividing by it.
    animator->SetFloat("NormalizedSpeed",
                       std::clamp(longDistanceSpeed > 0 ? speed / longDistanceSpeed : 0.0f, 0.1f, 1.0f));
}

} // namespace brindlemoor
