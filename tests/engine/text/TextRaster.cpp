/*
 * Draws laid-out text into a pixel buffer on the CPU and can save the result as a PNG. Rasterize
 * sends sprites and glyph quads through ForEachPixel, which turns each pixel into a layout point;
 * DistanceAt maps that point into the atlas, Ramp turns the sampled distance into coverage, and
 * Blend lays the colour over the pixel. Layout y grows upward while image rows grow downward, so
 * PointOf, ForEachPixel and RowOf share one flip and one margin and have to change together.
 */
#include "TextRaster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>

namespace engine::test {

namespace {

// The result is a signed distance in em: positive inside the glyph, negative outside, and zero
// where the filtered value equals EDGE_VALUE.
float SampleDistance(const AtlasPage& page, glm::vec2 uv) {
    // Bilinear, as the GPU filters the page.
    const float x = uv.x * page.size - 0.5f;
    const float y = uv.y * page.size - 0.5f;
    // Rounding down matters at the border: uv.x = 0 gives x = -0.5, so x0 is -1 and fx is 0.5,
    // where a plain cast would give x0 = 0 and a negative weight.
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = x - x0;
    const float fy = y - y0;
    const auto at = [&](int px, int py) {
        // Neighbours past the border repeat the edge texel, so the four reads stay on the page.
        px = std::clamp(px, 0, page.size - 1);
        py = std::clamp(py, 0, page.size - 1);
        return float(page.At(px, py));
    };
    const float top = at(x0, y0) * (1 - fx) + at(x0 + 1, y0) * fx;
    const float bottom = at(x0, y0 + 1) * (1 - fx) + at(x0 + 1, y0 + 1) * fx;
    const float value = top * (1 - fy) + bottom * fy;
    return (value - atlas::EDGE_VALUE) / 128.0f * atlas::SPREAD_EM;
}

/// The distance in em at a point of the layout, or nothing outside the quad.
bool DistanceAt(const GlyphQuad& quad, const GlyphAtlas& atlas, glm::vec2 point, float& distance) {
    const float height = quad.rect.w - quad.rect.y;
    const float width = quad.rect.z - quad.rect.x;
    // A quad without area is turned away before its sides are used as divisors.
    if (height <= 0 || width <= 0) return false;
    const float t = (point.y - quad.rect.y) / height;
    if (t < 0 || t > 1) return false;
    // The skew shifts the quad sideways in proportion to t, from nothing at the bottom to the full
    // skew at the top. With rect.x 0, width 10 and skew 4, the point x = 9 at half height gives s
    // = (9 - 2) / 10 = 0.7.
    const float s = (point.x - quad.rect.x - quad.skew * t) / width;
    if (s < 0 || s > 1) return false;
    // The v coordinate runs from uv.w at the bottom of the quad to uv.y at its top, against the
    // direction of layout y.
    const glm::vec2 uv{quad.uv.x + s * (quad.uv.z - quad.uv.x), quad.uv.w + t * (quad.uv.y - quad.uv.w)};
    distance = SampleDistance(atlas.Page(quad.page), uv);
    return true;
}

// Coverage is one half on the edge itself and changes linearly over a band that is at least one
// pixel wide. At size 40, one pixel per unit and softness 0.1 the band is 4 pixels, so 0.05 em (2
// pixels) inside gives 1 and the same distance outside gives 0.
float Ramp(float distanceEm, float size, float pixelsPerUnit, float softnessEm) {
    const float width = std::max(1.0f, softnessEm * size * pixelsPerUnit);
    return std::clamp(distanceEm * size * pixelsPerUnit / width + 0.5f, 0.0f, 1.0f);
}

// Source-over blending with colours that are not premultiplied, hence the division by the
// resulting alpha. White at coverage 0.5 over opaque black gives 127.5, stored as 128, and alpha
// stays 255.
void Blend(glm::u8vec4& pixel, glm::u8vec4 color, float coverage) {
    const float alpha = coverage * color.a / 255.0f;
    // Besides saving work, this keeps `out` above zero for the division below.
    if (alpha <= 0) return;
    const float under = pixel.a / 255.0f * (1 - alpha);
    const float out = alpha + under;
    for (int c = 0; c < 3; ++c) {
        pixel[c] = static_cast<std::uint8_t>(std::lround((color[c] * alpha + pixel[c] * under) / out));
    }
    pixel.a = static_cast<std::uint8_t>(std::lround(out * 255));
}

// Gives the layout point under the centre of a pixel, which is where the added half comes from.
glm::vec2 PointOf(const RasterView& view, const Image& image, int x, int y) {
    return {(x + 0.5f - view.margin) / view.pixelsPerUnit,
            (image.height - y - 0.5f - view.margin) / view.pixelsPerUnit};
}

// Visits the pixels around a rectangle given in layout units, clipped to the image. The bounds are
// widened by a pixel for rounding, so `paint` also gets points outside the rectangle and has to
// test them itself.
template <typename Paint>
void ForEachPixel(const RasterView& view, Image& image, glm::vec4 rect, Paint paint) {
    const int x0 = std::max(0, static_cast<int>(std::floor(rect.x * view.pixelsPerUnit + view.margin)) - 1);
    const int x1 = std::min(image.width, static_cast<int>(std::ceil(rect.z * view.pixelsPerUnit + view.margin)) + 1);
    const int y0 =
        std::max(0, image.height - static_cast<int>(std::ceil(rect.w * view.pixelsPerUnit + view.margin)) - 1);
    const int y1 = std::min(image.height,
                            image.height - static_cast<int>(std::floor(rect.y * view.pixelsPerUnit + view.margin)) + 1);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) paint(x, y, PointOf(view, image, x, y));
    }
}

