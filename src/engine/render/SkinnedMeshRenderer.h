// Meshes that bend with joints: characters and their clothes, which share one skeleton.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

class Skeleton;

/// The most joints that one skinned mesh may follow.
inline constexpr int MAX_JOINTS = 48;

/// How a skinned mesh hangs on its joints: for each joint, its name and the matrix that carries the mesh's own
/// space into the joint's space as it was when the mesh was bound (the inverse bind matrix).
struct Skin {
    std::string name;
    std::vector<std::string> jointNames;
    std::vector<glm::mat4> inverseBind;
};

/// Draws a mesh whose vertices follow joints: each vertex goes with up to four of the skin's joints, by weight,
/// wherever the joints' nodes now are. Joints are ordinary nodes, so clips and state machines pose them, and code
/// can reach them after the pose (to turn a head, say). The renderer's own node does not move the mesh.
///
/// Meshes made for one skeleton (a body, its hats and shoes) are swapped by binding each to the same joints:
/// `Bind` finds its skin's joints by name in a `Skeleton`.
class SkinnedMeshRenderer : public MeshRenderer {
public:
    static void Describe(Description<SkinnedMeshRenderer>& type);

    const std::shared_ptr<Skin>& GetSkin() const { return skin; }
    void SetSkin(std::shared_ptr<Skin> value) { skin = std::move(value); }
    /// The joint nodes, one for each of the skin's joints, in its order.
    const std::vector<Ref<Node>>& Bones() const { return bones; }
    /// Follows the joints of `skeleton` that carry the skin's joint names. False, with a log line naming the
    /// first one missing, when the skeleton lacks one; the renderer then keeps the joints it had.
    bool Bind(const Skeleton& skeleton);

    Bounds WorldBounds() const override;
    void Collect(RenderContext& context) override;

    /// The matrices of the pose now, world from the mesh's bind space; empty while the renderer cannot draw.
    std::span<const glm::mat4> JointMatrices() const;

private:
    bool UpdateJoints() const;
    const std::vector<Bounds>& JointBounds() const;

    std::shared_ptr<Skin> skin;
    std::vector<Ref<Node>> bones;

    mutable std::vector<glm::mat4> jointMatrices;
    mutable std::vector<Bounds> jointBounds; // the mesh's parts, each in the space of the joint that moves it most
    mutable const Mesh* jointBoundsMesh = nullptr;
    mutable std::uint64_t jointBoundsVersion = 0;
    mutable const Skin* jointBoundsSkin = nullptr;
};

} // namespace engine
