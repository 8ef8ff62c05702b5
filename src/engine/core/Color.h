// A colour with float channels in 0..1 (more for bright tints), alpha last.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    friend bool operator==(const Color&, const Color&) = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    /// "#RRGGBB", "#RRGGBBAA", or three or four numbers "r g b [a]"; nothing for anything else.
    static std::optional<Color> Parse(std::string_view text);
};

} // namespace engine