// Table-driven CRC-32. The value is inverted on entry and on exit, so passing an earlier result as
// `crc` continues that checksum over more data.
std::uint32_t Crc(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> values{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            values[n] = c;
        }
        return values;
    }();
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// Most significant byte first, the order PNG uses for its numbers and zlib for its checksum.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void Chunk(std::ofstream& file, const char* type, const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> chunk;
    PutU32(chunk, static_cast<std::uint32_t>(data.size()));
    chunk.insert(chunk.end(), type, type + 4);
    chunk.insert(chunk.end(), data.begin(), data.end());
    // The length field counts the data alone, while the checksum covers type and data, so the
    // first four bytes are skipped here.
    PutU32(chunk, Crc(chunk.data() + 4, chunk.size() - 4));
    file.write(reinterpret_cast<const char*>(chunk.data()), static_cast<std::streamsize>(chunk.size()));
}

} // namespace

float Coverage(const GlyphQuad& quad, const GlyphAtlas& atlas, glm::vec2 point, float pixelsPerUnit) {
    float distance = 0;
    if (!DistanceAt(quad, atlas, point, distance)) return 0;
    return Ramp(distance + quad.dilate, quad.size, pixelsPerUnit, 0);
}

Image Rasterize(const TextLayout& layout, const GlyphAtlas& atlas, const TextMaterials& materials,
                const RasterView& view, std::uint32_t visible) {
    Image image;
    // A box 100.5 units wide at 2 pixels per unit with a margin of 4 gives 201 + 8 = 209 pixels.
    image.width = static_cast<int>(std::ceil(view.box.x * view.pixelsPerUnit)) + 2 * view.margin;
    image.height = static_cast<int>(std::ceil(view.box.y * view.pixelsPerUnit)) + 2 * view.margin;
    image.pixels.assign(static_cast<std::size_t>(image.width) * image.height, view.background);
    const float ppu = view.pixelsPerUnit;

    for (const SpriteQuad& sprite : layout.VisibleSprites(visible)) {
        ForEachPixel(view, image, sprite.rect, [&](int x, int y, glm::vec2 p) {
            // Pixel centres are tested against the exact box, which gives sprites hard edges.
            if (p.x >= sprite.rect.x && p.x <= sprite.rect.z && p.y >= sprite.rect.y && p.y <= sprite.rect.w) {
                Blend(image.At(x, y), {0xF2, 0xB1, 0x2E, sprite.color.a}, 1);
            }
        });
    }
    const std::span<const GlyphQuad> glyphs = layout.VisibleGlyphs(visible);
    // All shadows go down before the first face, so a glyph's shadow cannot darken a neighbour's
    // letter.
    for (const GlyphQuad& quad : glyphs) {
        const TextMaterial& material = materials.Get(quad.material);
        if (material.shadowColor.a == 0) continue;
        const glm::vec2 offset = material.shadowOffset * quad.size;
        const glm::vec4 rect = quad.rect + glm::vec4(offset, offset) + glm::vec4(0, 0, quad.skew, 0);
        ForEachPixel(view, image, rect, [&](int x, int y, glm::vec2 p) {
            float distance = 0;
            // Moving the point back by the offset samples the glyph as if it had been moved
            // forward.
            if (!DistanceAt(quad, atlas, p - offset, distance)) return;
            const float grown = distance + quad.dilate + material.outlineWidth;
            Blend(image.At(x, y), material.shadowColor, Ramp(grown, quad.size, ppu, material.shadowSoftness));
        });
    }
    for (const GlyphQuad& quad : glyphs) {
        const TextMaterial& material = materials.Get(quad.material);
        const glm::vec4 rect = quad.rect + glm::vec4(0, 0, quad.skew, 0);
        ForEachPixel(view, image, rect, [&](int x, int y, glm::vec2 p) {
            float distance = 0;
            if (!DistanceAt(quad, atlas, p, distance)) return;
            const float face = Ramp(distance + quad.dilate, quad.size, ppu, material.softness);
            if (material.outlineWidth > 0) {
                const float outline =
                    Ramp(distance + quad.dilate + material.outlineWidth, quad.size, ppu, material.softness);
                // The outline is a full silhouette laid beneath the face, so the face's soft edge
                // blends into the outline colour and not into the background.
                Blend(image.At(x, y), material.outlineColor, outline);
            }
            Blend(image.At(x, y), quad.color, face);
        });
    }
    return image;
}

