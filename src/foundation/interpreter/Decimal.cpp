/*
 * Does decimal arithmetic, comparison and text conversion on a 96-bit coefficient with a
 * power-of-ten scale. Sums and products try plain 128-bit integers first; what does not fit there,
 * and every division, goes through GMP integers, where a shared step picks the scale and rounds
 * once. The operators are thin entries to that arithmetic. Decimal's private constructor does not
 * check the coefficient, so whichever path calls it must already know that the value is below
 * 2^96.
 */
#include "foundation/interpreter/Decimal.h"

#include <array>
#include <charconv>
#include <cmath>

#include <gmpxx.h>

#include "foundation/interpreter/Errors.h"

namespace Calcwright::Interpreter {

namespace {

using Wide = unsigned __int128;

constexpr int COEFFICIENT_BITS = 96;
constexpr Wide COEFFICIENT_LIMIT = Wide{1} << COEFFICIENT_BITS;
// A double carries any decimal of 15 significant digits faithfully; further digits would show
// binary noise.
constexpr int DOUBLE_DIGITS = 15;
static_assert(sizeof(unsigned long) == 8 && sizeof(mp_limb_t) == 8, "coefficients move through 64-bit limbs");

// The exponent must not be negative. Exponents up to 63 come from a table built once, which covers
// the largest scale a product can have, 56.
const mpz_class& PowerOfTen(int exponent) {
    static const auto table = [] {
        std::array<mpz_class, 2 * Decimal::MAX_SCALE + 8> powers;
        powers[0] = 1;
        for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
        return powers;
    }();
    if (static_cast<std::size_t>(exponent) < table.size()) return table[exponent];
    // One value per thread, overwritten by the next large exponent: use the returned reference
    // before calling again.
    thread_local mpz_class large;
    mpz_ui_pow_ui(large.get_mpz_t(), 10, static_cast<unsigned long>(exponent));
    return large;
}

// Moves the value in two 64-bit halves, because `mpz_class` has no constructor for a 128-bit
// integer.
mpz_class ToMpz(Wide value) {
    mpz_class result = static_cast<unsigned long>(value >> 64);
    result <<= 64;
    result += static_cast<unsigned long>(value);
    return result;
}

// Reads two limbs and no sign, so the value must be non-negative and below 2^128. A zero has no
// limbs, and GMP gives 0 for a limb that is not there.
Wide FromMpz(const mpz_class& value) {
    const mpz_srcptr raw = value.get_mpz_t();
    Wide result = mpz_getlimbn(raw, 0);
    if (mpz_size(raw) > 1) result |= Wide{mpz_getlimbn(raw, 1)} << 64;
    return result;
}

// numerator / denominator for non-negative numerator and positive denominator, halves to even.
mpz_class RoundedQuotient(const mpz_class& numerator, const mpz_class& denominator) {
    mpz_class quotient;
    mpz_class remainder;
    mpz_tdiv_qr(quotient.get_mpz_t(), remainder.get_mpz_t(), numerator.get_mpz_t(), denominator.get_mpz_t());
    // Comparing twice the remainder with the denominator finds the half without fractions: 5 / 2
    // leaves 1, an exact half, and stays at the even 2, while 7 / 2 goes from 3 up to 4.
    const int half = cmp(remainder * 2, denominator);
    if (half > 0 || (half == 0 && mpz_odd_p(quotient.get_mpz_t()))) ++quotient;
    return quotient;
}

} // namespace

// A friend of Decimal, so these functions can reach its fields and private constructor while GMP
// types stay out of the header.
struct DecimalArithmetic {
    // The value magnitude / (denominator * 10^valueScale), held at the largest scale up to `preferred` at which
    // its rounded coefficient fits; nothing when it fits at no scale.
    static std::optional<Decimal> Fit(const mpz_class& magnitude, const mpz_class& denominator, int valueScale,
                                      int preferred, bool negative) {
        // Every attempt rounds the exact value again, not the previous attempt: 1.3451 to one
        // decimal is 1.3, but by way of 1.35 it would become 1.4.
        for (int scale = std::min(preferred, Decimal::MAX_SCALE); scale >= 0; --scale) {
            const mpz_class coefficient =
                scale >= valueScale ? RoundedQuotient(magnitude * PowerOfTen(scale - valueScale), denominator)
                                    : RoundedQuotient(magnitude, denominator * PowerOfTen(valueScale - scale));
            // Measured after rounding, because rounding up can carry into a 97th bit.
            if (mpz_sizeinbase(coefficient.get_mpz_t(), 2) <= COEFFICIENT_BITS)
                return Decimal(FromMpz(coefficient), scale, negative);
        }
        return std::nullopt;
    }

