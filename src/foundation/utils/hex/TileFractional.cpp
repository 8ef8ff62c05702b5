/*
 * Rounds fractional grid points to whole cells and interpolates between them.
 */
#include "foundation/utils/hex/TileFractional.h"

#include "foundation/utils/Int32Math.h"

namespace Harrowfen::Utils::Hex {

Tile TileFractional::TileRound(TileFractional t) {
    return {RoundToInt32(t.x), RoundToInt32(t.y)};
}

// t = 0.25 from (0, 0) to (4, 8) gives (1, 2).
TileFractional TileFractional::TileLerp(TileFractional a, TileFractional b, float t) {
    return {(1 - t) * a.x + t * b.x, (1 - t) * a.y + t * b.y};
}

} // namespace Harrowfen::Utils::Hex
