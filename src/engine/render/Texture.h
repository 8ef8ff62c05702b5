// Pictures on the graphics device.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include <glm/common.hpp>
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

    /// Writes a rectangle of a smaller level (0 is the largest), as given: nothing is premultiplied or remade.
    void UpdateLevel(int level, glm::ivec2 origin, glm::ivec2 extent, std::span<const std::uint8_t> pixels);
    /// Reads an RGBA8 level of the device's picture back, rows from the top, up to `bandRows` at a time: `band` is
    /// given each band's first row, its count of rows and its pixels. False when the device cannot.
    bool ReadLevel(int level, int bandRows,
                   const std::function<void(int, int, std::span<const std::uint8_t>)>& band) const;
    /// The count of levels: 1, or down to one pixel for a mipmapped texture.
    int Levels() const;
    /// The size of a level.
    glm::ivec2 LevelSize(int level) const { return glm::max(size >> level, glm::ivec2(1)); }

    glm::ivec2 Size() const { return size; }
    TextureFormat Format() const { return format; }
    const std::string& Name() const { return name; }
    bool FlippedRows() const { return flippedRows; }
    std::uint32_t Handle() const { return handle; }
    void SetFilter(TextureFilter filter);
    void SetWrap(TextureWrap wrap);
    /// Takes the device's picture of `other`, its size, options and way of fetching it again with it, so that
    /// everything holding this texture draws the new picture; `other` keeps this one's old picture.
    void Swap(Texture& other);

    /// Lets the texture give its picture back to the device and fetch it again when it is next drawn: `restore`
    /// makes a texture of the same picture, or nothing if it cannot.
    void SetRestore(std::function<std::shared_ptr<Texture>()> restore);
    /// Gives the device's picture back, if it can be fetched again.
    void Release();
    /// Fetches the picture again if it was given back, and counts the texture as drawn in this frame: drawing calls
    /// it before it binds the texture.
    void Resident() const;
    /// The frame in which the texture was last drawn (-1: never).
    std::int64_t LastDrawnFrame() const { return lastDrawnFrame; }

private:
    friend class Graphics;
    friend class RenderTexture;
    Texture() = default;
    /// Sets the device's sampling to the options; `makeLevels` also makes the smaller levels from the largest.
    void ApplySampling(bool makeLevels = true);
    void DeleteHandle();
    void Restore() const;
    /// Writes the pixels of a rectangle into the bound texture's first level, premultiplied when it asks for that.
    void Upload(glm::ivec2 origin, glm::ivec2 extent, std::span<const std::uint8_t> pixels);

    // A picture given back is fetched again by whatever draws it: the device's name for it changes meanwhile.
    mutable std::uint32_t handle = 0;
    mutable std::uint32_t generation = 0;
    mutable std::function<std::shared_ptr<Texture>()> restore;
    mutable std::int64_t lastDrawnFrame = -1;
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
