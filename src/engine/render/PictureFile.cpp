/*
 * Turns the bytes of an encoded picture into tightly packed RGBA pixels by way of two SDL
 * surfaces, in one call that keeps no state.
 */
#include "engine/render/PictureFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/core/Log.h"

namespace engine::detail {

std::optional<PixelData> DecodePictureFile(std::span<const std::byte> bytes, std::string_view name) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 hands the stream to IMG_Load_RW, which closes it whether or not the decoding succeeds.
    SDL_Surface* loaded = stream ? IMG_Load_RW(stream, 1) : nullptr;
    if (!loaded) {
        LogError("$Graphics# {} is not a picture: {}", name, SDL_GetError());
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        LogError("$Graphics# {} cannot be converted to RGBA: {}", name, SDL_GetError());
        return std::nullopt;
    }
    PixelData picture;
    picture.width = rgba->w;
    picture.height = rgba->h;
    picture.pixels.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    // Row by row, because a surface's `pitch` may exceed its width times 4: with a width of 3 and
    // a pitch of 16, 12 bytes of each row are copied and 4 are skipped.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(picture.pixels.data() + static_cast<std::size_t>(y) * rgba->w * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return picture;
}

}  // namespace engine::detail
