/*
 * Converts between cells and plane positions by scaling with the size and shifting by the origin.
 */
#include "foundation/utils/hex/TileLayout.h"

#include <cmath>

namespace Harrowfen::Utils::Hex {
namespace {

const float SQRT3 = std::sqrt(3.0f);

} // namespace

TileLayout::TileLayout(glm::vec2 size, glm::vec2 origin)
    : size(size), origin(origin), orientation{1.5f, 0, SQRT3 / 2, SQRT3, 2.0f / 3.0f, 0, -1.0f / 3.0f, SQRT3 / 3, 0} {}

glm::vec2 TileLayout::TileToPixel(const TileLayout& layout, Tile tile) {
    return layout.origin +
           glm::vec2(static_cast<float>(tile.x) * layout.size.x, static_cast<float>(tile.y) * layout.size.y);
}

// Undoes TileToPixel, dividing by both size components, so neither may be zero. With size (2, 2)
// and origin (1, 0), position (6, 4) gives (2.5, 2).
TileFractional TileLayout::PixelToHex(const TileLayout& layout, glm::vec2 position) {
    return {(position.x - layout.origin.x) / layout.size.x, (position.y - layout.origin.y) / layout.size.y};
}

} // namespace Harrowfen::Utils::Hex
