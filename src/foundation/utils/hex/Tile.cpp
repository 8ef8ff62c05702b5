/*
 * Computes cell keys, neighbour steps and straight-line lengths for the square grid. Neighbor adds
 * a checked entry of the direction table to a cell, and Distance is the Length of a difference.
 * Nothing here knows the board's extent, so a neighbour may lie outside it.
 */
#include "foundation/utils/hex/Tile.h"

#include <cmath>
#include <ostream>
#include <stdexcept>

#include <fmt/format.h>

#include "foundation/utils/Int32Math.h"

namespace Harrowfen::Utils::Hex {
namespace {

// Saved state is keyed by the hash, so another factor would no longer match keys already stored.
constexpr std::int32_t HASH_ROW_FACTOR = 10000;

// Within the first four and within the last four, opposite steps are two places apart: 0 and 2, 4
// and 6.
constexpr std::array<Tile, 8> DIRECTIONS = {
    Tile{1, 0}, Tile{0, 1}, Tile{-1, 0}, Tile{0, -1}, Tile{-1, -1}, Tile{1, -1}, Tile{1, 1}, Tile{-1, 1},
};

} // namespace

// Outside the stated range of y keys can meet: (3, -1) and (2, 9999) both give 29999.
std::int32_t Tile::GetHash() const {
    return WrapAdd(WrapMultiply(x, HASH_ROW_FACTOR), y);
}

Tile Tile::Add(Tile a, Tile b) {
    return {WrapAdd(a.x, b.x), WrapAdd(a.y, b.y)};
}

Tile Tile::Subtract(Tile a, Tile b) {
    return {WrapSubtract(a.x, b.x), WrapSubtract(a.y, b.y)};
}

Tile Tile::Scale(Tile a, std::int32_t k) {
    return {WrapMultiply(a.x, k), WrapMultiply(a.y, k)};
}

const std::array<Tile, 8>& Tile::Directions() {
    return DIRECTIONS;
}

Tile Tile::Direction(int index) {
    if (index < 0 || index >= static_cast<int>(DIRECTIONS.size()))
        throw std::out_of_range(fmt::format("tile direction {} is not in 0..7", index));
    return DIRECTIONS[static_cast<std::size_t>(index)];
}

Tile Tile::Neighbor(Tile a, int index) {
    return Add(a, Direction(index));
}

float Tile::Length(Tile a) {
    const std::int32_t sum = WrapAdd(WrapMultiply(a.x, a.x), WrapMultiply(a.y, a.y));
    return std::sqrt(static_cast<float>(sum));
}

float Tile::Distance(Tile a, Tile b) {
    return Length(Subtract(a, b));
}

std::string Tile::ToString() const {
    return fmt::format("[Tile x: {} y:{} hash:{}]", x, y, GetHash());
}

std::ostream& operator<<(std::ostream& out, Tile tile) {
    return out << tile.ToString();
}

} // namespace Harrowfen::Utils::Hex
