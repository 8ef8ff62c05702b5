// 32-bit integer arithmetic with the wrap-around of two's complement, and float-to-integer conversions that
// saturate, so that no input can reach the undefined corners of signed arithmetic.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace Harrowfen::Utils {

constexpr std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
constexpr std::int32_t WrapSubtract(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
constexpr std::int32_t WrapMultiply(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}
constexpr std::int32_t WrapNegate(std::int32_t a) {
    return static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(a));
}
/// Division truncated toward zero; the one overflowing quotient, the lowest value divided by −1, wraps to itself.
/// A zero divisor is the caller's to refuse.
constexpr std::int32_t WrapDivide(std::int32_t a, std::int32_t b) {
    if (b == -1) return WrapNegate(a);
    return a / b;
}

/// The float truncated toward zero, held to the 32-bit range; NaN gives 0.
inline std::int32_t TruncateToInt32(double value) {
    if (std::isnan(value)) return 0;
    if (value <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    if (value >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);
}

/// The nearest integer, halves to the even one, held to the 32-bit range; NaN gives 0.
inline std::int32_t RoundToInt32(double value) {
    if (std::isnan(value)) return 0;
    const double whole = std::floor(value);
    const double fraction = value - whole;
    double rounded = whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0)) rounded = whole + 1;
    return TruncateToInt32(rounded);
}

} // namespace Harrowfen::Utils
