/*
 * Opens fonts through FreeType and answers questions about their glyphs. Both ways of opening make
 * a font that holds the library, ask FreeType for a face and hand the result to one shared step,
 * which rejects unusable faces and fills in names, metrics and kerning. Metrics, advances and
 * kerning are measured against the em, apart from the pixel size that rendering sets on the face.
 * Advances and kerning pairs are looked up when first asked for and then served from caches, which
 * const methods fill.
 */
#include "engine/text/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <atomic>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr float UNKNOWN_ADVANCE = -1;
constexpr int KERNING_CACHE_BITS = 12;

std::shared_ptr<FT_LibraryRec_> SharedLibrary() {
    // Every font holds the library, so it outlives the last face even when fonts are freed at exit.
    static const std::shared_ptr<FT_LibraryRec_> library = [] {
        FT_Library handle = nullptr;
        // A failed start is remembered too: it is logged once, and later fonts get null without
        // another try.
        if (FT_Init_FreeType(&handle) != 0) {
            LogError("$Text# FreeType could not start");
            return std::shared_ptr<FT_LibraryRec_>{};
        }
        return std::shared_ptr<FT_LibraryRec_>(handle, [](FT_Library done) { FT_Done_FreeType(done); });
    }();
    return library;
}

std::vector<std::uint8_t> ReadTable(FT_Face face, FT_ULong tag) {
    FT_ULong length = 0;
    // With no buffer FreeType only reports the table's length; the second call fills a buffer of
    // that size. A missing table comes back empty.
    if (FT_Load_Sfnt_Table(face, tag, 0, nullptr, &length) != 0 || length == 0) return {};
    std::vector<std::uint8_t> table(length);
    if (FT_Load_Sfnt_Table(face, tag, 0, table.data(), &length) != 0) return {};
    return table;
}

} // namespace

std::shared_ptr<Font> Font::FromBytes(std::vector<std::byte> bytes, int faceIndex, std::string_view name) {
    auto library = SharedLibrary();
    if (!library) return nullptr;
    std::shared_ptr<Font> font(new Font());
    font->library = std::move(library);
    // The face reads from these bytes for as long as it lives, so they move into the font before
    // their address is taken.
    font->bytes = std::move(bytes);
    FT_Face face = nullptr;
    const FT_Error error = FT_New_Memory_Face(font->library.get(), reinterpret_cast<const FT_Byte*>(font->bytes.data()),
                                              static_cast<FT_Long>(font->bytes.size()), faceIndex, &face);
    return Opened(std::move(font), face, error, faceIndex, name);
}

std::shared_ptr<Font> Font::FromFile(const std::string& diskPath, int faceIndex, std::string_view name) {
    auto library = SharedLibrary();
    if (!library) return nullptr;
    std::shared_ptr<Font> font(new Font());
    font->library = std::move(library);
    FT_Face face = nullptr;
    const FT_Error error = FT_New_Face(font->library.get(), diskPath.c_str(), faceIndex, &face);
    return Opened(std::move(font), face, error, faceIndex, name.empty() ? std::string_view(diskPath) : name);
}

std::shared_ptr<Font> Font::Opened(std::shared_ptr<Font> font, FT_Face face, int error, int faceIndex,
                                   std::string_view name) {
    static std::atomic<std::uint32_t> nextId{1};
    // The error is tested first, since after a failure there is no face to look into. A font of
    // fixed bitmaps alone is refused, as rendering needs outlines.
    if (error != 0 || !FT_IS_SCALABLE(face)) {
        LogError("$Text# {}: not a font, or no face {} in it (FreeType error {})",
                 name.empty() ? fmt::format("{} bytes", font->bytes.size()) : std::string(name), faceIndex, error);
        if (face) FT_Done_Face(face);
        return nullptr;
    }
    font->face = face;
    font->id = nextId++;
    font->file = std::string(name);
    font->name = face->family_name ? face->family_name : "";
    if (face->style_name && std::strcmp(face->style_name, "Regular") != 0) {
        font->name += ' ';
        font->name += face->style_name;
    }
    font->bold = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
    font->unitsPerEm = face->units_per_EM;
    font->ascender = face->ascender / font->unitsPerEm;
    font->descender = face->descender / font->unitsPerEm;
    font->lineHeight = face->height / font->unitsPerEm;
    font->kerning = KerningTable::FromGpos(ReadTable(face, TTAG_GPOS));
    // The older kerning is used only when the GPOS table gave nothing.
    font->legacyKerning = font->kerning.Empty() && FT_HAS_KERNING(face);
    font->advances.assign(static_cast<std::size_t>(face->num_glyphs), UNKNOWN_ADVANCE);
    // A font without kerning keeps an empty cache, by which Kerning returns 0 at once.
    if (!font->kerning.Empty() || font->legacyKerning) font->kerningCache.resize(std::size_t{1} << KERNING_CACHE_BITS);
    return font;
}

Font::~Font() {
    // The face must go before the library and bytes it rests on, which are destroyed after this
    // body.
    if (face) FT_Done_Face(face);
}

std::uint32_t Font::GlyphIndex(char32_t code) const {
    return FT_Get_Char_Index(face, code);
}

float Font::Advance(std::uint32_t glyph) const {
    if (glyph >= advances.size()) return 0;
    float& advance = advances[glyph];
    if (advance == UNKNOWN_ADVANCE) {
        // Stays 0 if FreeType cannot tell, and that 0 is cached. An advance of 512 units at 1024
        // per em is 0.5.
        FT_Fixed units = 0;
        FT_Get_Advance(face, glyph, FT_LOAD_NO_SCALE, &units);
        advance = static_cast<float>(units) / unitsPerEm;
    }
    return advance;
}

float Font::Kerning(std::uint32_t first, std::uint32_t second) const {
    if (kerningCache.empty() || first > 0xFFFF || second > 0xFFFF) return 0;
    const std::uint32_t key = first << 16 | second;
    // Each pair has one slot among 4096, picked by the top 12 bits of the product. Pairs that meet
    // in a slot replace each other, and the stored key tells whose value it holds.
    KerningPair& cached = kerningCache[(key * 2654435761u) >> (32 - KERNING_CACHE_BITS)];
    if (cached.key == key) return cached.value;
    float value = 0;
    if (!kerning.Empty()) {
        value = static_cast<float>(
                    kerning.Adjustment(static_cast<std::uint16_t>(first), static_cast<std::uint16_t>(second))) /
                unitsPerEm;
    } else {
        FT_Vector delta{};
        FT_Get_Kerning(face, first, second, FT_KERNING_UNSCALED, &delta);
        value = static_cast<float>(delta.x) / unitsPerEm;
    }
    cached = {key, value};
    return value;
}

bool Font::Render(std::uint32_t glyph, int pixelsPerEm, GlyphCoverage& out) const {
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelsPerEm)) != 0) return false;
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return false;
    FT_GlyphSlot slot = face->glyph;
    // A glyph without contours, such as a space, has nothing to draw, and `out` is left as it was.
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE || slot->outline.n_contours == 0) return false;
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return false;
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.width == 0 || bitmap.rows == 0 || bitmap.pitch < 0) {
        return false;
    }

    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
    // The slot's bitmap is reused by the next glyph, so it is copied, row by row because a row may
    // be padded beyond its width.
    for (int y = 0; y < out.height; ++y) {
        std::memcpy(out.pixels.data() + static_cast<std::size_t>(y) * out.width, bitmap.buffer + y * bitmap.pitch,
                    out.width);
    }
    return true;
}

} // namespace engine
