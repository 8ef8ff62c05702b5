/*
 * Submits a mesh at its node's place and caches the boxes used to cull it. Collect skips a
 * renderer without triangles or outside the frustum, then adds one draw. The local box is rebuilt
 * when the mesh or its version changes, the world box also when the node's placement does.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/scene/Node.h"

namespace engine {

void MeshRenderer::Describe(Description<MeshRenderer>& type) {
    type.Base<Renderer>();
    type.Field("mesh", &MeshRenderer::mesh);
    type.Field("castShadows", &MeshRenderer::castShadows);
    type.Field("receiveShadows", &MeshRenderer::receiveShadows);
}
ENGINE_REGISTER(MeshRenderer);

const Bounds& MeshRenderer::LocalBounds() const {
    if (boundsMesh != mesh.get() || (mesh && boundsVersion != mesh->Version())) {
        boundsMesh = mesh.get();
        boundsVersion = mesh ? mesh->Version() : 0;
        localBounds = {};
        if (mesh)
            for (const auto& position : mesh->positions) localBounds.Encapsulate(position);
    }
    return localBounds;
}

Bounds MeshRenderer::WorldBounds() const {
    // Must come first: it refreshes boundsVersion, which the test below compares.
    const Bounds& local = LocalBounds();
    const Node& node = GetNode();
    if (worldPlacement != node.PlacementVersion() || worldMeshVersion != boundsVersion || worldMesh != mesh.get()) {
        worldPlacement = node.PlacementVersion();
        worldMeshVersion = boundsVersion;
        worldMesh = mesh.get();
        worldBounds = local.Transformed(node.LocalToWorld());
    }
    return worldBounds;
}

void MeshRenderer::Collect(RenderContext& context) {
    if (!mesh || mesh->indices.empty()) return;
    // Without a frustum nothing is culled.
    if (context.frustum && !context.frustum->Sees(WorldBounds())) return;
    context.list.AddMesh(*mesh, GetNode().LocalToWorld(), MeshStyle(), Key());
}

DrawStyle MeshRenderer::MeshStyle() const {
    DrawStyle style = Style(nullptr, Material::DefaultUnlit().get());
    style.receiveShadows = receiveShadows;
    return style;
}

bool MeshRenderer::CastsShadows() const {
    if (!castShadows || !mesh) return false;
    // The same fallback as in MeshStyle, so the shadow decision matches the material drawn.
    return material ? material->IsOpaque() : Material::DefaultUnlit()->IsOpaque();
}

} // namespace engine
