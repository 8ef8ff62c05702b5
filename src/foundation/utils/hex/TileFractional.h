// A point of the board grid in cell units, between whole cells.
#pragma once

#include "foundation/utils/hex/Tile.h"

namespace Harrowfen::Utils::Hex {

struct TileFractional {
    float x = 0;
    float y = 0;

    constexpr TileFractional() = default;
    constexpr TileFractional(float x, float y) : x(x), y(y) {}

    /// The cell holding the point: each axis rounded alone, an exact half to the even cell, so a point on the
    /// border between two cells always falls the same way.
    static Tile TileRound(TileFractional t);
    /// The straight line from a to b; t is not clamped.
    static TileFractional TileLerp(TileFractional a, TileFractional b, float t);
};

} // namespace Harrowfen::Utils::Hex
