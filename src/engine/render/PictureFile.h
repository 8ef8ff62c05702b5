// Decoding of picture files for textures.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "engine/render/Graphics.h"

namespace engine::detail {

/// RGBA pixels (straight alpha, rows from the top) of a PNG file; nothing, with one log line naming `name`, when
/// the bytes are not a picture.
std::optional<PixelData> DecodePictureFile(std::span<const std::byte> bytes, std::string_view name);

}  // namespace engine::detail
