/*
 * Draws a raw image as a grid of quads instead of a single one, giving the mesh inner vertices.
 * SetSubdivisions marks the vertices dirty, and PopulateMesh rebuilds the whole grid from the
 * rectangle, the texture area and the colour.
 */
#include "presentation/widgets/SubdividedRawImage.h"

#include <algorithm>

#include "engine/core/Description.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace brindlemoor {

void SubdividedRawImage::Describe(engine::Description<SubdividedRawImage>& type) {
    type.Base<engine::RawImage>();
    type.Field("subdivideX", &SubdividedRawImage::subdivideX);
    type.Field("subdivideY", &SubdividedRawImage::subdivideY);
    type.Field("material", &SubdividedRawImage::material);
}
ENGINE_REGISTER(SubdividedRawImage);

void SubdividedRawImage::SetSubdivisions(std::int32_t x, std::int32_t y) {
    subdivideX = x;
    subdivideY = y;
    SetVerticesDirty();
}

void SubdividedRawImage::PopulateMesh(engine::UiMesh& mesh) {
    mesh.Clear();
    const engine::UiRect rect = Transform().Rect();
    const glm::vec4 uv = UvRect();
    // Zero or negative counts are treated as one, which also keeps the divisions below valid.
    const int columns = std::max(1, subdivideX);
    const int rows = std::max(1, subdivideY);
    // Pictures are stored from their top row, render textures from their bottom one.
    const engine::Texture* texture = GetTexture().get();
    const bool bottomUp = texture && texture->FlippedRows();
    // Turns v over for textures stored from the top row: with two rows and a full texture area,
    // the lower quad runs from v = 1 to 0.5.
    const auto v = [&](float t) { return bottomUp ? t : 1 - t; };
    const glm::u8vec4 color = VertexColor();
    for (int i = 0; i < columns; ++i) {
        for (int j = 0; j < rows; ++j) {
            // Each cell's far edge uses the same formula as its neighbour's near edge, so the two
            // match exactly and no seam opens. At x = -100, width 200 and four columns, the second
            // cell spans -50 to 0.
            const float x0 = rect.x + rect.width / static_cast<float>(columns) * static_cast<float>(i);
            const float x1 = rect.x + rect.width / static_cast<float>(columns) * static_cast<float>(i + 1);
            const float y0 = rect.y + rect.height / static_cast<float>(rows) * static_cast<float>(j);
            const float y1 = rect.y + rect.height / static_cast<float>(rows) * static_cast<float>(j + 1);
            const float u0 = uv.x + uv.z / static_cast<float>(columns) * static_cast<float>(i);
            const float u1 = uv.x + uv.z / static_cast<float>(columns) * static_cast<float>(i + 1);
            const float v0 = uv.y + uv.w / static_cast<float>(rows) * static_cast<float>(j);
            const float v1 = uv.y + uv.w / static_cast<float>(rows) * static_cast<float>(j + 1);
            mesh.AddQuad({x0, y0, x1, y1}, {u0, v(v0), u1, v(v1)}, color);
        }
    }
}

} // namespace brindlemoor
