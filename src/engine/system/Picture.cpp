#include "engine/system/Picture.h"

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <memory>

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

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

// The bytes of a PNG that the library reads from memory.
struct PngSource {
    std::span<const std::byte> bytes;
    std::size_t at = 0;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto& source = *static_cast<PngSource*>(png_get_io_ptr(png));
    if (length > source.bytes.size() - source.at) png_error(png, "the file ends early");
    std::memcpy(out, source.bytes.data() + source.at, length);
    source.at += length;
}

// The library's complaints end the reading quietly: the whole-picture decoder that follows reports them.
[[noreturn]] void StopReading(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

// The reading itself, between the library's set-up and clean-up. Nothing here needs destroying, so that the
// library's long jump out of a failed call leaves nothing behind: the row buffer belongs to the caller.
bool ReadRows(png_structp png, png_infop info, PngSource& source, int bandRows, std::vector<std::uint8_t>& rows,
              const std::function<bool(int, int)>& begin,
              const std::function<void(int, int, std::span<const std::uint8_t>)>& band) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_read_fn(png, &source, ReadFromMemory);
    png_read_info(png, info);
    if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) return false;
    // Every kind of PNG as 8-bit RGBA: palettes and low depths expanded, a transparent colour made alpha, grey
    // made colour, sixteen bits cut to eight, and an opaque alpha added where there is none.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    const auto width = static_cast<int>(png_get_image_width(png, info));
    const auto height = static_cast<int>(png_get_image_height(png, info));
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    if (width <= 0 || height <= 0 || png_get_rowbytes(png, info) != rowBytes || !begin(width, height)) return false;
    rows.resize(rowBytes * static_cast<std::size_t>(std::min(bandRows, height)));
    for (int first = 0; first < height; first += bandRows) {
        const int count = std::min(bandRows, height - first);
        for (int row = 0; row < count; ++row) png_read_row(png, rows.data() + rowBytes * row, nullptr);
        band(first, count, std::span<const std::uint8_t>(rows.data(), rowBytes * count));
    }
    return true;
}

} // namespace

bool ReadPngBands(std::span<const std::byte> bytes, int bandRows, const std::function<bool(int, int)>& begin,
                  const std::function<void(int, int, std::span<const std::uint8_t>)>& band) {
    constexpr std::size_t SIGNATURE = 8;
    if (bandRows <= 0 || bytes.size() < SIGNATURE ||
        png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, SIGNATURE) != 0)
        return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, StopReading, IgnoreWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    PngSource source{bytes};
    std::vector<std::uint8_t> rows;
    const bool read = info && ReadRows(png, info, source, bandRows, rows, begin, band);
    png_destroy_read_struct(&png, &info, nullptr);
    return read;
}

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
