#include "engine/system/Picture.h"

#include <cstring>
#include <memory>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

void InitialiseDecoders() {
    static const bool initialised = (IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG), true);
    (void)initialised;
}

} // namespace

std::optional<Picture> DecodePicture(std::span<const std::byte> bytes, std::string_view name) {
    InitialiseDecoders();
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Surface decoded{stream ? IMG_Load_RW(stream, 1) : nullptr};
    if (!decoded) {
        LogWarning("$Picture# {}: not a picture ({})", name, IMG_GetError());
        return std::nullopt;
    }
    Picture picture{.width = decoded->w, .height = decoded->h};
    const auto rowBytes = static_cast<std::size_t>(decoded->w) * 4;
    picture.pixels.resize(rowBytes * static_cast<std::size_t>(decoded->h));
    // Straight into the picture's own pixels, so that a large page is held twice at most while it is read; a
    // picture with a palette or a transparent colour goes through a surface of RGBA first, which knows them.
    SDL_LockSurface(decoded.get());
    const bool converted =
        !SDL_ISPIXELFORMAT_INDEXED(decoded->format->format) && !SDL_HasColorKey(decoded.get()) &&
        SDL_ConvertPixels(decoded->w, decoded->h, decoded->format->format, decoded->pixels, decoded->pitch,
                          SDL_PIXELFORMAT_RGBA32, picture.pixels.data(), static_cast<int>(rowBytes)) == 0;
    SDL_UnlockSurface(decoded.get());
    if (converted) return picture;
    Surface rgba{SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0)};
    decoded.reset();
    if (!rgba) {
        LogWarning("$Picture# {}: cannot be read as RGBA ({})", name, SDL_GetError());
        return std::nullopt;
    }
    SDL_LockSurface(rgba.get());
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(picture.pixels.data() + rowBytes * y,
                    static_cast<const std::uint8_t*>(rgba->pixels) + rgba->pitch * y, rowBytes);
    }
    SDL_UnlockSurface(rgba.get());
    return picture;
}

std::vector<std::byte> EncodePng(const Picture& picture) {
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() != static_cast<std::size_t>(picture.width) * picture.height * 4) {
        return {};
    }
    Surface surface{SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(picture.pixels.data()), picture.width,
                                                       picture.height, 32, picture.width * 4, SDL_PIXELFORMAT_RGBA32)};
    if (!surface) return {};
    // Written to a growing memory stream of our own, since SDL's memory streams have a fixed size.
    std::vector<std::byte> file;
    SDL_RWops* output = SDL_AllocRW();
    if (!output) return {};
    output->hidden.unknown.data1 = &file;
    output->type = SDL_RWOPS_UNKNOWN;
    output->size = [](SDL_RWops* rw) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::vector<std::byte>*>(rw->hidden.unknown.data1)->size());
    };
    // Only telling where the end is makes sense on a stream that only grows.
    output->seek = [](SDL_RWops* rw, Sint64 offset, int whence) -> Sint64 {
        return offset == 0 && whence == RW_SEEK_CUR ? rw->size(rw) : -1;
    };
    output->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    output->write = [](SDL_RWops* rw, const void* data, size_t size, size_t count) -> size_t {
        auto& target = *static_cast<std::vector<std::byte>*>(rw->hidden.unknown.data1);
        const auto* bytes = static_cast<const std::byte*>(data);
        target.insert(target.end(), bytes, bytes + size * count);
        return count;
    };
    output->close = [](SDL_RWops* rw) -> int {
        SDL_FreeRW(rw);
        return 0;
    };
    if (IMG_SavePNG_RW(surface.get(), output, 1) != 0) {
        LogWarning("$Picture# Cannot make a PNG: {}", IMG_GetError());
        return {};
    }
    return file;
}

} // namespace engine
