// A whole cell of the square board grid, with its dictionary key and its eight neighbour steps.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>

namespace Harrowfen::Utils::Hex {

struct Tile {
    std::int32_t x = 0;
    std::int32_t y = 0;

    constexpr Tile() = default;
    constexpr Tile(std::int32_t x, std::int32_t y) : x(x), y(y) {}

    /// x · 10000 + y, wrapping in 32 bits. Unique for 0 ≤ y ≤ 9999, which is all the board uses; the board keys
    /// its cells and their saved state by it.
    std::int32_t GetHash() const;

    static Tile Add(Tile a, Tile b);
    static Tile Subtract(Tile a, Tile b);
    static Tile Scale(Tile a, std::int32_t k);

    /// The eight unit steps: right, up, left, down, then down-left, down-right, up-right, up-left. Neighbour
    /// lists everywhere follow this order.
    static const std::array<Tile, 8>& Directions();
    /// The step at `index`; an index outside 0..7 throws std::out_of_range.
    static Tile Direction(int index);
    static Tile Neighbor(Tile a, int index);

    /// √(x² + y²), the squares summed in 32-bit integers.
    static float Length(Tile a);
    /// Straight-line distance in cells: a diagonal neighbour is √2 away.
    static float Distance(Tile a, Tile b);

    /// "[Tile x: 1 y:2 hash:10002]".
    std::string ToString() const;

    friend constexpr bool operator==(Tile, Tile) = default;
    friend std::ostream& operator<<(std::ostream& out, Tile tile);
};

} // namespace Harrowfen::Utils::Hex

template <>
struct std::hash<Harrowfen::Utils::Hex::Tile> {
    std::size_t operator()(Harrowfen::Utils::Hex::Tile tile) const noexcept {
        return std::hash<std::int32_t>{}(tile.GetHash());
    }
};
