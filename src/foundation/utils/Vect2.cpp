/*
 * Does whole-number arithmetic on pairs of integers, with lengths worked out in floats. The
 * in-place Scale and quarter turns assign the result of their static namesakes, so a change to the
 * static form alters both. Distance builds on subtraction and magnitude, and magnitude on
 * sqrMagnitude. Integer sums, products and negations go through the Int32Math helpers rather than
 * the bare operators.
 */
#include "foundation/utils/Vect2.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <stdexcept>

#include <fmt/format.h>

#include "foundation/utils/Int32Math.h"

namespace Harrowfen::Utils {

Vect2::Vect2(glm::vec2 v) : x(TruncateToInt32(v.x)), y(TruncateToInt32(v.y)) {}

Vect2::Vect2(glm::vec3 v) : x(TruncateToInt32(v.x)), y(TruncateToInt32(v.y)) {}

std::int32_t& Vect2::operator[](int index) {
    switch (index) {
        case X_INDEX: return x;
        case Y_INDEX: return y;
        default: throw std::out_of_range("Invalid Vect2 index!");
    }
}

// Borrows the mutable overload's index check. The cast is harmless because that overload only
// picks a component, and the caller gets a copy.
std::int32_t Vect2::operator[](int index) const {
    return const_cast<Vect2&>(*this)[index];
}

// Converting before multiplying keeps large vectors from wrapping: (50000, 0) gives about 2.5e9,
// which is beyond the 32-bit integer range.
float Vect2::sqrMagnitude() const {
    const auto fx = static_cast<float>(x);
    const auto fy = static_cast<float>(y);
    return fx * fx + fy * fy;
}

float Vect2::magnitude() const {
    return std::sqrt(sqrMagnitude());
}

// The upper edge is outside, so equal corners contain nothing.
bool Vect2::IsWithinBounds(Vect2 from, Vect2 to) const {
    return from.x <= x && x < to.x && from.y <= y && y < to.y;
}

void Vect2::Scale(Vect2 v) {
    *this = Scale(*this, v);
}

Vect2 Vect2::Scale(Vect2 a, Vect2 b) {
    return {WrapMultiply(a.x, b.x), WrapMultiply(a.y, b.y)};
}

void Vect2::RotateCW() {
    *this = RotateCW(*this);
}

void Vect2::RotateCCW() {
    *this = RotateCCW(*this);
}

// (1, 2) becomes (2, -1), and up (0, 1) becomes right (1, 0).
Vect2 Vect2::RotateCW(Vect2 v) {
    return {v.y, WrapNegate(v.x)};
}

Vect2 Vect2::RotateCCW(Vect2 v) {
    return {WrapNegate(v.y), v.x};
}

float Vect2::Distance(Vect2 a, Vect2 b) {
    return (a - b).magnitude();
}

Vect2 Vect2::Min(Vect2 a, Vect2 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y)};
}

Vect2 Vect2::Max(Vect2 a, Vect2 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y)};
}

std::int32_t Vect2::Dot(Vect2 a, Vect2 b) {
    return WrapAdd(WrapMultiply(a.x, b.x), WrapMultiply(a.y, b.y));
}

// The check comes before the loops, so an empty body throws even when the rectangle has no points.
// From (0, 0) to (2, 2) the calls are (0, 0), (0, 1), (1, 0), (1, 1).
void Vect2::RectLoop(Vect2 from, Vect2 to, const std::function<void(Vect2)>& body) {
    if (!body) throw std::invalid_argument("body");
    // Wide counters: a bound at the top of the range must not wrap the loop around.
    for (std::int64_t i = from.x; i < to.x; ++i)
        for (std::int64_t j = from.y; j < to.y; ++j) body({static_cast<std::int32_t>(i), static_cast<std::int32_t>(j)});
}

std::string Vect2::ToString() const {
    return fmt::format("({}, {})", x, y);
}

// The shift is done unsigned so that a negative x is shifted as a plain bit pattern. (1, 2) gives
// 64 ^ 2 = 66. Different vectors may share a hash: (1, 0) and (0, 64) both give 64.
std::int32_t Vect2::GetHashCode() const {
    return y ^ static_cast<std::int32_t>(static_cast<std::uint32_t>(x) << 6);
}

Vect2 operator+(Vect2 a, Vect2 b) {
    return {WrapAdd(a.x, b.x), WrapAdd(a.y, b.y)};
}

Vect2 operator-(Vect2 a, Vect2 b) {
    return {WrapSubtract(a.x, b.x), WrapSubtract(a.y, b.y)};
}

Vect2 operator-(Vect2 a) {
    return {WrapNegate(a.x), WrapNegate(a.y)};
}

Vect2 operator*(Vect2 a, std::int32_t k) {
    return {WrapMultiply(a.x, k), WrapMultiply(a.y, k)};
}

Vect2 operator*(std::int32_t k, Vect2 a) {
    return a * k;
}

Vect2 operator/(Vect2 a, std::int32_t k) {
    if (k == 0) throw std::domain_error("Vect2 divided by zero");
    return {WrapDivide(a.x, k), WrapDivide(a.y, k)};
}

std::ostream& operator<<(std::ostream& out, Vect2 v) {
    return out << v.ToString();
}

} // namespace Harrowfen::Utils
