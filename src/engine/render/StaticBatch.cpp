/*
 * Merges the meshes below a node into fewer, larger ones, so that scenery takes fewer draws.
 * Combine sorts the eligible renderers into groups with equal draw settings and nearby centres,
 * bakes each group of two or more into one mesh on a new child node, and disables the originals.
 * The list of merged renderers carries over between calls and keeps both the originals and the
 * results out of later groups.
 */
#include "engine/render/StaticBatch.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Node.h"

namespace engine {

void StaticBatch::Describe(Description<StaticBatch>& type) {
    type.Field("cellSize", &StaticBatch::cellSize);
}
ENGINE_REGISTER(StaticBatch);

// Children added after this stay unmerged until Combine runs again.
void StaticBatch::OnStart() {
    Combine();
}

// Returns the number of merged meshes this call made. Vertices are baked relative to this node, so
// the result follows the node when it moves, but not an original that is moved on its own
// afterwards.
int StaticBatch::Combine() {
    std::vector<MeshRenderer*> found;
    GetNode().GetComponentsInChildren(found);
    const float cell = cellSize > 0 ? cellSize : 1e9f;

    // What must match for meshes to share a draw; the order of first appearance keeps the result the same each time.
    using Key = std::tuple<const Material*, int, bool, bool, int, int, std::string, int>;
    // The map sorts by material address, which can differ between runs, so the groups are walked
    // through `order` instead.
    std::map<Key, std::vector<MeshRenderer*>> groups;
    std::vector<Key> order;
    for (MeshRenderer* renderer : found) {
        if (dynamic_cast<SkinnedMeshRenderer*>(renderer) || !renderer->IsActiveAndEnabled()) continue;
        const auto& mesh = renderer->GetMesh();
        // A merged mesh has one renderer, which could not carry the separate values of several,
        // and baked vertices could not follow a skeleton.
        if (!mesh || mesh->indices.empty() || mesh->IsSkinned() || !renderer->Values().Empty()) continue;
        // Without this, a second call would merge the earlier results again, or an original that
        // has been enabled since.
        if (std::find(merged.begin(), merged.end(), Ref<MeshRenderer>(renderer)) != merged.end()) continue;
        const glm::vec3 center = renderer->WorldBounds().Center();
        const Key key{renderer->GetMaterial().get(),
                      renderer->GetNode().Layer(),
                      renderer->CastShadows(),
                      renderer->ReceiveShadows(),
                      static_cast<int>(std::floor(center.x / cell)),
                      static_cast<int>(std::floor(center.z / cell)),
                      renderer->SortingLayer(),
                      renderer->OrderInLayer()};
        auto& group = groups[key];
        if (group.empty()) order.push_back(key);
        group.push_back(renderer);
    }

    const glm::mat4 toBatch = GetNode().WorldToLocal();
    int made = 0;
    for (const Key& key : order) {
        const auto& group = groups[key];
        // A lone renderer gains nothing from merging. It stays enabled and unlisted, so a later
        // call may still group it.
        if (group.size() < 2) continue;
        // The merged mesh is centred on its own node, so that the camera knows how far off it lies.
        Bounds around;
        for (MeshRenderer* renderer : group) around.Encapsulate(renderer->WorldBounds());
        const glm::vec3 center = glm::vec3(toBatch * glm::vec4(around.Center(), 1));
        // Takes the centre away from each vertex; the holder's local position adds it back, so
        // nothing shifts on screen.
        const glm::mat4 toMerged = glm::translate(glm::mat4(1), -center) * toBatch;
        auto mesh = std::make_shared<Mesh>();
        const bool anyUv =
            std::any_of(group.begin(), group.end(), [](MeshRenderer* r) { return !r->GetMesh()->uv0.empty(); });
        // Its lists are made to measure: the merged mesh lives as long as the scenery.
        std::size_t vertices = 0;
        std::size_t indices = 0;
        for (MeshRenderer* renderer : group) {
            vertices += renderer->GetMesh()->positions.size();
            // Rounds down to whole triangles, as the copying loop does: 8 indices count as 6.
            indices += renderer->GetMesh()->indices.size() / 3 * 3;
        }
        mesh->positions.reserve(vertices);
        mesh->normals.reserve(vertices);
        mesh->colors.reserve(vertices);
        if (anyUv) mesh->uv0.reserve(vertices);
        mesh->indices.reserve(indices);
        for (MeshRenderer* renderer : group) {
            const Mesh& part = *renderer->GetMesh();
            const glm::mat4 placement = toMerged * renderer->GetNode().LocalToWorld();
            // Normals need the inverse transpose to stay perpendicular under uneven scaling:
            // stretching x by 2 turns 1 1 0 into 0.5 1 0. The length changes too, hence the
            // division below.
            const glm::mat3 turn = glm::inverseTranspose(glm::mat3(placement));
            // A mirroring placement turns triangles inside out; their corners are swapped back.
            const bool mirrored = glm::determinant(glm::mat3(placement)) < 0;
            // Taken before this part's vertices are added. After a part of 24 vertices, index 3 of
            // the next one becomes 27.
            const auto base = static_cast<std::uint32_t>(mesh->positions.size());
            for (std::size_t v = 0; v < part.positions.size(); ++v) {
                mesh->positions.push_back(glm::vec3(placement * glm::vec4(part.positions[v], 1)));
                const glm::vec3 normal = part.normals.empty() ? glm::vec3(0, 0, -1) : part.normals[v];
                const glm::vec3 turned = turn * normal;
                const float length = glm::length(turned);
                mesh->normals.push_back(length > 0 ? turned / length : normal);
                mesh->colors.push_back(part.colors.empty() ? glm::u8vec4(255) : part.colors[v]);
                if (anyUv) mesh->uv0.push_back(part.uv0.empty() ? glm::vec2(0) : part.uv0[v]);
            }
            for (std::size_t i = 0; i + 2 < part.indices.size(); i += 3) {
                mesh->indices.push_back(base + part.indices[i]);
                // A mirrored triangle 0 1 2 is written as 0 2 1.
                mesh->indices.push_back(base + part.indices[mirrored ? i + 2 : i + 1]);
                mesh->indices.push_back(base + part.indices[mirrored ? i + 1 : i + 2]);
            }
        }
        mesh->MarkChanged();
        // The first renderer can speak for the group, because the settings copied from it below
        // are all part of the key.
        MeshRenderer& first = *group.front();
        Node& holder = GetNode().AddChild(fmt::format("Batch {}", made));
        holder.SetLayer(first.GetNode().Layer());
        holder.SetLocalPosition(center);
        auto& renderer = holder.AddComponent<MeshRenderer>();
        renderer.SetMesh(std::move(mesh));
        renderer.SetMaterial(first.GetMaterial());
        renderer.SetCastShadows(first.CastShadows());
        renderer.SetReceiveShadows(first.ReceiveShadows());
        renderer.SetSortingLayer(first.SortingLayer());
        renderer.SetOrderInLayer(first.OrderInLayer());
        merged.emplace_back(renderer);
        for (MeshRenderer* original : group) {
            // Left enabled, the originals would be drawn on top of the merged mesh. Their nodes
            // and other components stay as they are.
            original->SetEnabled(false);
            merged.emplace_back(original);
        }
        ++made;
    }
    return made;
}

} // namespace engine
