// A sprite drawn in the world, tinted by multiplying and by adding colour.
#pragma once

#include <memory>

#include "engine/animation/Tintable.h"
#include "engine/core/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class SpriteDrawMode : std::uint8_t {
    SIMPLE, // the sprite at its own size
    SLICED, // nine-sliced to `size`
    TILED,  // repeated across `size`
};
ENGINE_ENUM(SpriteDrawMode, SIMPLE, SLICED, TILED)

/// Draws its sprite around its node, the sprite's pivot on the node's origin. Sprite sizes are in interface units,
/// SPRITE_UNITS_PER_WORLD_UNIT to a world unit. `color` multiplies the picture and `addColor` adds light to it (black
/// adds nothing), so a renderer can both fade and flash. Without a sprite it draws nothing.
class SpriteRenderer : public Renderer, public Tintable {
public:
    static void Describe(Description<SpriteRenderer>& type);

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite; }
    void SetSprite(std::shared_ptr<Sprite> value) { sprite = std::move(value); }

    Color GetColor() const override { return color; }
    void SetColor(Color value) override { color = value; }
    Color AddColor() const { return addColor; }
    void SetAddColor(Color value) { addColor = value; }

    bool FlipX() const { return flipX; }
    void SetFlipX(bool value) { flipX = value; }

    SpriteDrawMode DrawMode() const { return drawMode; }
    /// The size that sliced and tiled modes fill, in interface units; unset (zero) takes the sprite's own.
    glm::vec2 Size() const { return size; }
    void SetSize(glm::vec2 value) { size = value; }

    void Collect(RenderContext& context) override;

private:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    Color addColor = Color::Black();
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::SIMPLE;
    glm::vec2 size{0};
};

/// Straight colour as a vertex holds it, each channel clamped to 0..1.
glm::u8vec4 VertexColor(Color color);

} // namespace engine
