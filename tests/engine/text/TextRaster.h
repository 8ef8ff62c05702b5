// A small software renderer of laid-out text, to look at layouts and to measure where their ink lands.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextMaterials.h"

namespace engine::test {

/// RGBA, row 0 at the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<glm::u8vec4> pixels;

    glm::u8vec4& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    glm::u8vec4 At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

/// Where the layout's box lands in the picture: `pixelsPerUnit`, and a margin in pixels around the box.
struct RasterView {
    float pixelsPerUnit = 1;
    int margin = 0;
    glm::vec2 box{0, 0};
    glm::u8vec4 background{0, 0, 0, 0};
};

/// Draws glyphs as the text shader would (face, outline and shadow from the material, anti-aliased over one pixel)
/// and sprites as flat boxes. Only the first `visible` characters are drawn.
Image Rasterize(const TextLayout& layout, const GlyphAtlas& atlas, const TextMaterials& materials,
                const RasterView& view, std::uint32_t visible = UINT32_MAX);

/// The face coverage of one glyph quad at a point in layout units, 0 to 1.
float Coverage(const GlyphQuad& quad, const GlyphAtlas& atlas, glm::vec2 point, float pixelsPerUnit);

/// Pixel row of a layout y, for checks against the picture.
int RowOf(const RasterView& view, const Image& image, float y);

void WritePng(const Image& image, const std::string& path);

} // namespace engine::test
