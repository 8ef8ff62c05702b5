// Pixels in memory, and the PNG files they come from and go to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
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

/// Reads a PNG as RGBA rows from the top, up to `bandRows` at a time, so that a large picture is never held whole:
/// `begin` is told its width and height first and may refuse it, then `band` is given each band's first row, its
/// count of rows and its pixels. False, with nothing logged, for bytes that cannot be read so (not a PNG, an
/// interlaced one, a file that ends early or a refusal): DecodePicture reads those whole, and says what is wrong.
bool ReadPngBands(std::span<const std::byte> bytes, int bandRows, const std::function<bool(int, int)>& begin,
                  const std::function<void(int, int, std::span<const std::uint8_t>)>& band);

/// A PNG file of the picture; empty if it could not be made.
std::vector<std::byte> EncodePng(const Picture& picture);

} // namespace engine
