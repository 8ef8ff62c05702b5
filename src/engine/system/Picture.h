// Pixels in memory, and the PNG files they come from and go to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

/// RGBA, 8 bits a channel, rows from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    std::span<const std::uint8_t, 4> At(int x, int y) const {
        return std::span<const std::uint8_t, 4>(pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4, 4);
    }
};

/// Decodes a PNG (or another format the picture library reads). Bytes that are not a picture give nothing and
/// one log line naming `name`.
std::optional<Picture> DecodePicture(std::span<const std::byte> bytes, std::string_view name);

/// A PNG file of the picture; empty if it could not be made.
std::vector<std::byte> EncodePng(const Picture& picture);

} // namespace engine