    static Decimal FitOrThrow(const mpz_class& magnitude, const mpz_class& denominator, int valueScale, int preferred,
                              bool negative) {
        if (auto result = Fit(magnitude, denominator, valueScale, preferred, negative)) return *result;
        throw OverflowError("The result is too large for a decimal");
    }

    // The coefficient as it would stand at a larger scale; `scale` must not be below the value's
    // own. The sign is dropped, so callers put it back where they need it.
    static mpz_class Scaled(const Decimal& value, int scale) {
        return ToMpz(value.coefficient) * PowerOfTen(scale - value.scale);
    }

    static Decimal Add(const Decimal& left, const Decimal& right) {
        if (left.scale == right.scale) {
            if (left.negative == right.negative) {
                // Two coefficients below 2^96 add up to less than 2^97, so this cannot wrap.
                const Wide sum = left.coefficient + right.coefficient;
                if (sum < COEFFICIENT_LIMIT) return Decimal(sum, left.scale, left.negative);
            } else {
                // With opposite signs the smaller magnitude comes off the larger, whose sign wins:
                // 1.50 + -2.25 is 225 - 150 = 75 at scale 2, so -0.75. The difference fits without
                // a check.
                return left.coefficient >= right.coefficient
                           ? Decimal(left.coefficient - right.coefficient, left.scale, left.negative)
                           : Decimal(right.coefficient - left.coefficient, left.scale, right.negative);
            }
        }
        // Reached when the scales differ or the quick sum was too large. 1.5 + 2.25 becomes 150 +
        // 225 at scale 2; a sum that is too large gives up decimals until it fits.
        const int scale = std::max(left.scale, right.scale);
        mpz_class a = Scaled(left, scale);
        if (left.negative) a = -a;
        mpz_class b = Scaled(right, scale);
        if (right.negative) b = -b;
        const mpz_class sum = a + b;
        return FitOrThrow(abs(sum), 1, scale, scale, sgn(sum) < 0);
    }

    static Decimal Multiply(const Decimal& left, const Decimal& right) {
        // Scales add up, so 2.50 * 4.0 is 10000 at scale 3 and prints as 10.000. The sum can pass
        // the largest scale, and the long way then rounds it back.
        const int scale = left.scale + right.scale;
        const bool negative = left.negative != right.negative;
        // Factors below 2^64 have a product below 2^128, so the quick way cannot wrap.
        constexpr Wide SMALL = Wide{1} << 64;
        if (scale <= Decimal::MAX_SCALE && left.coefficient < SMALL && right.coefficient < SMALL) {
            const Wide product = left.coefficient * right.coefficient;
            if (product < COEFFICIENT_LIMIT) return Decimal(product, scale, negative);
        }
        return FitOrThrow(ToMpz(left.coefficient) * ToMpz(right.coefficient), 1, scale, scale, negative);
    }

    static Decimal Divide(const Decimal& left, const Decimal& right) {
        if (right.IsZero()) throw DivideByZeroError("Division by zero");
        // The quotient is numerator / (denominator * 10^left.scale).
        const mpz_class numerator = ToMpz(left.coefficient) * PowerOfTen(right.scale);
        const mpz_class denominator = ToMpz(right.coefficient);
        // An exact quotient keeps the fewest decimals that hold it, and never fewer than the dividend's beyond the
        // divisor's; one that does not end is given every decimal that fits.
        const int fewest = std::max(0, left.scale - right.scale);
        int preferred = Decimal::MAX_SCALE;
        // A fraction ends in decimals only if its denominator, in lowest terms, has no prime
        // factors but 2 and 5; the larger of their two powers is the number of decimals. 1 / 8
        // leaves 2^3 and so needs three: 0.125.
        mpz_class reduced = denominator * PowerOfTen(left.scale);
        reduced /= gcd(numerator, reduced);
        const int twos =
            static_cast<int>(mpz_remove(reduced.get_mpz_t(), reduced.get_mpz_t(), mpz_class(2).get_mpz_t()));
        const int fives =
            static_cast<int>(mpz_remove(reduced.get_mpz_t(), reduced.get_mpz_t(), mpz_class(5).get_mpz_t()));
        // 1 / 3 leaves a 3 over, so `preferred` stays at 28.
        if (reduced == 1) preferred = std::max({fewest, twos, fives});
        return FitOrThrow(numerator, denominator, left.scale, preferred, left.negative != right.negative);
    }

    static Decimal Remainder(const Decimal& left, const Decimal& right) {
        if (right.IsZero()) throw DivideByZeroError("Division by zero");
        // At a common scale the integer remainder is the decimal one: -7.5 % 2 is 75 % 20 = 15 at
        // scale 1, with the dividend's sign -1.5.
        const int scale = std::max(left.scale, right.scale);
        const mpz_class remainder = Scaled(left, scale) % Scaled(right, scale);
        // Smaller than both operands, so it always fits.
        return Decimal(FromMpz(remainder), scale, left.negative);
    }

