/*
 * Creates, fills, reads back and frees textures on the graphics device. `Create` reserves the
 * storage, and both it and `Update` send pixels through `Upload`, which premultiplies where the
 * options ask for it. Each texture remembers the device generation that made its handle, and
 * device calls on an existing handle are made only while that generation is still owned. A handle
 * of 0 means the picture was given back: `Release` does that when a restore function is set, and
 * `Resident` fetches the picture again before drawing.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <bit>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/DeviceState.h"

namespace engine {
namespace {

// The premultiplied copy of a picture being uploaded is made this many bytes at a time.
constexpr std::size_t BAND_BYTES = 1 << 20;

int BytesPerPixel(TextureFormat format) {
    return format == TextureFormat::R8 ? 1 : 4;
}

std::shared_ptr<Texture>& WhiteSlot() {
    static std::shared_ptr<Texture> white;
    return white;
}

// Empties the slot when the device stops, so that `White` makes a new texture once a device is
// alive again.
void ReleaseWhite() {
    WhiteSlot().reset();
}

} // namespace

// Adding 127 before the division rounds to nearest: 200 at alpha 128 gives (25600 + 127) / 255 =
// 100. Opaque pixels are skipped, since they would not change.
void PremultiplyAlpha(std::span<std::uint8_t> rgba) {
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const unsigned alpha = rgba[i + 3];
        if (alpha == 255) continue;
        // c * a / 255 is never exactly half-way, so rounding to nearest is exact.
        for (std::size_t c = 0; c < 3; ++c) rgba[i + c] = static_cast<std::uint8_t>((rgba[i + c] * alpha + 127) / 255);
    }
}

// Working in place is possible because the write position never passes the pixels still to be
// read: each 8 bytes read from both rows yield 4 written. The added 2 rounds halves up, so 1, 1,
// 2, 2 gives (6 + 2) / 4 = 2.
void HalvePixels(std::span<std::uint8_t> rgba, int width, int rows) {
    const auto rowBytes = static_cast<std::size_t>(width) * 4;
    std::size_t out = 0;
    for (int y = 0; y + 1 < rows; y += 2) {
        const std::uint8_t* top = rgba.data() + rowBytes * y;
        const std::uint8_t* bottom = top + rowBytes;
        for (std::size_t x = 0; x + 7 < rowBytes; x += 8)
            for (std::size_t c = 0; c < 4; ++c)
                rgba[out++] = static_cast<std::uint8_t>(
                    (top[x + c] + top[x + 4 + c] + bottom[x + c] + bottom[x + 4 + c] + 2) / 4);
    }
}

std::shared_ptr<Texture> Texture::Create(glm::ivec2 size, TextureFormat format, std::span<const std::uint8_t> pixels,
                                         const TextureOptions& options, std::string name) {
    // Negative sides count as 0 here, so the product cannot wrap to a huge number; the check below
    // then refuses them.
    const std::size_t expected =
        static_cast<std::size_t>(std::max(size.x, 0)) * std::max(size.y, 0) * BytesPerPixel(format);
    if (size.x <= 0 || size.y <= 0 || (!pixels.empty() && pixels.size() != expected)) {
        LogError("$Graphics# texture '{}' of {}x{} cannot take {} bytes", name, size.x, size.y, pixels.size());
        return nullptr;
    }
    if (!device::Alive()) {
        LogError("$Graphics# texture '{}' made before the device started", name);
        return nullptr;
    }
    // The constructor is private, which rules out `std::make_shared`.
    std::shared_ptr<Texture> texture(new Texture());
    texture->size = size;
    texture->format = format;
    texture->options = options;
    texture->name = std::move(name);

    // Kept beside the handle, because a handle means something only to the device that gave it.
    texture->generation = device::Generation();
    glGenTextures(1, &texture->handle);
    device::BindTexture(0, texture->handle);
    const GLenum internal = format == TextureFormat::R8 ? GL_R8 : GL_RGBA8;
    const GLenum layout = format == TextureFormat::R8 ? GL_RED : GL_RGBA;
    if (options.filter == TextureFilter::MIPMAPS) {
        // Room for every level at once: the device need not move the picture when it makes the smaller ones.
        glTexStorage2D(GL_TEXTURE_2D, texture->Levels(), internal, size.x, size.y);
    } else {
        // Only reserves the first level; the pixels follow through `Upload`, so premultiplying
        // happens in one place.
        glTexImage2D(GL_TEXTURE_2D, 0, internal, size.x, size.y, 0, layout, GL_UNSIGNED_BYTE, nullptr);
    }
    if (!pixels.empty()) texture->Upload({0, 0}, size, pixels);
    // A texture made empty gets its smaller levels once its pixels come, by Update.
    texture->ApplySampling(!pixels.empty());
    gl::Check("texture upload");
    return texture;
}

// Checks nothing itself: the caller has bound the texture, and made sure that the extent is
// positive and the bytes match it. A zero width would divide by zero below.
void Texture::Upload(glm::ivec2 origin, glm::ivec2 extent, std::span<const std::uint8_t> pixels) {
    const GLenum layout = format == TextureFormat::R8 ? GL_RED : GL_RGBA;
    if (format != TextureFormat::RGBA8 || !options.premultiply) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, origin.x, origin.y, extent.x, extent.y, layout, GL_UNSIGNED_BYTE,
                        pixels.data());
        return;
    }
    // Premultiplied a band of rows at a time, so that a large picture is not copied whole.
    const std::size_t rowBytes = static_cast<std::size_t>(extent.x) * 4;
    // A picture 2048 wide has rows of 8192 bytes, so a band is 128 rows. A row larger than a band
    // still goes up, one at a time.
    const int bandRows = std::max(1, static_cast<int>(BAND_BYTES / rowBytes));
    std::vector<std::uint8_t> band;
    for (int row = 0; row < extent.y; row += bandRows) {
        const int rows = std::min(bandRows, extent.y - row);
        const auto from = pixels.begin() + static_cast<std::ptrdiff_t>(rowBytes * row);
        band.assign(from, from + static_cast<std::ptrdiff_t>(rowBytes * rows));
        PremultiplyAlpha(band);
        glTexSubImage2D(GL_TEXTURE_2D, 0, origin.x, origin.y + row, extent.x, rows, layout, GL_UNSIGNED_BYTE,
                        band.data());
    }
}

// Null while no device is alive, so callers must allow for that. The reference is to the slot
// itself, which empties when the device stops.
const std::shared_ptr<Texture>& Texture::White() {
    auto& white = WhiteSlot();
    if (!white && device::Alive()) {
        static constexpr std::uint8_t PIXEL[] = {255, 255, 255, 255};
        white = Create({1, 1}, TextureFormat::RGBA8, PIXEL, {.filter = TextureFilter::NEAREST}, "white");
        device::OnStop(ReleaseWhite);
    }
    return white;
}

Texture::~Texture() {
    DeleteHandle();
}

// After a device restart the same number may name someone else's texture, so the handle is deleted
// only if its generation is still owned. The binding record forgets it first, because the device
// may give the number out again. The handle becomes 0 in either case.
void Texture::DeleteHandle() {
    if (handle && device::Owns(generation)) {
        device::ForgetTexture(handle);
        glDeleteTextures(1, &handle);
    }
    handle = 0;
}

void Texture::SetRestore(std::function<std::shared_ptr<Texture>()> restore_) {
    restore = std::move(restore_);
}

// Without a restore function the picture could not come back, so it is kept.
void Texture::Release() {
    if (!restore || !handle) return;
    DeleteHandle();
}

// The frame is recorded even if the fetch then fails. It is const because drawing holds const
// textures; the members it changes are mutable.
void Texture::Resident() const {
    lastDrawnFrame = Time::FrameCount();
    Restore();
}

void Texture::Restore() const {
    if (handle || !restore) return;
    // Drawing may have bound the first unit already for this very draw; making the picture again binds it too.
    const GLuint bound = device::BoundTexture(0);
    // The fetch usually goes through `Create`, which binds on the first unit, so that unit's
    // texture and the active unit are both noted before it.
    const int active = device::ActiveUnit();
    const auto fresh = restore();
    device::BindTexture(0, bound);
    device::BindTexture(active, device::BoundTexture(active));
    if (!fresh) {
        // Drawn as nothing from now on, and said once.
        restore = nullptr;
        LogError("$Graphics# texture '{}' could not be fetched again", name);
        return;
    }
    // This handle is 0 here, so the temporary texture leaves with nothing to delete. Only the
    // handle and its generation move: size, format and options stay, which is why the restore
    // function must make the same picture.
    std::swap(handle, fresh->handle);
    std::swap(generation, fresh->generation);
}

// An empty rectangle is ignored without a log line, so callers may pass a region with nothing in
// it. A rectangle outside the texture or a wrong byte count is logged and changes nothing.
void Texture::Update(glm::ivec2 origin, glm::ivec2 extent, std::span<const std::uint8_t> pixels, bool remakeLevels) {
    if (extent.x <= 0 || extent.y <= 0) return;
    const std::size_t expected = static_cast<std::size_t>(extent.x) * extent.y * BytesPerPixel(format);
    if (origin.x < 0 || origin.y < 0 || origin.x + extent.x > size.x || origin.y + extent.y > size.y ||
        pixels.size() != expected) {
        LogError("$Graphics# update of texture '{}' outside it or with {} bytes", name, pixels.size());
        return;
    }
    if (!device::Owns(generation)) return;
    device::BindTexture(0, handle);
    Upload(origin, extent, pixels);
    if (remakeLevels && options.filter == TextureFilter::MIPMAPS) glGenerateMipmap(GL_TEXTURE_2D);
    gl::Check("texture update");
}

// The bit width of the longer side counts the halvings down to 1: for 300 x 200 it is 9, with
// widths 300, 150, 75, 37, 18, 9, 4, 2, 1.
int Texture::Levels() const {
    if (options.filter != TextureFilter::MIPMAPS) return 1;
    return static_cast<int>(std::bit_width(static_cast<unsigned>(std::max(size.x, size.y))));
}

// Levels written here last until the smaller levels are made again, by `Update` with
// `remakeLevels` or by `ApplySampling`.
void Texture::UpdateLevel(int level, glm::ivec2 origin, glm::ivec2 extent, std::span<const std::uint8_t> pixels) {
    const glm::ivec2 levelSize = LevelSize(level);
    if (level < 0 || level >= Levels() || extent.x <= 0 || extent.y <= 0 || origin.x < 0 || origin.y < 0 ||
        origin.x + extent.x > levelSize.x || origin.y + extent.y > levelSize.y ||
        pixels.size() != static_cast<std::size_t>(extent.x) * extent.y * BytesPerPixel(format)) {
        LogError("$Graphics# update of level {} of texture '{}' outside it or with {} bytes", level, name,
                 pixels.size());
        return;
    }
    if (!device::Owns(generation)) return;
    device::BindTexture(0, handle);
    glTexSubImage2D(GL_TEXTURE_2D, level, origin.x, origin.y, extent.x, extent.y,
                    format == TextureFormat::R8 ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    gl::Check("texture level update");
}

// Reads through a temporary framebuffer with the level attached. The pixels come back as stored,
// so premultiplied if they were uploaded that way.
bool Texture::ReadLevel(int level, int bandRows,
                        const std::function<void(int, int, std::span<const std::uint8_t>)>& band) const {
    if (format != TextureFormat::RGBA8 || level < 0 || level >= Levels() || bandRows <= 0 ||
        !device::Owns(generation) || !handle)
        return false;
    const glm::ivec2 levelSize = LevelSize(level);
    const GLuint previous = device::BoundFramebuffer();
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    device::BindFramebuffer(framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, handle, level);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    std::vector<std::uint8_t> pixels;
    // An incomplete framebuffer skips the loop, and `band` is never called. The buffer is reused,
    // so the span is valid only during the call, and `band` must leave this framebuffer bound for
    // the next read.
    for (int row = 0; complete && row < levelSize.y; row += bandRows) {
        const int rows = std::min(bandRows, levelSize.y - row);
        pixels.resize(static_cast<std::size_t>(levelSize.x) * rows * 4);
        glReadPixels(0, row, levelSize.x, rows, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        band(row, rows, pixels);
    }
    // The earlier framebuffer is bound again before the temporary one is deleted, so later drawing
    // goes where it did before.
    device::BindFramebuffer(previous);
    device::ForgetFramebuffer(framebuffer);
    glDeleteFramebuffers(1, &framebuffer);
    gl::Check("texture read back");
    return complete;
}

// The name and the last drawn frame stay with each object; everything that describes the picture
// changes sides.
void Texture::Swap(Texture& other) {
    std::swap(handle, other.handle);
    std::swap(generation, other.generation);
    std::swap(size, other.size);
    std::swap(format, other.format);
    std::swap(options, other.options);
    std::swap(flippedRows, other.flippedRows);
    std::swap(restore, other.restore);
}

// The option is stored even when the device is gone. Changing to `MIPMAPS` also makes the smaller
// levels, through the default argument of `ApplySampling`.
void Texture::SetFilter(TextureFilter filter) {
    options.filter = filter;
    if (!device::Owns(generation)) return;
    device::BindTexture(0, handle);
    ApplySampling();
}

void Texture::SetWrap(TextureWrap wrap) {
    options.wrap = wrap;
    if (!device::Owns(generation)) return;
    device::BindTexture(0, handle);
    ApplySampling();
}

// Acts on the texture bound at the moment, so callers bind first. Smaller levels matter only when
// shrinking, so magnifying uses plain linear filtering for mipmapped textures.
void Texture::ApplySampling(bool makeLevels) {
    const bool mipmaps = options.filter == TextureFilter::MIPMAPS;
    if (mipmaps && makeLevels) glGenerateMipmap(GL_TEXTURE_2D);
    const GLint magnify = options.filter == TextureFilter::NEAREST ? GL_NEAREST : GL_LINEAR;
    const GLint minify = mipmaps ? GL_LINEAR_MIPMAP_LINEAR : magnify;
    const GLint wrap = options.wrap == TextureWrap::REPEAT ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

} // namespace engine
