/*
 * Turns the current pose of the joint nodes into matrices and bounds for drawing a skinned mesh.
 * Binding resolves the skin's joint names to nodes, and from then on index i means the same joint
 * in the bones, the inverse bind matrices and the joint bounds. Matrices are rebuilt on request,
 * while the bounds in joint space are kept until the mesh, its version or the skin changes.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/Skeleton.h"
#include "engine/scene/Node.h"

namespace engine {

void SkinnedMeshRenderer::Describe(Description<SkinnedMeshRenderer>& type) {
    type.Base<MeshRenderer>();
    type.Field("skin", &SkinnedMeshRenderer::skin);
    type.Field("bones", &SkinnedMeshRenderer::bones);
}
ENGINE_REGISTER(SkinnedMeshRenderer);

bool SkinnedMeshRenderer::Bind(const Skeleton& skeleton) {
    if (!skin) {
        LogError("$Graphics# {}: a skinned mesh without a skin binds to nothing", Name());
        return false;
    }
    // Gathered apart from `bones`, so that a missing joint leaves the earlier binding untouched.
    std::vector<Ref<Node>> found;
    found.reserve(skin->jointNames.size());
    for (const auto& jointName : skin->jointNames) {
        Node* joint = skeleton.Find(jointName);
        if (!joint) {
            LogError("$Graphics# {}: the skeleton on {} has no joint '{}'", Name(), skeleton.Name(), jointName);
            return false;
        }
        found.emplace_back(joint);
    }
    bones = std::move(found);
    return true;
}

bool SkinnedMeshRenderer::UpdateJoints() const {
    jointMatrices.clear();
    // SetSkin leaves `bones` alone, so after a change of skin the counts may differ until the next
    // Bind.
    if (!skin || !mesh || bones.size() != skin->inverseBind.size() || bones.size() > MAX_JOINTS) return false;
    for (std::size_t i = 0; i < bones.size(); ++i) {
        const Node* bone = bones[i].Get();
        if (!bone) {
            // Drops the matrices already made: callers get a full set or none.
            jointMatrices.clear();
            return false;
        }
        // A vertex at height 1.5 on a joint bound at height 1 is 0.5 above it; with the joint now
        // at 3, it lands at 3.5.
        jointMatrices.push_back(bone->LocalToWorld() * skin->inverseBind[i]);
    }
    return true;
}

std::span<const glm::mat4> SkinnedMeshRenderer::JointMatrices() const {
    UpdateJoints();
    return jointMatrices;
}

const std::vector<Bounds>& SkinnedMeshRenderer::JointBounds() const {
    if (jointBoundsMesh == mesh.get() && jointBoundsSkin == skin.get() && mesh && jointBoundsVersion == mesh->Version())
        return jointBounds;
    jointBoundsMesh = mesh.get();
    jointBoundsSkin = skin.get();
    jointBoundsVersion = mesh ? mesh->Version() : 0;
    jointBounds.assign(skin ? skin->inverseBind.size() : 0, Bounds{});
    if (!mesh || !skin || mesh->joints.size() != mesh->positions.size()) return jointBounds;
    for (std::size_t v = 0; v < mesh->positions.size(); ++v) {
        // Each vertex counts with the joint that moves it most, where that joint carries it.
        const glm::vec4& weight = mesh->weights[v];
        int strongest = 0;
        // Weights 0.2, 0.5, 0.3, 0 pick slot 1; on a tie the earlier slot wins.
        for (int k = 1; k < 4; ++k)
            if (weight[k] > weight[strongest]) strongest = k;
        const std::size_t joint = mesh->joints[v][strongest];
        if (joint >= jointBounds.size()) continue;
        jointBounds[joint].Encapsulate(glm::vec3(skin->inverseBind[joint] * glm::vec4(mesh->positions[v], 1)));
    }
    return jointBounds;
}

Bounds SkinnedMeshRenderer::WorldBounds() const {
    Bounds bounds;
    if (!skin || !mesh) return bounds;
    const auto& parts = JointBounds();
    for (std::size_t i = 0; i < parts.size() && i < bones.size(); ++i) {
        const Node* bone = bones[i].Get();
        if (bone) bounds.Encapsulate(parts[i].Transformed(bone->LocalToWorld()));
    }
    // A vertex shared by several joints bends between them: allow for it by a tenth of the size.
    const glm::vec3 margin = bounds.Size() * 0.1f;
    // A box 2 units tall grows by 0.2 at each end, to 2.4.
    if (!bounds.Empty()) bounds = {bounds.min - margin, bounds.max + margin};
    return bounds;
}

void SkinnedMeshRenderer::Collect(RenderContext& context) {
    if (!mesh || mesh->indices.empty() || !mesh->IsSkinned()) return;
    if (context.frustum && !context.frustum->Sees(WorldBounds())) return;
    if (!UpdateJoints()) return;
    // The joint matrices already lead to world space, so the mesh's own matrix is the identity.
    context.list.AddMesh(*mesh, glm::mat4(1), MeshStyle(), Key(), jointMatrices);
}

} // namespace engine
