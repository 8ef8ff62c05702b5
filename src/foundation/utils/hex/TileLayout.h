// The mapping between board cells and positions in the board's local plane: cell (0, 0) sits at the origin and
// each cell is one size apart, so the positions given are cell centres.
#pragma once

#include <glm/vec2.hpp>

#include "foundation/utils/hex/TileFractional.h"

namespace Harrowfen::Utils::Hex {

/// Kept with the layout for code that still carries it; nothing reads it.
struct Orientation {
    float f0 = 0, f1 = 0, f2 = 0, f3 = 0;
    float b0 = 0, b1 = 0, b2 = 0, b3 = 0;
    float start_angle = 0;
};

struct TileLayout {
    glm::vec2 size{1};
    glm::vec2 origin{0};
    Orientation orientation;

    TileLayout(glm::vec2 size, glm::vec2 origin);

    static glm::vec2 TileToPixel(const TileLayout& layout, Tile tile);
    /// The point in cell units; `TileFractional::TileRound` of it is the cell under the position.
    static TileFractional PixelToHex(const TileLayout& layout, glm::vec2 position);
};

} // namespace Harrowfen::Utils::Hex