    // Ignores the signs; the caller deals with them.
    static std::strong_ordering CompareMagnitudes(const Decimal& left, const Decimal& right) {
        if (left.scale == right.scale) return left.coefficient <=> right.coefficient;
        const int scale = std::max(left.scale, right.scale);
        return cmp(Scaled(left, scale), Scaled(right, scale)) <=> 0;
    }

    // Fills the buffer from its end, as the last digit comes out first. The loop runs at least
    // once, so zero gives "0"; a 128-bit value has at most 39 digits.
    static std::string Digits(Wide value) {
        std::array<char, 40> buffer;
        auto at = buffer.end();
        do {
            *--at = static_cast<char>('0' + static_cast<int>(value % 10));
            value /= 10;
        } while (value != 0);
        return {at, buffer.end()};
    }
};

Decimal::Decimal(std::int32_t value) : Decimal(FromInteger(value)) {}

Decimal Decimal::FromInteger(std::int64_t value) {
    // Negating the most negative value is left open by the language; go through the unsigned type.
    const auto magnitude = value < 0 ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
    return Decimal(magnitude, 0, value < 0);
}

Decimal Decimal::FromDouble(double value) {
    if (!std::isfinite(value)) throw OverflowError("An infinite or undefined number is not a decimal");
    std::array<char, 64> buffer;
    // Scientific form with 14 digits after the point gives 15 significant ones: 0.1 becomes
    // 1.00000000000000e-01. That is scale 15 below, and dropping 14 zeros leaves the digit 1 at
    // scale 1.
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific,
                                   DOUBLE_DIGITS - 1)
                         .ptr;
    const std::string_view text(buffer.data(), end);
    const bool negative = text.front() == '-';
    const auto exponentAt = text.find('e');
    std::string digits;
    for (const char c : text.substr(0, exponentAt))
        if (c >= '0' && c <= '9') digits.push_back(c);
    auto exponentText = text.substr(exponentAt + 1);
    // `from_chars` does not accept a plus sign.
    if (exponentText.front() == '+') exponentText.remove_prefix(1);
    int exponent = 0;
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    // The value is digits * 10^(exponent - 14); trailing zeros are dropped.
    int scale = DOUBLE_DIGITS - 1 - exponent;
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
        --scale;
    }
    mpz_class magnitude(digits, 10);
    if (magnitude == 0) return {};
    // Large values end with a negative scale, which Decimal cannot hold: 1.5e20 is 15 at scale
    // -19, so the zeros move into the magnitude.
    if (scale < 0) {
        magnitude *= PowerOfTen(-scale);
        scale = 0;
    }
    const Decimal result = DecimalArithmetic::FitOrThrow(magnitude, 1, scale, scale, negative);
    // A tiny value that rounds to zero would otherwise keep scale 28 and print all its zeros.
    return result.IsZero() ? Decimal() : result;
}

std::optional<Decimal> Decimal::Parse(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::string digits;
    int decimals = 0;
    bool point = false;
    bool anyDigit = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            anyDigit = true;
            // Leading zeros are not stored but still count as decimals: "0.05" is the digit 5 with
            // two decimals.
            if (!digits.empty() || c != '0') digits.push_back(c);
            if (point) ++decimals;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (!anyDigit) return std::nullopt;
    // Text of zeros alone leaves `digits` empty, which `mpz_class` would refuse with an exception.
    // "0.00" is thus 0 at scale 2.
    const mpz_class magnitude = digits.empty() ? mpz_class(0) : mpz_class(digits, 10);
    return DecimalArithmetic::Fit(magnitude, 1, decimals, decimals, negative);
}

// Goes through text so that `from_chars` rounds once, to the nearest double; converting the
// coefficient and then dividing could round twice.
double Decimal::ToDouble() const {
    const std::string text = ToString();
    double result = 0;
    std::from_chars(text.data(), text.data() + text.size(), result);
    return result;
}

std::string Decimal::ToString() const {
    std::string digits = DecimalArithmetic::Digits(coefficient);
    if (scale > 0) {
        // Makes sure a digit stands before the point: 5 at scale 2 becomes "005" and then "0.05".
        if (digits.size() <= scale) digits.insert(0, scale + 1 - digits.size(), '0');
        digits.insert(digits.size() - scale, 1, '.');
    }
    if (negative) digits.insert(0, 1, '-');
    return digits;
}

