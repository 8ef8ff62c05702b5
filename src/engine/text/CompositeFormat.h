// Composite formats of localized texts: "{0} of {1:D2}".
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

/// One argument of a composite format: an integer, a real number or a text.
class FormatArgument {
public:
    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>)
    FormatArgument(T value) : value(static_cast<std::int64_t>(value)) {}
    template <std::floating_point T>
    FormatArgument(T value) : value(static_cast<double>(value)) {}
    FormatArgument(std::string text) : value(std::move(text)) {}
    FormatArgument(std::string_view text) : value(std::string(text)) {}
    FormatArgument(const char* text) : value(std::string(text)) {}

    const std::variant<std::int64_t, double, std::string>& Value() const { return value; }

private:
    std::variant<std::int64_t, double, std::string> value;
};

/// How numbers are written by N: the separator of thousands (a comma or a plain space, by language) and the
/// decimal point.
struct NumberFormat {
    char groupSeparator = ',';
    char decimalSeparator = '.';
};

/// The number format of the current language; the default until the game sets one.
const NumberFormat& CurrentNumberFormat();
void SetNumberFormat(NumberFormat format);

/// Fills `{index}` and `{index:format}` with arguments; `{{` and `}}` are braces. Formats: Dn, an integer with at least
/// n digits ("{0:D2}" of 5 is "05"); Nn, a number with grouped thousands and n decimals (two when n is left out),
/// halves to even. A text ignores a D or N. Nothing, rather than a half-filled text, when the format is malformed,
/// an index has no argument, a format is neither D nor N, or D is given a real number.
std::optional<std::string> FormatComposite(std::string_view format, std::span<const FormatArgument> arguments);
std::optional<std::string> FormatComposite(std::string_view format, std::span<const FormatArgument> arguments,
                                           const NumberFormat& numbers);

template <typename... Args>
    requires(std::constructible_from<FormatArgument, const Args&> && ...)
std::optional<std::string> FormatComposite(std::string_view format, const Args&... arguments) {
    const FormatArgument list[] = {FormatArgument(arguments)..., FormatArgument(std::int64_t{0})};
    return FormatComposite(format, std::span<const FormatArgument>(list, sizeof...(Args)));
}

} // namespace engine
