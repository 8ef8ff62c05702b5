// A decimal number: a sign, a 96-bit coefficient and a power-of-ten scale from 0 to 28.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Calcwright::Interpreter {

/// The scale travels with the value: 2.50 equals 2.5 but prints with two decimals. Results are exact while they
/// fit; otherwise they keep as many decimals as the coefficient has room for, rounded half to even. A result
/// whose integer part does not fit is an `OverflowError`; a zero divisor is a `DivideByZeroError`.
class Decimal {
public:
    static constexpr int MAX_SCALE = 28;

    constexpr Decimal() = default;
    Decimal(std::int32_t value); // NOLINT: an integer is a decimal of scale 0
    static Decimal FromInteger(std::int64_t value);

    /// Keeps the double's first 15 significant digits, without trailing zeros; a value smaller than the format
    /// can hold is 0. Infinities, NaN and values too large are an `OverflowError`.
    static Decimal FromDouble(double value);

    /// A sign, digits and at most one point, with at least one digit: the whole text or nothing. Decimals beyond
    /// the format's room are rounded half to even; a value too large for the format is nothing.
    static std::optional<Decimal> Parse(std::string_view text);

    double ToDouble() const;

    /// Digits with a point before the last `Scale()` of them, and a minus sign when negative.
    std::string ToString() const;

    /// Formats by a pattern: `0` a digit or zero, `#` a digit when there is one, `.` the point, `,` among the
    /// integer placeholders groups thousands. Text before and after the placeholders is copied; 'quoted' text
    /// and a character after a backslash are copied as they stand. Rounds half to even to the decimals asked.
    std::string Format(std::string_view pattern) const;

    int Scale() const { return scale; }
    bool IsZero() const { return coefficient == 0; }
    bool IsNegative() const { return negative; }

    Decimal operator-() const;
    friend Decimal operator+(const Decimal& left, const Decimal& right);
    friend Decimal operator-(const Decimal& left, const Decimal& right);
    friend Decimal operator*(const Decimal& left, const Decimal& right);
    friend Decimal operator/(const Decimal& left, const Decimal& right);
    /// The remainder of the truncated quotient: it takes the sign of the dividend.
    friend Decimal operator%(const Decimal& left, const Decimal& right);

    /// Numeric: 1 equals 1.00.
    friend bool operator==(const Decimal& left, const Decimal& right);
    friend std::strong_ordering operator<=>(const Decimal& left, const Decimal& right);

private:
    using Coefficient = unsigned __int128;

    constexpr Decimal(Coefficient coefficient, int scale, bool negative)
        : coefficient(coefficient), scale(static_cast<std::uint8_t>(scale)), negative(negative && coefficient != 0) {}

    friend struct DecimalArithmetic;

    Coefficient coefficient = 0; // below 2^96
    std::uint8_t scale = 0;
    bool negative = false; // never set for zero
};

} // namespace Calcwright::Interpreter
