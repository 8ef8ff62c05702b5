/*
 * Expands a format string in one pass from left to right, copying plain text and replacing each
 * braced item with its argument. An item is split into an index and an optional style; the style
 * is read into a kind and a precision, and the argument's own type then chooses how it is written.
 * A refusal at any step gives up the whole result, so half-built text never reaches the caller.
 * Calls that bring no number format use one shared by the whole program, which stays as last set.
 */
#include "engine/text/CompositeFormat.h"

#include <cmath>

#include <fmt/format.h>

namespace engine {

namespace {

// Enough digits for any number we show; a longer format is a mistake that must not allocate a fortune.
constexpr int LONGEST_PRECISION = 99;
constexpr int N_DEFAULT_DECIMALS = 2;

// Built on first use, so it is ready even for a call made while other globals are still being set
// up.
NumberFormat& SharedNumberFormat() {
    static NumberFormat format;
    return format;
}

// Kind 0 means that no style was given, and precision -1 that no digits followed the letter. That
// differs from a written 0: N gives two decimals, N0 none.
struct ItemFormat {
    char kind = 0;
    int precision = -1;
};

bool ReadItemFormat(std::string_view text, ItemFormat& style) {
    if (text.empty()) return true;
    style.kind = static_cast<char>(text[0] >= 'a' && text[0] <= 'z' ? text[0] - 'a' + 'A' : text[0]);
    if (style.kind != 'D' && style.kind != 'N') return false;
    text.remove_prefix(1);
    if (text.empty()) return true;
    if (text.size() > 2) return false;
    style.precision = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        style.precision = style.precision * 10 + (c - '0');
    }
    return style.precision <= LONGEST_PRECISION;
}

/// "1234567" as "1,234,567".
void AppendGrouped(std::string& out, std::string_view digits, char separator) {
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator goes where a multiple of three digits remains: with seven digits, before i =
        // 1 (six left) and i = 4 (three left).
        if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
        out += digits[i];
    }
}

bool AppendInteger(std::string& out, std::int64_t value, const ItemFormat& style, const NumberFormat& numbers) {
    const bool negative = value < 0;
    // Negating after the cast to unsigned also works for the lowest 64-bit value, whose positive
    // counterpart does not fit in a signed one.
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const std::string digits = fmt::format("{}", magnitude);
    if (negative) out += '-';
    if (style.kind == 'D') {
        // Only digits count towards the width, not the minus: -5 as D3 is "-005".
        if (style.precision > static_cast<int>(digits.size())) out.append(style.precision - digits.size(), '0');
        out += digits;
    } else if (style.kind == 'N') {
        AppendGrouped(out, digits, numbers.groupSeparator);
        const int decimals = style.precision < 0 ? N_DEFAULT_DECIMALS : style.precision;
        if (decimals > 0) {
            out += numbers.decimalSeparator;
            out.append(decimals, '0');
        }
    } else {
        out += digits;
    }
    return true;
}

bool AppendReal(std::string& out, double value, const ItemFormat& style, const NumberFormat& numbers) {
    if (style.kind == 'D') return false;
    if (std::isnan(value)) {
        out += "NaN";
        return true;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-Infinity" : "Infinity";
        return true;
    }
    // Without a style the shortest text that reads back as the same value is written, with a point
    // whatever `numbers` holds.
    if (style.kind != 'N') {
        out += fmt::format("{}", value);
        return true;
    }
    const int decimals = style.precision < 0 ? N_DEFAULT_DECIMALS : style.precision;
    // Formatting works from the exact binary value, so a true half goes to the even digit.
    const std::string fixed = fmt::format("{:.{}f}", std::fabs(value), decimals);
    const std::size_t point = fixed.find('.');
    const std::string_view whole = std::string_view(fixed).substr(0, point);
    // The sign is decided after rounding, so -0.001 with two decimals is "0.00" and not "-0.00".
    if (std::signbit(value) && fixed.find_first_not_of("0.") != std::string::npos) out += '-';
    AppendGrouped(out, whole, numbers.groupSeparator);
    if (point != std::string::npos) {
        out += numbers.decimalSeparator;
        out += std::string_view(fixed).substr(point + 1);
    }
    return true;
}

} // namespace

const NumberFormat& CurrentNumberFormat() {
    return SharedNumberFormat();
}

void SetNumberFormat(NumberFormat format) {
    SharedNumberFormat() = format;
}

std::optional<std::string> FormatComposite(std::string_view format, std::span<const FormatArgument> arguments) {
    return FormatComposite(format, arguments, CurrentNumberFormat());
}

std::optional<std::string> FormatComposite(std::string_view format, std::span<const FormatArgument> arguments,
                                           const NumberFormat& numbers) {
    std::string out;
    out.reserve(format.size() + 16);
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 >= format.size() || format[i + 1] != '}') return std::nullopt;
            out += '}';
            ++i;
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        const std::size_t close = format.find('}', i + 1);
        if (close == std::string_view::npos) return std::nullopt;
        const std::string_view item = format.substr(i + 1, close - i - 1);
        if (item.find('{') != std::string_view::npos) return std::nullopt;
        const std::size_t colon = item.find(':');
        const std::string_view digits = item.substr(0, colon);
        // Nine digits at most keep the index from overflowing while it is summed.
        if (digits.empty() || digits.size() > 9) return std::nullopt;
        std::size_t index = 0;
        for (const char digit : digits) {
            if (digit < '0' || digit > '9') return std::nullopt;
            index = index * 10 + static_cast<std::size_t>(digit - '0');
        }
        if (index >= arguments.size()) return std::nullopt;
        ItemFormat style;
        // The style is checked before the argument's type is looked at, so a bad one fails for a
        // text too; "{0:}" counts as no style.
        if (colon != std::string_view::npos && !ReadItemFormat(item.substr(colon + 1), style)) return std::nullopt;

        const auto& value = arguments[index].Value();
        bool written = true;
        if (const auto* integer = std::get_if<std::int64_t>(&value)) {
            written = AppendInteger(out, *integer, style, numbers);
        } else if (const auto* real = std::get_if<double>(&value)) {
            written = AppendReal(out, *real, style, numbers);
        } else {
            out += std::get<std::string>(value);
        }
        if (!written) return std::nullopt;
        // The loop's own step then moves past the closing brace.
        i = close;
    }
    return out;
}

} // namespace engine
