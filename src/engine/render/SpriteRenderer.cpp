/*
 * Draws a sprite at its node by laying it out in interface units around its pivot, choosing the
 * shape for the draw mode and handing the quads to Emit. The transform given to Emit does both the
 * mirroring and the change to world units, so the shape code knows of neither.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/SpriteGeometry.h"
#include "engine/scene/Node.h"

namespace engine {

void SpriteRenderer::Describe(Description<SpriteRenderer>& type) {
    type.Base<Renderer>();
    type.Field("sprite", &SpriteRenderer::sprite);
    type.Property("color", &SpriteRenderer::GetColor, &SpriteRenderer::SetColor);
    type.Field("addColor", &SpriteRenderer::addColor);
    type.Field("flipX", &SpriteRenderer::flipX);
    type.Field("flipY", &SpriteRenderer::flipY);
    type.Field("drawMode", &SpriteRenderer::drawMode);
    type.Field("size", &SpriteRenderer::size);
}
ENGINE_REGISTER(SpriteRenderer);

glm::u8vec4 VertexColor(Color color) {
    const auto channel = [](float value) {
        // Rounds to the nearest step, so 0.5 becomes 128; clamping first keeps bright colours from
        // wrapping round.
        return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
    };
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

void SpriteRenderer::Collect(RenderContext& context) {
    if (!sprite || !sprite->texture) return;
    // One unset side is enough to fall back to the sprite's own size on both.
    const glm::vec2 extent = drawMode == SpriteDrawMode::SIMPLE || size.x <= 0 || size.y <= 0 ? sprite->size : size;
    const Rect rect{-sprite->pivot * extent, extent};
    // Shared by all sprite renderers to reuse its memory, so Collect must not run on two threads
    // at once.
    static std::vector<sprite_geometry::Quad> quads;
    switch (drawMode) {
        case SpriteDrawMode::SIMPLE: sprite_geometry::Simple(*sprite, rect, quads); break;
        case SpriteDrawMode::SLICED: sprite_geometry::Sliced(*sprite, rect, true, quads); break;
        case SpriteDrawMode::TILED: sprite_geometry::Tiled(*sprite, rect, quads); break;
    }
    constexpr float WORLD = 1.0f / SPRITE_UNITS_PER_WORLD_UNIT;
    // The scale applies before the node's placement, so a flip mirrors the picture about its
    // pivot.
    const glm::mat4 transform =
        glm::scale(GetNode().LocalToWorld(), glm::vec3(flipX ? -WORLD : WORLD, flipY ? -WORLD : WORLD, 1));
    sprite_geometry::Emit(context.list, Style(sprite->texture.get(), nullptr), Key(), *sprite, quads, transform,
                          VertexColor(color), VertexColor(addColor));
}

} // namespace engine
