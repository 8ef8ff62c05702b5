/*
 * Checks tile keys, neighbour order, distances and the mapping between positions and cells. A
 * position passes through PixelToHex to a fractional cell and then through TileRound to a whole
 * one, and TileToPixel leads back.
 */
#include <cmath>
#include <limits>
#include <stdexcept>

#include <gtest/gtest.h>

#include "foundation/utils/hex/Tile.h"
#include "foundation/utils/hex/TileFractional.h"
#include "foundation/utils/hex/TileLayout.h"

namespace Harrowfen::Utils::Hex {
namespace {

// The key is x * 10000 + y, so (-1, 5) gives -10000 + 5 = -9995.
TEST(Tile, HashesKeepBoardCellsApartAndWrapOutsideThem) {
    EXPECT_EQ(Tile(0, 0).GetHash(), 0);
    EXPECT_EQ(Tile(3, 7).GetHash(), 30007);
    EXPECT_EQ(Tile(-1, 5).GetHash(), -9995);
    EXPECT_EQ(Tile(0, 10000).GetHash(), Tile(1, 0).GetHash()); // outside the board's rows, cells may share a key
    // Far outside every board the key wraps in 32 bits instead of overflowing.
    const std::int32_t big = std::numeric_limits<std::int32_t>::max();
    // The expected value is multiplied as unsigned, because the same product in signed arithmetic
    // would be undefined.
    EXPECT_EQ(Tile(big, 0).GetHash(), static_cast<std::int32_t>(static_cast<std::uint32_t>(big) * 10000u));
    EXPECT_EQ(Tile(1, 2).ToString(), "[Tile x: 1 y:2 hash:10002]");
}

TEST(Tile, NeighboursComeOrthogonalFirstThenDiagonal) {
    const Tile expected[] = {{3, 2}, {2, 3}, {1, 2}, {2, 1}, {1, 1}, {3, 1}, {3, 3}, {1, 3}};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(Tile::Neighbor({2, 2}, i), expected[i]) << i;
    // Equal addresses show that one table is shared, not built anew for each call.
    EXPECT_EQ(&Tile::Directions(), &Tile::Directions());
    EXPECT_THROW(Tile::Direction(8), std::out_of_range);
    EXPECT_THROW(Tile::Direction(-1), std::out_of_range);
}

TEST(Tile, DistancesAreStraightLines) {
    EXPECT_FLOAT_EQ(Tile::Distance({0, 0}, {3, 4}), 5);
    EXPECT_FLOAT_EQ(Tile::Distance({2, 2}, {1, 1}), std::sqrt(2.0f));
    EXPECT_EQ(Tile::Scale({2, -3}, 3), Tile(6, -9));
    EXPECT_EQ(Tile::Subtract({2, -3}, {1, 1}), Tile(1, -4));
}

TEST(TileLayout, PositionsFallIntoTheCellWhoseCentreIsNearest) {
    const glm::vec2 size{2, 3};
    const glm::vec2 origin{-5, 10};
    const TileLayout layout(size, origin);
    // Offsets count in cells: with size (2, 3), an x offset of 1.5 lies 3 units right of the
    // origin.
    const auto cellAt = [&](glm::vec2 offset) {
        return TileFractional::TileRound(TileLayout::PixelToHex(layout, origin + offset * size));
    };
    EXPECT_EQ(cellAt({1.5f, 0.49f}), Tile(2, 0)); // on the border: the even cell
    EXPECT_EQ(cellAt({0.5f, 0}), Tile(0, 0));
    // Halves go to the even neighbour on both axes: 2.5 becomes 2 and -0.5 becomes 0.
    EXPECT_EQ(cellAt({2.5f, -0.5f}), Tile(2, 0));
    EXPECT_EQ(cellAt({3.5f, -1.51f}), Tile(4, -2));
    // The cell is scaled, then shifted: 3 * 2 - 5 = 1 and -1 * 3 + 10 = 7.
    EXPECT_EQ(TileLayout::TileToPixel(layout, {3, -1}), glm::vec2(1, 7));
    for (const Tile tile : {Tile{0, 0}, Tile{7, 4}, Tile{-3, 9}})
        EXPECT_EQ(TileFractional::TileRound(TileLayout::PixelToHex(layout, TileLayout::TileToPixel(layout, tile))),
                  tile);
}

TEST(TileFractional, RoundingHoldsTheIntegerRange) {
    // Values beyond the integer range stop at its ends, as converting such a float directly is
    // undefined.
    EXPECT_EQ(TileFractional::TileRound({1e20f, -1e20f}),
              Tile(std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min()));
    EXPECT_EQ(TileFractional::TileRound({std::nanf(""), -0.5f}), Tile(0, 0));
}

} // namespace
} // namespace Harrowfen::Utils::Hex
