/*
 * Builds a bent sheet of paper as a grid and draws it into the UI in three layers. createMeshBlock
 * samples the curves once, from OnStart, in the sheet's own units; a later change of the curves or
 * strengths does not show until the mesh is built again. PopulateMesh stretches that grid over the
 * rectangle and writes the lighting into the vertex colours. Until the mesh exists the plain
 * Graphic is drawn instead.
 */
#include "presentation/loading/Postit.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Description.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Node.h"

namespace brindlemoor {
namespace {

/// Towards the viewer, from the upper left.
const glm::vec3 LIGHT = glm::normalize(glm::vec3(-0.4f, 0.5f, -1.0f));
// The darkest shade: light is 0.72 + 0.28 * |dot|, so a face turned edge-on to the light keeps 72
// percent of its colour and one turned straight to it keeps all.
constexpr float AMBIENT = 0.72f;
// The sheet covers a quarter of the second texture coordinates each way, and the offsets choose
// which: uv2xOffset 1 gives 0.25 to 0.5.
constexpr float UV2_SCALE = 0.25f;
constexpr glm::u8vec4 OUTLINE{0x4A, 0x2C, 0x1A, 0xFF};
constexpr float OUTLINE_WIDTH = 5;
constexpr glm::u8vec4 SHADOW{0x2A, 0x16, 0x08, 0xFF};
constexpr float SHADOW_ALPHA = 0.28f;
constexpr glm::vec2 SHADOW_OFFSET{6, -10};

} // namespace

void Postit::Describe(engine::Description<Postit>& type) {
    type.Base<engine::Graphic>();
    type.Field("vertexCurve", &Postit::vertexCurve);
    type.Field("ZOffsetCurve", &Postit::ZOffsetCurve);
    type.Field("XOffsetCurve", &Postit::XOffsetCurve);
    // "size" is the rectangle's; the sheet's grid spans its own size, drawn stretched over the rectangle.
    type.Field("sheetSize", &Postit::size);
    type.Field("bendStrength", &Postit::bendStrength);
    type.Field("bendCompensateStrengthX", &Postit::bendCompensateStrengthX);
    type.Field("bendCompensateStrengthY", &Postit::bendCompensateStrengthY);
    type.Field("uv2xOffset", &Postit::uv2xOffset);
    type.Field("uv2yOffset", &Postit::uv2yOffset);
    type.Field("width", &Postit::width);
    type.Field("height", &Postit::height);
}
ENGINE_REGISTER(Postit);

// Makes (columns + 1) * (rows + 1) vertices, row by row, and two triangles for each cell: 2 by 1
// gives 6 vertices and 4 triangles. A count of 0 or less gives an empty mesh, which avoids
// dividing by zero and makes PopulateMesh fall back to the plain drawing.
std::shared_ptr<engine::Mesh> Postit::createMeshBlock(std::int32_t columns, std::int32_t rows, glm::vec2 extent) const {
    auto made = std::make_shared<engine::Mesh>();
    if (columns <= 0 || rows <= 0) return made;
    for (std::int32_t i = 0; i <= rows; ++i) {
        // The curve moves the rows closer together or further apart, while the columns stay even.
        // The texture coordinate uses the same v, so the picture is not distorted by it.
        const float v = vertexCurve.Evaluate(static_cast<float>(i) / static_cast<float>(rows));
        for (std::int32_t j = 0; j <= columns; ++j) {
            const float u = static_cast<float>(j) / static_cast<float>(columns);
            // The bend is the product of both curves, so it is zero wherever either is.
            // PopulateMesh drops z, so on screen the bend shows only through the shift in x and y
            // and through the normals' shading.
            const float c = XOffsetCurve.Evaluate(u) * ZOffsetCurve.Evaluate(v);
            made->positions.emplace_back(u * extent.x + c * bendCompensateStrengthX,
                                         v * extent.y + c * bendCompensateStrengthY, -c * bendStrength);
            made->uv0.emplace_back(u, v);
            made->uv1.emplace_back((u + uv2xOffset) * UV2_SCALE, (v + uv2yOffset) * UV2_SCALE);
        }
    }
    const auto across = static_cast<std::uint32_t>(columns + 1);
    for (std::int32_t i = 0; i < rows; ++i) {
        for (std::int32_t j = 0; j < columns; ++j) {
            // k is the cell's first corner and k + across the one in the next row. With 2 columns
            // across is 3, and cell 1 of row 0 gives 1, 4, 2 and 2, 4, 5.
            const auto k = static_cast<std::uint32_t>(i) * across + static_cast<std::uint32_t>(j);
            made->indices.insert(made->indices.end(), {k, k + across, k + 1, k + 1, k + across, k + across + 1});
        }
    }
    // Needs both positions and indices, so it comes after the loops.
    made->RecalculateNormals();
    made->MarkChanged();
    return made;
}

void Postit::OnStart() {
    mesh = createMeshBlock(width, height, size);
    SetVerticesDirty();
}

void Postit::PopulateMesh(engine::UiMesh& out) {
    // The size test also guards the divisions by it just below.
    if (!mesh || mesh->positions.empty() || size.x <= 0 || size.y <= 0) {
        engine::Graphic::PopulateMesh(out);
        return;
    }
    const engine::UiRect rect = Transform().Rect();
    const glm::vec2 scale{rect.width / size.x, rect.height / size.y};
    const glm::vec2 centre = rect.Center();
    const glm::u8vec4 base = VertexColor();
    // The sheet three times: its soft shadow, its brown outline a little larger, and the sheet itself.
    const auto layer = [&](glm::vec2 offset, float grow, bool shade, glm::u8vec4 colour) {
        // Indices count from the layer's own first vertex, so layers added one after another do
        // not mix.
        const auto first = static_cast<std::uint32_t>(out.Vertices().size());
        // Growth is a scale about the centre: a width of 100 grown by 5 gives 110 / 100 = 1.1,
        // which moves each side out by 5.
        const glm::vec2 spread{(rect.width + 2 * grow) / rect.width, (rect.height + 2 * grow) / rect.height};
        for (std::size_t i = 0; i < mesh->positions.size(); ++i) {
            glm::u8vec4 tint = colour;
            if (shade) {
                const glm::vec3 normal = i < mesh->normals.size() ? mesh->normals[i] : glm::vec3(0, 0, -1);
                // The absolute value lights both sides of the sheet alike, whichever way a normal
                // points.
                const float light = std::clamp(AMBIENT + (1 - AMBIENT) * std::abs(glm::dot(normal, LIGHT)), 0.0f, 1.0f);
                tint = {static_cast<std::uint8_t>(static_cast<float>(colour.r) * light),
                        static_cast<std::uint8_t>(static_cast<float>(colour.g) * light),
                        static_cast<std::uint8_t>(static_cast<float>(colour.b) * light), colour.a};
            }
            const glm::vec2 point{rect.x + mesh->positions[i].x * scale.x, rect.y + mesh->positions[i].y * scale.y};
            out.AddVertex(centre + (point - centre) * spread + offset, mesh->uv0[i], tint);
        }
        for (std::size_t i = 0; i + 2 < mesh->indices.size(); i += 3)
            out.AddTriangle(first + mesh->indices[i], first + mesh->indices[i + 1], first + mesh->indices[i + 2]);
    };
    // The layers take their alpha from the graphic's, so the whole sheet fades as one: 255 gives
    // the shadow 71.
    const auto alpha = [&](float share) { return static_cast<std::uint8_t>(static_cast<float>(base.a) * share); };
    // Drawn from back to front: the order of these calls puts the sheet over its outline and the
    // outline over the shadow.
    layer(SHADOW_OFFSET, OUTLINE_WIDTH, false, {SHADOW.r, SHADOW.g, SHADOW.b, alpha(SHADOW_ALPHA)});
    layer({0, 0}, OUTLINE_WIDTH, false, {OUTLINE.r, OUTLINE.g, OUTLINE.b, base.a});
    layer({0, 0}, 0, true, base);
}

} // namespace brindlemoor
