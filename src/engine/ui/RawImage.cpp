/*
 * Draws one textured quad over the node's rectangle, choosing the vertical texture coordinates by
 * the row order of the texture. Changing the texture or the part shown marks the vertices dirty,
 * while the rectangle keeps its size until SetNativeSize is called.
 */
#include "engine/ui/RawImage.h"

#include <cmath>

#include "engine/core/Description.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

void RawImage::Describe(Description<RawImage>& type) {
    type.Base<Graphic>();
    type.Property("uvRect", &RawImage::UvRect, &RawImage::SetUvRect);
}
ENGINE_REGISTER(RawImage);

void RawImage::SetTexture(std::shared_ptr<Texture> value) {
    if (value == texture) return;
    texture = std::move(value);
    SetVerticesDirty();
}

void RawImage::SetUvRect(glm::vec4 value) {
    uvRect = value;
    SetVerticesDirty();
}

void RawImage::SetNativeSize() {
    if (!texture) return;
    RectTransform& transform = Transform();
    // With both anchors at one point their span is zero, so the size delta below is the whole
    // size.
    transform.SetAnchors(transform.AnchorMin(), transform.AnchorMin());
    const glm::vec2 size = glm::vec2(texture->Size()) * glm::vec2(uvRect.z, uvRect.w);
    transform.SetSizeDelta({std::nearbyint(size.x), std::nearbyint(size.y)});
}

void RawImage::PopulateMesh(UiMesh& mesh) {
    const UiRect rect = Transform().Rect();
    // Pictures are stored from their top row, render textures from their bottom one.
    const bool bottomUp = texture && texture->FlippedRows();
    // For y 0.25 and height 0.25, a bottom-up texture gives bottom 0.25 and top 0.5; a top-down
    // one gives 0.75 and 0.5.
    const float bottom = bottomUp ? uvRect.y : 1 - uvRect.y;
    const float top = bottomUp ? uvRect.y + uvRect.w : 1 - (uvRect.y + uvRect.w);
    mesh.AddQuad({rect.x, rect.y, rect.x + rect.width, rect.y + rect.height},
                 {uvRect.x, bottom, uvRect.x + uvRect.z, top}, VertexColor());
}

} // namespace engine
