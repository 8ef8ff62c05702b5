/*
 * Does whole-number arithmetic on triples of integers, plus quarter turns about an axis and a walk
 * over the points of a box. Squared length is the vector's Dot with itself, and magnitude and
 * Distance follow from it, so a change to Dot reaches all of them. Unlike in Vect2, the squares
 * stay integers until they have been summed.
 */
#include "foundation/utils/Vect3.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <stdexcept>

#include <fmt/format.h>

#include "foundation/utils/Int32Math.h"

namespace Harrowfen::Utils {

Vect3::Vect3(glm::vec3 v) : x(TruncateToInt32(v.x)), y(TruncateToInt32(v.y)), z(TruncateToInt32(v.z)) {}

// z is not in the list and keeps its default of 0.
Vect3::Vect3(glm::vec2 v) : x(TruncateToInt32(v.x)), y(TruncateToInt32(v.y)) {}

std::int32_t& Vect3::operator[](int index) {
    switch (index) {
        case X_INDEX: return x;
        case Y_INDEX: return y;
        case Z_INDEX: return z;
        default: throw std::out_of_range("Invalid Vect3 index!");
    }
}

std::int32_t Vect3::operator[](int index) const {
    return const_cast<Vect3&>(*this)[index];
}

// The integer sum is exact up to 2147483647, and rounding enters only with the conversion to
// float.
float Vect3::sqrMagnitude() const {
    return static_cast<float>(Dot(*this, *this));
}

float Vect3::magnitude() const {
    return std::sqrt(sqrMagnitude());
}

bool Vect3::IsWithinBounds(Vect3 from, Vect3 to) const {
    return from.x <= x && x < to.x && from.y <= y && y < to.y && from.z <= z && z < to.z;
}

void Vect3::Scale(Vect3 v) {
    *this = Scale(*this, v);
}

Vect3 Vect3::Scale(Vect3 a, Vect3 b) {
    return {WrapMultiply(a.x, b.x), WrapMultiply(a.y, b.y), WrapMultiply(a.z, b.z)};
}

// The right-hand side is built in full before it is assigned, so each case reads the old
// components. About X, up (0, 1, 0) becomes forward (0, 0, 1); about Y, right (1, 0, 0) becomes
// back (0, 0, -1); about Z, right becomes up. The Z case maps (x, y) to (-y, x), which Vect2 calls
// counter-clockwise, so the names do not carry over between the two types.
void Vect3::RotateCW(int axis) {
    switch (axis) {
        case X_INDEX: *this = {x, WrapNegate(z), y}; break;
        case Y_INDEX: *this = {z, y, WrapNegate(x)}; break;
        case Z_INDEX: *this = {WrapNegate(y), x, z}; break;
        default: break;
    }
}

// Each case is the inverse of the same case in RotateCW, and the two have to change together:
// about Z, up (0, 1, 0) goes back to right (1, 0, 0).
void Vect3::RotateCCW(int axis) {
    switch (axis) {
        case X_INDEX: *this = {x, z, WrapNegate(y)}; break;
        case Y_INDEX: *this = {WrapNegate(z), y, x}; break;
        case Z_INDEX: *this = {y, WrapNegate(x), z}; break;
        default: break;
    }
}

float Vect3::Distance(Vect3 a, Vect3 b) {
    return (a - b).magnitude();
}

Vect3 Vect3::Min(Vect3 a, Vect3 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}

Vect3 Vect3::Max(Vect3 a, Vect3 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

std::int32_t Vect3::Dot(Vect3 a, Vect3 b) {
    return WrapAdd(WrapAdd(WrapMultiply(a.x, b.x), WrapMultiply(a.y, b.y)), WrapMultiply(a.z, b.z));
}

// The order of the arguments matters, since swapping them negates the result: right × up is
// forward (0, 0, 1), up × right is back.
Vect3 Vect3::Cross(Vect3 a, Vect3 b) {
    return {WrapSubtract(WrapMultiply(a.y, b.z), WrapMultiply(a.z, b.y)),
            WrapSubtract(WrapMultiply(a.z, b.x), WrapMultiply(a.x, b.z)),
            WrapSubtract(WrapMultiply(a.x, b.y), WrapMultiply(a.y, b.x))};
}

// ZXY at level 1 reads row {2, 0, 1} and gives 0, the x axis. Both lookups are checked: a bad
// order or level throws std::out_of_range, and a negative one does too, because the cast makes it
// huge.
int Vect3::GetCoord(LoopOrder order, int level) {
    return loopCoords.at(static_cast<std::size_t>(order)).at(static_cast<std::size_t>(level));
}

// The nesting is fixed here and does not consult loopCoords. If any axis has to ≤ from, body is
// not called at all.
void Vect3::CubeLoop(Vect3 from, Vect3 to, const std::function<void(Vect3)>& body) {
    if (!body) throw std::invalid_argument("body");
    // Wide counters: a bound at the top of the range must not wrap the loop around.
    for (std::int64_t i = from.x; i < to.x; ++i)
        for (std::int64_t j = from.y; j < to.y; ++j)
            for (std::int64_t k = from.z; k < to.z; ++k)
                body({static_cast<std::int32_t>(i), static_cast<std::int32_t>(j), static_cast<std::int32_t>(k)});
}

std::string Vect3::ToString() const {
    return fmt::format("({}, {}, {})", x, y, z);
}

// (1, 2, 3) gives 1 ^ 8 ^ 0 = 9. The right shift drops the two low bits of z, so z from 0 to 3
// hash alike for the same x and y, and equality has to tell them apart.
std::int32_t Vect3::GetHashCode() const {
    return x ^ static_cast<std::int32_t>(static_cast<std::uint32_t>(y) << 2) ^ (z >> 2);
}

Vect3 operator+(Vect3 a, Vect3 b) {
    return {WrapAdd(a.x, b.x), WrapAdd(a.y, b.y), WrapAdd(a.z, b.z)};
}

Vect3 operator-(Vect3 a, Vect3 b) {
    return {WrapSubtract(a.x, b.x), WrapSubtract(a.y, b.y), WrapSubtract(a.z, b.z)};
}

Vect3 operator-(Vect3 a) {
    return {WrapNegate(a.x), WrapNegate(a.y), WrapNegate(a.z)};
}

Vect3 operator*(Vect3 a, std::int32_t k) {
    return {WrapMultiply(a.x, k), WrapMultiply(a.y, k), WrapMultiply(a.z, k)};
}

Vect3 operator*(std::int32_t k, Vect3 a) {
    return a * k;
}

Vect3 operator/(Vect3 a, std::int32_t k) {
    if (k == 0) throw std::domain_error("Vect3 divided by zero");
    return {WrapDivide(a.x, k), WrapDivide(a.y, k), WrapDivide(a.z, k)};
}

std::ostream& operator<<(std::ostream& out, Vect3 v) {
    return out << v.ToString();
}

} // namespace Harrowfen::Utils
