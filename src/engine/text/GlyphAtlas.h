// The glyphs of every font, as distance fields packed into pages that the renderer uploads.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/text/DistanceField.h"
#include "engine/text/Font.h"

namespace engine {

/// The distance encoding of atlas pages, for the text shader.
///
/// A page is one 8-bit channel (R8), row 0 first, as uploaded. Glyphs are stored at EM_PIXELS pixels per em. A byte b
/// stands for the distance d = (b - EDGE_VALUE) / 128 * SPREAD_PIXELS atlas pixels from the outline, positive inside:
/// the outline is at 128 (0.502 once normalised), 255 lies SPREAD_PIXELS inside, 0 that far outside or beyond.
/// Distances reach SPREAD_EM = SPREAD_PIXELS / EM_PIXELS em, which bounds outline width plus softness plus fake bold.
/// With v the normalised sample: d_em = (v * 255 - 128) / 128 * SPREAD_EM; a pixel of the face has d_em > -dilate.
namespace atlas {
inline constexpr int EM_PIXELS = 48;
inline constexpr int SPREAD_PIXELS = 6;
inline constexpr int EDGE_VALUE = 128;
inline constexpr float SPREAD_EM = float(SPREAD_PIXELS) / EM_PIXELS;
} // namespace atlas

/// A rectangle of pixels of a page that changed since the renderer last took them; empty when width is 0.
struct AtlasRegion {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

/// One R8 page, `size` pixels square. `pixels` holds its rows from the top down to the last shelf opened, `size` to a
/// row: the rows below hold nothing yet and read as 0, so a page of a few glyphs takes a few rows of memory.
/// `version` grows with every glyph added, so the renderer uploads a page when its version differs from the one it
/// holds; `dirty` bounds the pixels changed since `ClearDirty`, for a partial upload.
struct AtlasPage {
    int size = 0;
    std::vector<std::uint8_t> pixels;
    std::uint32_t version = 0;
    AtlasRegion dirty;

    void ClearDirty() { dirty = {}; }
    int HeldRows() const { return size > 0 ? static_cast<int>(pixels.size() / static_cast<std::size_t>(size)) : 0; }
    std::uint8_t At(int x, int y) const {
        return y < HeldRows() ? pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + x] : 0;
    }
};

/// Where a glyph's field lies: in pixels of its page, and placed from the glyph's origin in em (x right, y up).
/// A glyph without ink (a space) has no page area; `HasInk` tells.
struct AtlasGlyph {
    std::uint16_t page = 0;
    std::uint16_t x = 0;
    std::uint16_t y = 0;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    float left = 0;
    float top = 0;

    bool HasInk() const { return width > 0; }
    /// (u0, v0) at the top-left of the glyph, (u1, v1) at its bottom-right, v growing down the page.
    glm::vec4 Uv(int pageSize) const;
};

/// Glyphs are drawn into the atlas on first use and stay. A full page opens the next; past MAX_PAGES a glyph
/// is left without ink and an error is logged once.
class GlyphAtlas {
public:
    static constexpr int DEFAULT_PAGE_SIZE = 2048;
    static constexpr int MAX_PAGES = 8;

    explicit GlyphAtlas(int pageSize = DEFAULT_PAGE_SIZE);

    /// The index of a glyph's entry, drawing it first when it is new; stable for the atlas's life.
    std::uint32_t Add(const Font& font, std::uint32_t glyph);
    const AtlasGlyph& Glyph(std::uint32_t index) const { return glyphs[index]; }

    int PageSize() const { return pageSize; }
    int PageCount() const { return static_cast<int>(pages.size()); }
    const AtlasPage& Page(int index) const { return pages[index]; }
    AtlasPage& Page(int index) { return pages[index]; }

private:
    struct Shelf {
        int page = 0;
        int y = 0;
        int height = 0;
        int used = 0;
    };

    bool Place(int width, int height, int& page, int& x, int& y);
    void Copy(const DistanceField& field, int page, int x, int y);

    int pageSize;
    std::vector<AtlasPage> pages;
    std::vector<Shelf> shelves;
    std::vector<int> pageFill;
    std::vector<AtlasGlyph> glyphs;
    std::unordered_map<std::uint64_t, std::uint32_t> index;
    GlyphCoverage coverage;
    DistanceField field;
    bool reportedFull = false;
};

} // namespace engine
