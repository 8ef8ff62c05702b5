/*
 * Cuts content text into pieces and turns them into values, with std::nullopt for text that does
 * not fit. The pieces are views into the caller's text, which must outlive them. Color::Parse
 * builds on the helpers and takes either hex digits after a # or three or four numbers.
 */
#include "engine/core/Parse.h"

#include <algorithm>

#include "engine/core/Color.h"

namespace engine {
namespace parse {

std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (true) {
        i = text.find_first_not_of(" \t\r\n", i);
        if (i == std::string_view::npos) break;
        const auto end = text.find_first_of(" \t\r\n", i);
        words.push_back(text.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i));
        if (end == std::string_view::npos) break;
        i = end;
    }
    return words;
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    if (Trim(text).empty()) return parts;
    std::size_t start = 0;
    while (true) {
        const auto end = text.find(separator, start);
        parts.push_back(Trim(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start)));
        if (end == std::string_view::npos) break;
        // Empty parts are kept: "a,,b," gives "a", "", "b" and "", the last from the empty rest
        // after the final comma.
        start = end + 1;
    }
    return parts;
}

int LineAt(std::string_view text, std::ptrdiff_t offset) {
    const auto end = static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(offset, 0, std::ssize(text)));
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n'));
}

std::optional<bool> Bool(std::string_view text) {
    text = Trim(text);
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    return std::nullopt;
}

} // namespace parse

std::optional<Color> Color::Parse(std::string_view text) {
    text = parse::Trim(text);
    if (!text.empty() && text.front() == '#') {
        const auto digits = text.substr(1);
        if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
        float channels[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < digits.size() / 2; ++i) {
            unsigned value = 0;
            const auto* first = digits.data() + 2 * i;
            const auto result = std::from_chars(first, first + 2, value, 16);
            // The end pointer matters too: for "1g" from_chars reads the 1 and reports no error,
            // but stops before the g.
            if (result.ec != std::errc{} || result.ptr != first + 2) return std::nullopt;
            channels[i] = static_cast<float>(value) / 255.0f;
        }
        return Color{channels[0], channels[1], channels[2], channels[3]};
    }
    const auto words = parse::Words(text);
    if (words.size() != 3 && words.size() != 4) return std::nullopt;
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < words.size(); ++i) {
        // Numbers are taken as they stand, neither scaled nor clamped, so "1 0.5 0" is those three
        // channels with the fourth left at 1.
        const auto value = parse::Number<float>(words[i]);
        if (!value) return std::nullopt;
        channels[i] = *value;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

} // namespace engine
