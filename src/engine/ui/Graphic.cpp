/*
 * Keeps a cached mesh for a tinted rectangle and tests rays against that rectangle. A changed
 * colour or size only raises the dirty flag; Mesh does the work when next asked, running
 * PopulateMesh and then the node's modifiers.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Description.h"
#include "engine/scene/Node.h"

namespace engine {

void Graphic::Describe(Description<Graphic>& type) {
    type.Property("color", &Graphic::GetColor, &Graphic::SetColor);
    type.Property("raycastTarget", &Graphic::RaycastTarget, &Graphic::SetRaycastTarget);
    type.Property("raycastLast", &Graphic::RaycastLast, &Graphic::SetRaycastLast);
    type.Property("anchor", &Graphic::Anchor, &Graphic::SetAnchor).nodeAttribute = true;
    type.Property("anchorMin", &Graphic::AnchorMin, &Graphic::SetAnchorMin).nodeAttribute = true;
    type.Property("anchorMax", &Graphic::AnchorMax, &Graphic::SetAnchorMax).nodeAttribute = true;
    type.Property("pivot", &Graphic::Pivot, &Graphic::SetPivot).nodeAttribute = true;
    type.Property("size", &Graphic::Size, &Graphic::SetSize).nodeAttribute = true;
    type.Property("offsetMin", &Graphic::OffsetMin, &Graphic::SetOffsetMin).nodeAttribute = true;
    type.Property("offsetMax", &Graphic::OffsetMax, &Graphic::SetOffsetMax).nodeAttribute = true;
}

void Graphic::SetColor(Color value) {
    // Setting the same colour again, as a finished or idle tween might, costs no rebuild.
    if (value == color) return;
    color = value;
    SetVerticesDirty();
}

RectTransform& Graphic::Transform() const {
    return RectTransform::Ensure(GetNode());
}

bool Graphic::Raycast(const glm::vec3& origin, const glm::vec3& direction, glm::vec3& point) const {
    // Looks the rectangle up instead of calling Transform, which would add a missing one; a hit
    // test must not change the node, so without a rectangle the ray simply misses.
    const RectTransform* transform = GetNode().GetComponent<RectTransform>();
    glm::vec2 local{0};
    if (!transform || !transform->WorldRayToLocal(origin, direction, local)) return false;
    if (!transform->Rect().Contains(local)) return false;
    point = GetNode().TransformPoint({local, 0});
    return true;
}

const UiMesh& Graphic::Mesh() {
    if (dirty) {
        // Lowered before building, so that a SetVerticesDirty call made during the build is kept
        // and leads to another rebuild.
        dirty = false;
        mesh.Clear();
        PopulateMesh(mesh);
        for (const auto& component : GetNode().Components())
            if (auto* modifier = dynamic_cast<MeshModifier*>(component.get());
                modifier && component->Enabled() && !component->IsDestroyed())
                modifier->ModifyMesh(mesh);
        ++meshVersion;
    }
    return mesh;
}

void Graphic::SetVerticesDirty() {
    dirty = true;
}

void Graphic::PopulateMesh(UiMesh& out) {
    const UiRect rect = Transform().Rect();
    // The quad takes corners, not a size: a rectangle at (-50, -20) of 100 x 40 becomes -50, -20,
    // 50, 20.
    out.AddQuad({rect.x, rect.y, rect.x + rect.width, rect.y + rect.height}, {0, 0, 1, 1}, VertexColor());
}

glm::u8vec4 Graphic::VertexColor() const {
    const auto channel = [](float value) {
        // Clamping comes first because a value outside the byte's range has no defined conversion:
        // 1.2 becomes 255, and 0.5 becomes 127.5, rounded to 128.
        return static_cast<std::uint8_t>(std::nearbyint(std::clamp(value, 0.0f, 1.0f) * 255.0f));
    };
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

} // namespace engine
