#include "engine/render/MeshRenderer.h"

#include "engine/scene/Node.h"

namespace engine {

void MeshRenderer::Describe(Description<MeshRenderer>& type) {
    type.Base<Renderer>();
}
ENGINE_REGISTER(MeshRenderer);

void MeshRenderer::Collect(RenderContext& context) {
    if (!mesh || mesh->indices.empty()) return;
    context.list.AddMesh(*mesh, GetNode().LocalToWorld(), Style(nullptr, Material::DefaultUnlit().get()), Key());
}

} // namespace engine