// Rounds to the nearest pixel boundary and names the row beneath it. With height 120, margin 10
// and one pixel per unit, y = 0 gives row 110, the first row below the box.
int RowOf(const RasterView& view, const Image& image, float y) {
    return image.height - view.margin - static_cast<int>(std::lround(y * view.pixelsPerUnit));
}

void WritePng(const Image& image, const std::string& path) {
    std::vector<std::uint8_t> raw;
    raw.reserve(static_cast<std::size_t>(image.width * 4 + 1) * image.height);
    for (int y = 0; y < image.height; ++y) {
        // Each PNG row starts with a filter byte; 0 means the row is stored unfiltered.
        raw.push_back(0);
        for (int x = 0; x < image.width; ++x) {
            const glm::u8vec4 p = image.At(x, y);
            raw.insert(raw.end(), {p.r, p.g, p.b, p.a});
        }
    }
    // Stored deflate blocks: no compression, which a picture for a person to look at does not need.
    std::vector<std::uint8_t> zlib{0x78, 0x01};
    // A stored block holds its length in 16 bits, so longer data is split. A 100 x 200 image makes
    // 401 * 200 = 80200 bytes, written as 65535 and then 14665, and only the second block carries
    // the final flag.
    constexpr std::size_t BLOCK = 65535;
    for (std::size_t offset = 0; offset < raw.size() || offset == 0; offset += BLOCK) {
        const std::size_t length = std::min(BLOCK, raw.size() - offset);
        zlib.push_back(offset + length >= raw.size() ? 1 : 0);
        zlib.push_back(static_cast<std::uint8_t>(length));
        zlib.push_back(static_cast<std::uint8_t>(length >> 8));
        // The length is repeated with its bits inverted, low byte first like the length itself.
        zlib.push_back(static_cast<std::uint8_t>(~length));
        zlib.push_back(static_cast<std::uint8_t>(~length >> 8));
        zlib.insert(zlib.end(), raw.begin() + static_cast<std::ptrdiff_t>(offset),
                    raw.begin() + static_cast<std::ptrdiff_t>(offset + length));
        if (raw.empty()) break;
    }
    // Adler-32 over the uncompressed bytes. The modulus keeps both sums within 16 bits, so they
    // pack into one number.
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    PutU32(zlib, b << 16 | a);

    std::ofstream file(path, std::ios::binary);
    const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    file.write(reinterpret_cast<const char*>(signature), sizeof signature);
    std::vector<std::uint8_t> header;
    PutU32(header, static_cast<std::uint32_t>(image.width));
    PutU32(header, static_cast<std::uint32_t>(image.height));
    // Eight bits per channel, colour type 6 (RGBA), then the standard compression and filter
    // methods and no interlacing.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    Chunk(file, "IHDR", header);
    Chunk(file, "IDAT", zlib);
    Chunk(file, "IEND", {});
}

} // namespace engine::test
