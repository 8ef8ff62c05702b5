// The shapes a sprite is drawn in: simple, nine-sliced, filled and tiled. Images in the interface and sprite
// renderers in the world both use these.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/DrawList.h"

namespace engine {

struct Sprite;

/// A rectangle in local units.
struct Rect {
    glm::vec2 min{0};
    glm::vec2 size{0};

    glm::vec2 Max() const { return min + size; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

enum class FillMethod : std::uint8_t { HORIZONTAL, VERTICAL, RADIAL_360 };

/// Where a fill starts. Horizontal fills use LEFT or RIGHT, vertical ones BOTTOM or TOP; a radial fill sweeps from
/// the middle of the named edge.
enum class FillOrigin : std::uint8_t { BOTTOM, RIGHT, TOP, LEFT };

namespace sprite_geometry {

/// Four corners: bottom-left, bottom-right, top-right, top-left. A triangle repeats its last corner.
struct Quad {
    glm::vec2 position[4];
    glm::vec2 uv[4];
};

/// Quads are written into `out`, which is cleared first; keep it between frames and nothing is allocated.
void Simple(const Sprite& sprite, const Rect& rect, std::vector<Quad>& out);
/// Corners keep their size, edges stretch one way and the middle both. A rectangle smaller than the borders shrinks
/// them in proportion. Without `fillCenter` the middle is left out.
void Sliced(const Sprite& sprite, const Rect& rect, bool fillCenter, std::vector<Quad>& out);
/// The part `amount` (0..1) of the sprite, from `origin`. Radial fills go clockwise or not.
void Filled(const Sprite& sprite, const Rect& rect, FillMethod method, FillOrigin origin, float amount, bool clockwise,
            std::vector<Quad>& out);
/// Repeats the sprite at its own size across the rectangle, cutting the last row and column; with borders, the
/// corners stay, edges repeat along their length and the middle both ways. At most MAX_TILES quads.
void Tiled(const Sprite& sprite, const Rect& rect, std::vector<Quad>& out);
inline constexpr int MAX_TILES = 4096;

/// Places quads with `transform` (local to world) and adds them to the list, sampling the sprite's page.
void Emit(DrawList& list, DrawStyle style, SortKey key, const Sprite& sprite, std::span<const Quad> quads,
          const glm::mat4& transform, glm::u8vec4 color, glm::u8vec4 addColor = {0, 0, 0, 0});

} // namespace sprite_geometry
} // namespace engine