std::string Decimal::Format(std::string_view pattern) const {
    if (pattern.empty()) return ToString();

    // Split the pattern into the text before the placeholders, the placeholders and the text after them.
    enum class Part { BEFORE, PLACEHOLDERS, AFTER };
    Part part = Part::BEFORE;
    std::string before;
    std::string placeholders;
    std::string after;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // A comma belongs to the placeholders once they have begun but does not begin them; before
        // that it is copied as text.
        const bool opens = c == '0' || c == '#' || c == '.';
        if (part == Part::BEFORE && opens) part = Part::PLACEHOLDERS;
        if (part == Part::PLACEHOLDERS) {
            if (opens || c == ',') {
                placeholders.push_back(c);
                continue;
            }
            // There is no way back: a later `0` or `#` is plain text.
            part = Part::AFTER;
        }
        std::string& text = part == Part::BEFORE ? before : after;
        if (c == '\'' || c == '"') {
            const auto close = std::min(pattern.find(c, i + 1), pattern.size());
            text.append(pattern.substr(i + 1, close - i - 1));
            i = close;
        } else if (c == '\\' && i + 1 < pattern.size()) {
            text.push_back(pattern[++i]);
        } else {
            text.push_back(c);
        }
    }

    const auto point = placeholders.find('.');
    const std::string_view integerPart = std::string_view(placeholders).substr(0, point);
    const std::string_view fractionPart =
        point == std::string::npos ? std::string_view() : std::string_view(placeholders).substr(point + 1);
    const auto minimumIntegers = std::ranges::count(integerPart, '0');
    const bool grouping = integerPart.find(',') != std::string_view::npos;
    int maximumDecimals = 0;
    int minimumDecimals = 0;
    for (const char c : fractionPart) {
        if (c != '0' && c != '#') continue;
        ++maximumDecimals;
        // The last `0` decides, so a `#` before it counts as a required decimal too.
        if (c == '0') minimumDecimals = maximumDecimals;
    }

    Decimal rounded = *this;
    if (scale > maximumDecimals)
        rounded = DecimalArithmetic::FitOrThrow(ToMpz(coefficient), 1, scale, maximumDecimals, negative);
    std::string digits = DecimalArithmetic::Digits(rounded.coefficient);
    if (digits.size() <= rounded.scale) digits.insert(0, rounded.scale + 1 - digits.size(), '0');
    std::string integers = digits.substr(0, digits.size() - rounded.scale);
    std::string decimals = digits.substr(digits.size() - rounded.scale);
    // Rounding has left no more than `maximumDecimals`, so this only adds zeros; the next step
    // takes back those beyond the required ones.
    decimals.resize(maximumDecimals, '0');
    while (static_cast<int>(decimals.size()) > minimumDecimals && decimals.back() == '0') decimals.pop_back();
    // Drops even a lone zero, so `#.##` writes 0.5 as ".5"; the required zeros are put back next.
    integers.erase(0, std::min(integers.find_first_not_of('0'), integers.size()));
    if (static_cast<std::ptrdiff_t>(integers.size()) < minimumIntegers)
        integers.insert(0, minimumIntegers - integers.size(), '0');
    // Works from the right, so that positions still to come do not shift: 1234567 becomes 1234,567
    // and then 1,234,567.
    if (grouping)
        for (auto at = static_cast<std::ptrdiff_t>(integers.size()) - 3; at > 0; at -= 3) integers.insert(at, 1, ',');

    // Taken from the rounded value: -0.001 with `0.00` rounds to zero, which has no sign. The sign
    // goes before the copied text.
    std::string result = rounded.negative ? "-" : "";
    result += before;
    if (!placeholders.empty()) {
        result += integers;
        if (!decimals.empty()) result += "." + decimals;
    }
    result += after;
    return result;
}

Decimal Decimal::operator-() const {
    return Decimal(coefficient, scale, !negative);
}

Decimal operator+(const Decimal& left, const Decimal& right) {
    return DecimalArithmetic::Add(left, right);
}
Decimal operator-(const Decimal& left, const Decimal& right) {
    return DecimalArithmetic::Add(left, -right);
}
Decimal operator*(const Decimal& left, const Decimal& right) {
    return DecimalArithmetic::Multiply(left, right);
}
Decimal operator/(const Decimal& left, const Decimal& right) {
    return DecimalArithmetic::Divide(left, right);
}
Decimal operator%(const Decimal& left, const Decimal& right) {
    return DecimalArithmetic::Remainder(left, right);
}

bool operator==(const Decimal& left, const Decimal& right) {
    return (left <=> right) == 0;
}

// Signs settle the order first, with every zero counting as equal. Among negatives the larger
// magnitude is the smaller number, so the result is turned round.
std::strong_ordering operator<=>(const Decimal& left, const Decimal& right) {
    const auto sign = [](const Decimal& value) { return value.IsZero() ? 0 : value.IsNegative() ? -1 : 1; };
    const int leftSign = sign(left);
    const int rightSign = sign(right);
    if (leftSign != rightSign || leftSign == 0) return leftSign <=> rightSign;
    const auto magnitudes = DecimalArithmetic::CompareMagnitudes(left, right);
    return leftSign > 0 ? magnitudes : 0 <=> magnitudes;
}

} // namespace Calcwright::Interpreter
