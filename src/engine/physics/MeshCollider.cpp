#include "engine/physics/MeshCollider.h"

#include <algorithm>
#include <deque>
#include <span>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "engine/core/Digest.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// Appends a mesh's triangles carried by `placement`, keeping their fronts where they were.
void AppendMesh(const Mesh& mesh, const glm::mat4& placement, std::vector<glm::vec3>& corners) {
    const bool mirrored = glm::determinant(glm::mat3(placement)) < 0;
    const auto& positions = mesh.positions;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const auto a = mesh.indices[i];
        const auto b = mesh.indices[mirrored ? i + 2 : i + 1];
        const auto c = mesh.indices[mirrored ? i + 1 : i + 2];
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
        for (auto corner : {a, b, c}) corners.push_back(glm::vec3(placement * glm::vec4(positions[corner], 1)));
    }
}

// Trees of this many triangles or more are kept after their colliders have gone, the latest few of them, so that
// scenery loaded again (a world opened once more) is not sorted anew: its corners are the same, and so is the tree.
constexpr std::size_t KEPT_FROM_TRIANGLES = 4096;
constexpr std::size_t KEPT_TREES = 8;

struct KeptTree {
    std::uint64_t digest = 0;
    std::shared_ptr<const TriangleTree> tree;
    std::vector<std::uint32_t> origins; // where each of the tree's triangles lay in the corners it was made from
};

// The tree sorted its triangles: the corners match when each of its triangles is the one it came from.
bool MadeFrom(const KeptTree& kept, const std::vector<glm::vec3>& corners) {
    const auto& sorted = kept.tree->Corners();
    if (sorted.size() != corners.size()) return false;
    for (std::size_t t = 0; t < kept.origins.size(); ++t)
        for (std::size_t k = 0; k < 3; ++k)
            if (sorted[3 * t + k] != corners[3 * std::size_t{kept.origins[t]} + k]) return false;
    return true;
}

std::shared_ptr<const TriangleTree> MakeTree(std::vector<glm::vec3> corners) {
    if (corners.size() / 3 < KEPT_FROM_TRIANGLES) return std::make_shared<TriangleTree>(std::move(corners));
    static std::deque<KeptTree> kept;
    const std::uint64_t digest = Digest(DIGEST_START, std::span<const glm::vec3>(corners));
    const auto found = std::ranges::find_if(
        kept, [&](const KeptTree& entry) { return entry.digest == digest && MadeFrom(entry, corners); });
    if (found != kept.end()) return found->tree;
    KeptTree entry{.digest = digest};
    entry.tree = std::make_shared<TriangleTree>(std::move(corners), &entry.origins);
    kept.push_front(std::move(entry));
    if (kept.size() > KEPT_TREES) kept.pop_back();
    return kept.front().tree;
}

} // namespace

ENGINE_REGISTER(MeshCollider);

void MeshCollider::Describe(Description<MeshCollider>& type) {
    type.Base<Collider>();
    type.Field("mesh", &MeshCollider::mesh);
    type.Field("includeChildren", &MeshCollider::includeChildren);
}

void MeshCollider::SetMesh(std::shared_ptr<Mesh> value) {
    mesh = std::move(value);
    Gather();
}

void MeshCollider::SetIncludeChildren(bool value) {
    includeChildren = value;
    Gather();
}

void MeshCollider::Gather() {
    gathered = false;
}

void MeshCollider::OnEnable() {
    Gather();
    Collider::OnEnable();
}

const Mesh* MeshCollider::OwnMesh() const {
    if (mesh) return mesh.get();
    const auto* renderer = GetNode().GetComponent<MeshRenderer>();
    return renderer && !dynamic_cast<const SkinnedMeshRenderer*>(renderer) ? renderer->GetMesh().get() : nullptr;
}

