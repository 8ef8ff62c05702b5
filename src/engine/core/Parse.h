// Text to values for content: a parser takes the whole text or nothing, and never looks at the locale.
#pragma once

#include <charconv>
#include <cstddef>
#include <optional>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <vector>

namespace engine::parse {

inline std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

/// Parts separated by white space.
std::vector<std::string_view> Words(std::string_view text);
/// Parts separated by `separator`, trimmed; an empty text has no parts.
std::vector<std::string_view> Split(std::string_view text, char separator);

template <typename T>
std::optional<T> Number(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    T value{};
    const auto* end = text.data() + text.size();
    std::from_chars_result result;
    if constexpr (std::is_floating_point_v<T>)
        result = std::from_chars(text.data(), end, value, std::chars_format::general);
    else
        result = std::from_chars(text.data(), end, value);
    if (text.empty() || result.ec != std::errc{} || result.ptr != end) return std::nullopt;
    return value;
}

std::optional<bool> Bool(std::string_view text);

/// The line, counted from 1, that holds the byte at `offset` of `text`, for messages "file:line: ...". An offset
/// before the start is on the first line, one past the end on the last.
int LineAt(std::string_view text, std::ptrdiff_t offset);

} // namespace engine::parse
