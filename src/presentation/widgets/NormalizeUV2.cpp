/*
 * Writes each vertex's place in the rectangle into uv1 while the mesh is being built, replacing
 * what was there. Switching the component on or off marks the vertices dirty, so that the mesh
 * follows the change.
 */
#include "presentation/widgets/NormalizeUV2.h"

#include "engine/core/Description.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

namespace brindlemoor {

void NormalizeUV2::Describe(engine::Description<NormalizeUV2>& /*type*/) {}
ENGINE_REGISTER(NormalizeUV2);

void NormalizeUV2::ModifyMesh(engine::UiMesh& mesh) {
    const engine::RectTransform* transform = engine::RectTransform::Of(GetNode());
    if (!transform) return;
    const engine::UiRect rect = transform->Rect();
    // A rectangle without room along an axis puts every vertex at its start.
    const auto share = [](float offset, float size) { return size > 0 ? offset / size : 0.0f; };
    // With a left edge at -50 and a width of 200, a vertex at 0 gets 0.25; one outside the
    // rectangle falls below 0 or above 1.
    for (engine::UiVertex& vertex : mesh.Vertices())
        vertex.uv1 = {share(vertex.position.x - rect.x, rect.width), share(vertex.position.y - rect.y, rect.height)};
}

void NormalizeUV2::Rebuild() {
    if (engine::Graphic* graphic = GetComponent<engine::Graphic>()) graphic->SetVerticesDirty();
}

void NormalizeUV2::OnEnable() {
    Rebuild();
}

void NormalizeUV2::OnDisable() {
    Rebuild();
}

} // namespace brindlemoor
