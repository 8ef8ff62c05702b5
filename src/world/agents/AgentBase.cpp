/*
 * Links an agent to its quest model and its state machine, and supplies the polygon arithmetic for
 * walking areas. Init stores the model as a scene object and Destroy clears it; animation events
 * arriving outside that span are dropped. The calls that drive the state machine do nothing when
 * there is no animator.
 */
#include "world/agents/AgentBase.h"

#include "engine/animation/StateMachine.h"
#include "engine/core/Description.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Node.h"
#include "engine/system/Random.h"
#include "world/agents/AgentWorld.h"

namespace brindlemoor {

namespace {
constexpr int RANDOM_POINT_TRIES = 20;
} // namespace

void AgentBase::Describe(engine::Description<AgentBase>& type) {
    type.Field("animator", &AgentBase::animator);
    type.Operation("OnAnimatorEvent", &AgentBase::OnAnimatorEvent);
    type.Operation("SetTrigger", &AgentBase::SetTrigger);
    type.Operation("SetState", &AgentBase::SetState);
}
ENGINE_REGISTER(AgentBase);

void AgentBase::Init(QuestModel* questModel) {
    model = agents::ModelObject(questModel);
}

void AgentBase::Destroy() {
    model = nullptr;
}

bool AgentBase::OnClick(const engine::RaycastHit& /*hit*/) {
    return false;
}

void AgentBase::OnAnimatorEvent(const std::string& id) {
    if (engine::Component* held = model.Get()) agents::RecordModelEvent(*held, id);
}

engine::StateMachine* AgentBase::Animator() const {
    return animator.Get();
}

void AgentBase::SetTrigger(const std::string& id) {
    if (animator) animator->SetTrigger(id);
}

void AgentBase::SetBool(const std::string& id, bool value) {
    if (animator) animator->SetBool(id, value);
}

void AgentBase::SetFloat(const std::string& id, float value) {
    if (animator) animator->SetFloat(id, value);
}

void AgentBase::SetState(const std::string& id) {
    if (!animator || id.empty()) return;
    if (!animator->CurrentState(0).IsName(id)) animator->Play(id, 0, 0);
}

engine::Bounds AgentBase::GetBounds(std::span<const glm::vec3> polygon) {
    engine::Bounds box;
    // The box starts on the first corner, not at zero, or the origin would be drawn in: corners
    // with x from 5 to 8 would give a box from 0 to 8.
    box.min = box.max = polygon.empty() ? glm::vec3(0) : polygon.front();
    for (const glm::vec3& point : polygon) box.Encapsulate(point);
    return box;
}

bool AgentBase::ContainsPoint(const std::vector<glm::vec3>* polygon, const glm::vec3& point) {
    if (!polygon || polygon->empty()) return false;
    const auto& p = *polygon;
    bool inside = false;
    // `j` trails `i` by one and starts at the last corner, so the closing edge is tested as well.
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        const bool spans = (point.z >= p[i].z && point.z < p[j].z) || (point.z >= p[j].z && point.z < p[i].z);
        // Each edge crossed on the way toward +x flips the answer. In a square from 0 to 4, the
        // point (1, 2) crosses only the side at x = 4 and is inside. An edge of constant z never
        // spans, which keeps the divisor from being zero.
        if (spans && point.x < (p[j].x - p[i].x) * (point.z - p[i].z) / (p[j].z - p[i].z) + p[i].x) inside = !inside;
    }
    return inside;
}

glm::vec3 AgentBase::GetRandomPoint(const std::vector<glm::vec3>* polygon, std::optional<engine::Bounds> box) {
    if (!polygon || polygon->empty()) return glm::vec3(0);
    const engine::Bounds area = box.value_or(GetBounds(*polygon));
    auto& random = engine::EffectsRandom();
    for (int attempt = 0; attempt < RANDOM_POINT_TRIES; ++attempt) {
        const glm::vec3 candidate{random.Range(area.min.x, area.max.x), 0, random.Range(area.min.z, area.max.z)};
        if (ContainsPoint(polygon, candidate)) return candidate;
    }
    // A thin polygon fills little of its box, and one of two points contains nothing, so every
    // draw can miss. The corner is returned as stored, with its own height.
    return (*polygon)[static_cast<std::size_t>(random.Range(0, static_cast<int>(polygon->size())))];
}

} // namespace brindlemoor
