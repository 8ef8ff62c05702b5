/*
 * Turns a body joint and a head joint toward a world point, on top of the pose they already have.
 * Each Animate first undoes its own last turn through Restore, then turns the body and after it
 * the head, whose world rotation has by then changed with the body's. A Joint record remembers the
 * pose and the rotation written over it, and comparing the two with the node tells whether
 * something else has posed the joint since.
 */
#include "engine/animation/LookAt.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/scene/Node.h"

namespace engine {
namespace {

// Directions closer than this are one direction.
constexpr float SAME_WAY = 1e-6f;
constexpr float HALF_TURN = 180;

// The shortest rotation carrying direction `from` onto direction `to`, both of unit length.
glm::quat Between(const glm::vec3& from, const glm::vec3& to) {
    // Rounding can push the dot product just past 1, where acos has no value.
    const float cosine = std::clamp(glm::dot(from, to), -1.0f, 1.0f);
    glm::vec3 axis = glm::cross(from, to);
    if (glm::length(axis) < SAME_WAY) {
        if (cosine > 0) return {1, 0, 0, 0};
        // Straight behind: any axis across will do; the vertical one if it is across.
        axis = std::abs(from.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
        // Keeps only the part of the chosen axis that is square to `from`, so the half turn really
        // ends at `to`.
        axis = glm::cross(glm::cross(from, axis), from);
    }
    return glm::angleAxis(std::acos(cosine), glm::normalize(axis));
}

} // namespace

ENGINE_REGISTER(LookAt);

void LookAt::Describe(Description<LookAt>& type) {
    type.Field("head", &LookAt::head);
    type.Field("body", &LookAt::body);
    type.Field("target", &LookAt::target);
    type.Field("weight", &LookAt::weight);
    type.Field("headWeight", &LookAt::headWeight);
    type.Field("bodyWeight", &LookAt::bodyWeight);
    type.Field("clampWeight", &LookAt::clampWeight);
}

void LookAt::SetHead(Node* joint) {
    head = joint;
    Bind(joint, headJoint);
}

void LookAt::SetBody(Node* joint) {
    body = joint;
    Bind(joint, bodyJoint);
}

void LookAt::OnEnable() {
    Bind(body.Get(), bodyJoint);
    Bind(head.Get(), headJoint);
    JoinAnimation(*this, true);
}

void LookAt::Bind(Node* node, Joint& joint) {
    Release(joint);
    if (!node) return;
    joint.bound = node;
    // Whatever the joint's axes, it faces the way the character does as it stands now, before any clip has posed it.
    joint.forward = glm::normalize(glm::inverse(node->Rotation()) * GetNode().Forward());
}

void LookAt::OnDisable() {
    LeaveAnimation();
    Release(bodyJoint);
    Release(headJoint);
}

// The pose goes back only if the joint still holds what the look wrote; a newer rotation from
// elsewhere is left alone.
void LookAt::Release(Joint& joint) {
    if (Node* node = joint.bound.Get(); node && joint.touched && node->LocalRotation() == joint.written)
        node->SetLocalRotation(joint.posed);
    joint = {};
}

void LookAt::Restore(Node* node, Joint& joint) {
    // The node can change without SetHead or SetBody, as the fields are also described by name, so
    // the binding is checked every frame.
    if (joint.bound.Get() != node) Bind(node, joint);
    if (!node) return;
    if (joint.touched && node->LocalRotation() == joint.written)
        node->SetLocalRotation(joint.posed);
    else
        joint.posed = node->LocalRotation();
    joint.touched = false;
}

void LookAt::Turn(Node& node, Joint& joint, float share) {
    if (share > 0) {
        const glm::vec3 facing = glm::normalize(node.Rotation() * joint.forward);
        const glm::vec3 toward = target - node.Position();
        if (glm::length(toward) > SAME_WAY) {
            glm::quat turn = Between(facing, glm::normalize(toward));
            // With clampWeight 0.5 the limit is 90 degrees: a target 120 degrees away is cut to
            // 90, and a share of 0.5 then turns the joint by 45.
            const float most = glm::radians(HALF_TURN * (1 - std::clamp(clampWeight, 0.0f, 1.0f)));
            const float angle = glm::angle(turn);
            if (angle > most && angle > 0) turn = glm::slerp(glm::quat(1, 0, 0, 0), turn, most / angle);
            turn = glm::slerp(glm::quat(1, 0, 0, 0), turn, share);
            node.SetRotation(glm::normalize(turn * node.Rotation()));
        }
    }
    // Read back from the node even when nothing turned, because Restore compares local rotations
    // for exact equality.
    joint.written = node.LocalRotation();
    joint.touched = true;
}

void LookAt::Animate(float) {
    // The body first: the head hangs below it.
    Node* bodyNode = body.Get();
    Node* headNode = head.Get();
    Restore(bodyNode, bodyJoint);
    Restore(headNode, headJoint);
    const float share = std::clamp(weight, 0.0f, 1.0f);
    if (bodyNode) Turn(*bodyNode, bodyJoint, share * std::clamp(bodyWeight, 0.0f, 1.0f));
    if (headNode) Turn(*headNode, headJoint, share * std::clamp(headWeight, 0.0f, 1.0f));
}

} // namespace engine
