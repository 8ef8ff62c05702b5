// A character's head turned toward what it looks at, over whatever its clips pose.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/animation/Animated.h"
#include "engine/core/Description.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {

/// Once a frame, after every clip and state machine has posed, turns `head` (and `body` by its share, before it)
/// toward `target` in world space, by `weight` between the pose (0) and looking straight at it (1). The turn goes no
/// further than `clampWeight` allows: 0 lets it turn all the way round, 0.5 a quarter turn, 1 not at all. What the
/// head faces is taken from the character: the node's forward, as the head carries it when it is set or the
/// component is switched on, before the clips pose it. Each
/// frame starts again from the pose, so a head that no clip moves does not turn further and further, and a weight of
/// 0 (or switching the component off) gives the pose back untouched.
class LookAt : public Component, private detail::Animated {
public:
    static void Describe(Description<LookAt>& type);

    Node* Head() const { return head.Get(); }
    void SetHead(Node* joint);
    Node* Body() const { return body.Get(); }
    void SetBody(Node* joint);

    const glm::vec3& Target() const { return target; }
    void SetTarget(const glm::vec3& point) { target = point; }
    /// Weights above 1 count as 1.
    float Weight() const { return weight; }
    void SetWeight(float value) { weight = value; }
    float HeadWeight() const { return headWeight; }
    void SetHeadWeight(float value) { headWeight = value; }
    float BodyWeight() const { return bodyWeight; }
    void SetBodyWeight(float value) { bodyWeight = value; }
    float ClampWeight() const { return clampWeight; }
    void SetClampWeight(float value) { clampWeight = value; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// A joint's pose before the look, and what the look wrote over it.
    struct Joint {
        Ref<Node> bound;
        glm::vec3 forward{0, 0, 1}; // in the joint's own space
        glm::quat posed{1, 0, 0, 0};
        glm::quat written{1, 0, 0, 0};
        bool touched = false;
    };

    void Animate(float deltaTime) override;
    void Bind(Node* node, Joint& joint);
    /// Takes the joint's pose afresh when a clip has posed it since, and puts it back when none has.
    void Restore(Node* node, Joint& joint);
    void Turn(Node& node, Joint& joint, float share);
    void Release(Joint& joint);

    Ref<Node> head;
    Ref<Node> body;
    glm::vec3 target{0};
    float weight = 0;
    float headWeight = 1;
    float bodyWeight = 0;
    float clampWeight = 0.5f;

    Joint headJoint;
    Joint bodyJoint;
};

} // namespace engine
