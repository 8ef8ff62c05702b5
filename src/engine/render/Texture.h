// Pictures on the graphics device.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include <glm/vec2.hpp>

namespace engine {

enum class TextureFormat : std::uint8_t {
    RGBA8, // premultiplied colour
    R8,    // one channel: glyph distance fields, masks
};

enum class TextureFilter : std::uint8_t { NEAREST, LINEAR, MIPMAPS };
enum class TextureWrap : std::uint8_t { CLAMP, REPEAT };

struct TextureOptions {
    TextureFilter filter = TextureFilter::LINEAR;
    TextureWrap wrap = TextureWrap::CLAMP;
    /// Multiplies colour by alpha on upload. Pictures are stored with straight alpha; the device blends
    /// premultiplied colour, so that filtering at a transparent edge never pulls in a dark fringe.
    bool premultiply = true;
};

/// A texture owned by the device. Rows are given from the top, and v grows downwards from the first row, as in
/// the atlas files. Render textures are the exception: they are drawn bottom-up, so `FlippedRows` reads true and
/// their first row in v is the bottom of the picture.
class Texture {
public:
    /// Makes a texture of `size`; `pixels` may be empty (contents undefined) or hold every pixel, rows from the top.
    /// Gives nothing, with a log line, when the size is not positive or the pixels do not match it.
    static std::shared_ptr<Texture> Create(glm::ivec2 size, TextureFormat format, std::span<const std::uint8_t> pixels,
                                           const TextureOptions& options = {}, std::string name = {});
    /// A 1 x 1 white texture: what untextured quads sample.
    static const std::shared_ptr<Texture>& White();

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// Replaces a rectangle of pixels (x, y from the top-left), e.g. the glyphs added to a page. A mipmapped texture
    /// makes its smaller levels again, unless `remakeLevels` is false: a picture written band by band asks for that
    /// with its last band only.
    void Update(glm::ivec2 origin, glm::ivec2 size, std::span<const std::uint8_t> pixels, bool remakeLevels = true);

    glm::ivec2 Size() const { return size; }
    TextureFormat Format() const { return format; }
    const std::string& Name() const { return name; }
    bool FlippedRows() const { return flippedRows; }
    std::uint32_t Handle() const { return handle; }
    void SetFilter(TextureFilter filter);
    void SetWrap(TextureWrap wrap);
    /// Takes the device's picture of `other`, its size and options with it, so that everything holding this texture
    /// draws the new picture; `other` keeps this one's old picture.
    void Swap(Texture& other);

private:
    friend class Graphics;
    friend class RenderTexture;
    Texture() = default;
    /// Sets the device's sampling to the options; `makeLevels` also makes the smaller levels from the largest.
    void ApplySampling(bool makeLevels = true);
    /// Writes the pixels of a rectangle into the bound texture's first level, premultiplied when it asks for that.
    void Upload(glm::ivec2 origin, glm::ivec2 extent, std::span<const std::uint8_t> pixels);

    std::uint32_t handle = 0;
    std::uint32_t generation = 0;
    glm::ivec2 size{0};
    TextureFormat format = TextureFormat::RGBA8;
    TextureOptions options;
    std::string name;
    bool flippedRows = false;
};

/// Premultiplies straight-alpha RGBA pixels in place, rounding halves to even.
void PremultiplyAlpha(std::span<std::uint8_t> rgba);

/// Halves RGBA pixels `width` wide and `rows` high (both even) in place, as the device makes a texture's next
/// level: each square of four becomes its average, rounded to nearest with halves up. The result is the first
/// quarter of `rgba`.
void HalvePixels(std::span<std::uint8_t> rgba, int width, int rows);

} // namespace engine
