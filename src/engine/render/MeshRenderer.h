// A mesh built in code or loaded with a model, drawn with a material.
#pragma once

#include <memory>

#include "engine/render/Culling.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

/// Draws its mesh placed by its node. Without a material it is lit by nothing and opaque ("unlit" with depth);
/// opaque materials draw before everything sorted, others sort with sprites by layer and order. A view that does
/// not see its bounds draws nothing of it. Solid meshes cast the sun's shadows unless told not to, and every mesh
/// shows the shadows that fall on it unless told not to.
class MeshRenderer : public Renderer {
public:
    static void Describe(Description<MeshRenderer>& type);

    const std::shared_ptr<Mesh>& GetMesh() const { return mesh; }
    void SetMesh(std::shared_ptr<Mesh> value) { mesh = std::move(value); }

    bool CastShadows() const { return castShadows; }
    void SetCastShadows(bool on) { castShadows = on; }
    bool ReceiveShadows() const { return receiveShadows; }
    void SetReceiveShadows(bool on) { receiveShadows = on; }

    /// The box around what it draws, in world space; empty without a mesh.
    virtual Bounds WorldBounds() const;

    void Collect(RenderContext& context) override;
    bool CastsShadows() const override;

protected:
    /// The mesh's own box, kept while the mesh is unchanged.
    const Bounds& LocalBounds() const;
    /// The style of its draws: its material, values and whether shadows fall on it.
    DrawStyle MeshStyle() const;

    std::shared_ptr<Mesh> mesh;
    bool castShadows = true;
    bool receiveShadows = true;

private:
    mutable Bounds localBounds;
    mutable const Mesh* boundsMesh = nullptr;
    mutable std::uint64_t boundsVersion = 0;
    mutable Bounds worldBounds;
    mutable std::uint64_t worldPlacement = ~std::uint64_t{0};
    mutable std::uint64_t worldMeshVersion = 0;
    mutable const Mesh* worldMesh = nullptr;
};

} // namespace engine
