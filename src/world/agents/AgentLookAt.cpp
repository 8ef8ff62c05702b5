/*
 * Turns a head toward a point by smoothing two values: a look position that swings round the head,
 * and a weight that moves between 0 and 1. SetTarget only records the point and starts the look;
 * LateUpdate advances both values and passes them to the LookAt component. Without a head, OnStart
 * disables the component.
 */
#include "world/agents/AgentLookAt.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/LookAt.h"
#include "engine/core/Description.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"

namespace brindlemoor {

namespace {
constexpr float NEAREST = 2;   // a target closer to the head than this ends the look
// Close to a full turn a second: at 60 frames a second, about 0.105 radians or 6 degrees a frame.
constexpr float SWING = 6.28f; // radians a second that the look swings round
constexpr float BODY_WEIGHT = 0.4f;
constexpr float CLAMP_WEIGHT = 0.5f;

/// `from` turned toward `to` by at most `radians`, taking `to`'s length at once.
glm::vec3 RotateTowards(const glm::vec3& from, const glm::vec3& to, float radians) {
    const float toLength = glm::length(to);
    // A vector of almost no length has no direction to turn from or to.
    if (glm::length(from) < 1e-6f || toLength < 1e-6f) return to;
    const glm::vec3 a = glm::normalize(from), b = to / toLength;
    const float angle = std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
    if (angle <= radians) return to;
    glm::vec3 axis = glm::cross(a, b);
    // Opposite directions have a zero cross product, so any perpendicular axis serves. The y axis
    // is tried unless `a` is nearly vertical, where that product would vanish as well.
    if (glm::length(axis) < 1e-6f) axis = std::abs(a.y) < 0.9f ? glm::cross(a, {0, 1, 0}) : glm::cross(a, {1, 0, 0});
    return glm::angleAxis(radians, glm::normalize(axis)) * a * toLength;
}
} // namespace

void AgentLookAt::Describe(engine::Description<AgentLookAt>& type) {
    type.Field("head", &AgentLookAt::head);
    type.Field("lookAtCoolTime", &AgentLookAt::lookAtCoolTime);
    type.Field("lookAtHeatTime", &AgentLookAt::lookAtHeatTime);
    type.Operation("SetTarget", &AgentLookAt::LookAtNode);
    type.Operation("SetTargetUpDown", &AgentLookAt::LookUpDownAtNode);
    type.Operation("SetIdle", &AgentLookAt::SetIdle);
}
ENGINE_REGISTER(AgentLookAt);

void AgentLookAt::OnStart() {
    if (!head) {
        SetEnabled(false);
        return;
    }
    animator = GetNode().GetComponent<engine::LookAt>();
    if (animator) animator->SetHead(head.Get());
    // Starts one unit ahead of the head, so that the first look swings out from where it already
    // faces.
    lookAtPosition = head->Position() + head->Rotation() * glm::vec3(0, 0, 1);
}

void AgentLookAt::SetTarget(const glm::vec3& point, bool lookUpDownEnabled) {
    looking = true;
    target = point;
    // Uses the head's height at the moment of the call, which keeps the gaze level; it is not
    // updated as the head moves.
    if (!lookUpDownEnabled && head) target.y = head->Position().y;
}

void AgentLookAt::LookAtNode(engine::Node* node) {
    if (node) SetTarget(node->Position(), false);
}

void AgentLookAt::LookUpDownAtNode(engine::Node* node) {
    if (node) SetTarget(node->Position(), true);
}

void AgentLookAt::LateUpdate() {
    if (!head) return;
    const float deltaTime = engine::Time::DeltaTime();
    const glm::vec3 from = head->Position();
    // Moving away again does not resume the look here; that takes another SetTarget. The look
    // position goes on swinging while the weight fades.
    if (glm::distance(target, from) < NEAREST) looking = false;
    const float goal = looking ? 1.0f : 0.0f;
    lookAtPosition = from + RotateTowards(lookAtPosition - from, target - from, SWING * deltaTime);
    // Rising uses the heat time and falling the cool time, each being the seconds for the whole
    // way. With a heat time of 0.5 and frames of 0.02 s, the step is 0.04, or 25 frames from 0 to
    // 1. A remainder no larger than the step lands exactly on the goal, so the weight never
    // overshoots.
    const float step = deltaTime / (goal > lookAtWeight ? lookAtHeatTime : lookAtCoolTime);
    lookAtWeight =
        std::abs(goal - lookAtWeight) <= step ? goal : lookAtWeight + std::copysign(step, goal - lookAtWeight);
    if (!animator) return;
    animator->SetWeight(lookAtWeight);
    animator->SetBodyWeight(BODY_WEIGHT);
    animator->SetHeadWeight(1);
    animator->SetClampWeight(CLAMP_WEIGHT);
    animator->SetTarget(lookAtPosition);
}

} // namespace brindlemoor
