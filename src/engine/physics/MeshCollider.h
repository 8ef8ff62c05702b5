// A collider made of triangles: the ground, cliffs, rocks and trees of a world.
#pragma once

#include <memory>

#include "engine/physics/Collider.h"
#include "engine/physics/TriangleTree.h"

namespace engine {

class Mesh;

/// The triangles of `mesh`, or of the mesh that its node's renderer draws; with `includeChildren`, also those of
/// every mesh drawn below its node on its node's layer (a renderer switched off still counts, one on an inactive node
/// does not), so that one collider covers a model's whole ground while its water, on a layer of its own, has its own.
/// Its own mesh is followed when it changes; the meshes below are gathered when it is switched on, and again on
/// `Gather`, so they suit still scenery. Rays meet front faces only.
class MeshCollider : public Collider {
public:
    static void Describe(Description<MeshCollider>& type);

    const std::shared_ptr<Mesh>& GetMesh() const { return mesh; }
    void SetMesh(std::shared_ptr<Mesh> value);
    void SetIncludeChildren(bool value);
    /// Gathers the triangles again at the next query.
    void Gather();

    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const override;
    Bounds WorldBounds() const override;
    ColliderVolume WorldVolume() const override;
    void AppendTriangles(std::vector<glm::vec3>& corners) const override;
    /// The triangles sorted in the node's space, sorted again when the source has changed. Large scenery loaded
    /// again finds the tree that it left.
    const TriangleTree& Tree() const;

protected:
    void OnEnable() override;

private:
    const Mesh* OwnMesh() const;

    std::shared_ptr<Mesh> mesh;
    bool includeChildren = false;

    mutable std::shared_ptr<const TriangleTree> tree;
    mutable bool gathered = false;
    mutable const Mesh* treeMesh = nullptr;
    mutable std::uint64_t treeVersion = 0;
};

} // namespace engine
