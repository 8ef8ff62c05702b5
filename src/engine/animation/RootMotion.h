// Root motion: a character's clips carry it. The root joint's travel over the ground and its turn about the
// vertical are taken out of the pose and move the character's node instead, so that feet never slide.
#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/animation/Clip.h"
#include "engine/core/Description.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {

class RootMotion;

/// A component on the character's node that takes the frame's root motion itself, in place of the node being moved.
class RootMotionListener {
public:
    /// `deltaPosition` is in world space; `deltaRotation` turns the node about its vertical, applied before its
    /// rotation (the new rotation is `deltaRotation * rotation`).
    virtual void OnRootMotion(RootMotion& motion, const glm::vec3& deltaPosition, const glm::quat& deltaRotation) = 0;

protected:
    ~RootMotionListener() = default;
};

/// Sits beside a `StateMachine`. Each frame the clips of the machine's first layer say how far `root` (a joint below
/// the node) travelled over the ground and how far it turned about the vertical, weighted as they are posed; the
/// pose then keeps the root over the node's origin, facing as it does at rest, its height and its other turns
/// untouched. The motion goes to the node's `RootMotionListener`s when it has any; otherwise to its navigation agent
/// when the agent's own position updates are off (the agent moves over the mesh, the node follows it); otherwise it
/// moves and turns the node. A frame that takes no time moves nothing.
class RootMotion : public Component {
public:
    static void Describe(Description<RootMotion>& type);

    Node* Root() const { return root.Get(); }
    void SetRoot(Node* joint);

    // Called by the state machine while it poses.
    void BeginPose();
    /// A clip played from `from` to `to` seconds of running time under `wrap`, with the pose's weight.
    void AddClip(const Clip& clip, WrapMode wrap, double from, double to, float weight);
    void EndPose(float deltaTime);

private:
    /// A stretch of motion in the heading at its start: travel in the node's space, and turn in degrees.
    struct Stretch {
        glm::vec3 travel{0};
        float turn = 0;
    };
    struct Tracks {
        const Clip* clip = nullptr;
        const ClipTrack* position = nullptr;
        const ClipTrack* rotation = nullptr;
    };

    /// The root's place below the node, found again when the root changes.
    bool Bind();
    const Tracks& TracksOf(const Clip& clip);
    Stretch Between(const Tracks& tracks, float from, float to) const;
    glm::vec3 PositionAt(const Tracks& tracks, float time) const;
    glm::quat RotationAt(const Tracks& tracks, float time) const;
    void Apply(const glm::vec3& worldTravel, const glm::quat& worldTurn);

    Ref<Node> root;

    Node* bound = nullptr;
    std::string path;
    glm::mat4 parentToNode{1}; // from the root's parent to the node, as the bones stood when bound
    glm::quat parentTurn{1, 0, 0, 0};
    glm::vec3 restPosition{0}; // in the node's space
    float restYaw = 0;
    std::vector<Tracks> tracks;

    Stretch frame;
    float weight = 0;
    glm::vec3 deltaPosition{0};
    glm::quat deltaRotation{1, 0, 0, 0};
};

} // namespace engine