const TriangleTree& MeshCollider::Tree() const {
    const Mesh* own = OwnMesh();
    const std::uint64_t version = own ? own->Version() : 0;
    if (gathered && own == treeMesh && version == treeVersion) return *tree;
    std::vector<MeshRenderer*> renderers;
    if (includeChildren) {
        GetNode().GetComponentsInChildren(renderers);
        // Skinned meshes bend every frame: they are no scenery. A part on another layer is another thing.
        std::erase_if(renderers, [this](MeshRenderer* renderer) {
            const Node& part = renderer->GetNode();
            return &part == &GetNode() || part.Layer() != GetNode().Layer() || !renderer->GetMesh() ||
                   dynamic_cast<SkinnedMeshRenderer*>(renderer);
        });
    }
    // Room for every corner at once: a large scenery's corners would otherwise be held with room to spare.
    std::size_t count = own ? own->indices.size() : 0;
    for (const MeshRenderer* renderer : renderers) count += renderer->GetMesh()->indices.size();
    std::vector<glm::vec3> corners;
    corners.reserve(count);
    if (own) AppendMesh(*own, glm::mat4(1), corners);
    const glm::mat4 toLocal = renderers.empty() ? glm::mat4(1) : GetNode().WorldToLocal();
    for (const MeshRenderer* renderer : renderers)
        AppendMesh(*renderer->GetMesh(), toLocal * renderer->GetNode().LocalToWorld(), corners);
    tree = MakeTree(std::move(corners));
    gathered = true;
    treeMesh = own;
    treeVersion = version;
    return *tree;
}

std::optional<RaycastHit> MeshCollider::Raycast(const Ray& ray, float maxDistance) const {
    const TriangleTree& triangles = Tree();
    if (triangles.Empty()) return std::nullopt;
    const glm::mat4& toWorld = GetNode().LocalToWorld();
    const glm::mat4 toLocal = glm::inverse(toWorld);
    const glm::vec3 origin = glm::vec3(toLocal * glm::vec4(ray.origin, 1));
    const glm::vec3 direction = glm::vec3(toLocal * glm::vec4(ray.direction, 0));
    // The tree's distances are in lengths of the carried direction, which are those of the ray's own.
    const bool mirrored = glm::determinant(glm::mat3(toWorld)) < 0;
    const auto hit = triangles.Raycast(origin, direction, maxDistance, mirrored);
    if (!hit) return std::nullopt;
    const glm::vec3 normal = glm::transpose(glm::inverse(glm::mat3(toWorld))) * hit->normal;
    return RaycastHit{.point = ray.origin + ray.direction * hit->distance,
                      .normal = glm::normalize(normal),
                      .distance = hit->distance,
                      .collider = Ref<Collider>(const_cast<MeshCollider*>(this))};
}

Bounds MeshCollider::WorldBounds() const {
    return Tree().Box().Transformed(GetNode().LocalToWorld());
}

ColliderVolume MeshCollider::WorldVolume() const {
    const Bounds& box = Tree().Box();
    const glm::mat4& toWorld = GetNode().LocalToWorld();
    ColliderVolume volume{.shape = ColliderVolume::Shape::BOX};
    if (box.Empty()) return volume;
    volume.center = glm::vec3(toWorld * glm::vec4(box.Center(), 1));
    for (int axis = 0; axis < 3; ++axis) {
        const glm::vec3 column(toWorld[axis]);
        const float scale = glm::length(column);
        volume.axes[axis] = scale > 0 ? column / scale : glm::vec3(0);
        volume.halfSize[axis] = box.Size()[axis] * 0.5f * scale;
    }
    return volume;
}

void MeshCollider::AppendTriangles(std::vector<glm::vec3>& corners) const {
    const auto& local = Tree().Corners();
    const glm::mat4& toWorld = GetNode().LocalToWorld();
    const bool mirrored = glm::determinant(glm::mat3(toWorld)) < 0;
    for (std::size_t i = 0; i + 2 < local.size(); i += 3) {
        corners.push_back(glm::vec3(toWorld * glm::vec4(local[i], 1)));
        corners.push_back(glm::vec3(toWorld * glm::vec4(local[mirrored ? i + 2 : i + 1], 1)));
        corners.push_back(glm::vec3(toWorld * glm::vec4(local[mirrored ? i + 1 : i + 2], 1)));
    }
}

} // namespace engine
