/*
 * Draws laid-out text by turning its glyphs into textured quads in a draw list. Each glyph atlas
 * gets one object, kept on a shelf until the device stops. `Emit` is the main path: it brings the
 * page textures up to date, finds or makes the material for the table of looks, then cuts the
 * glyphs into runs on one page and writes shadow and face quads for each run. The looks travel in
 * a small texture with one row each, and every corner carries its row number, so a change of look
 * does not split a run.
 */
#include "engine/render/TextPages.h"

#include <algorithm>
#include <map>
#include <span>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/DeviceState.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayout.h"

namespace engine {
namespace {

// Keyed by the atlas's address. The objects sit behind pointers, so a reference given out by `For`
// stays valid while other atlases are added.
std::map<const GlyphAtlas*, std::unique_ptr<TextPages>>& Shelf() {
    static std::map<const GlyphAtlas*, std::unique_ptr<TextPages>> shelf;
    return shelf;
}

// Registered once for each object made, so it may run several times in one stop; clearing an empty
// shelf does nothing.
void ReleasePages() {
    Shelf().clear();
}

// Decides whether the look texture is written again, so a field that `WriteLooks` sends must be
// compared here too, or a change to it would not reach the device. The comparison is exact,
// without tolerance.
bool SameLook(const TextMaterial& a, const TextMaterial& b) {
    return a.outlineColor == b.outlineColor && a.outlineWidth == b.outlineWidth && a.shadowColor == b.shadowColor &&
           a.shadowOffset == b.shadowOffset && a.shadowSoftness == b.shadowSoftness && a.softness == b.softness;
}

// Maps 0 to `SPREAD_EM` onto 0 to 255 and clamps what lies outside: half the spread gives 127.5,
// rounded to 128, and a negative width gives 0.
std::uint8_t Fraction(float em) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(em / atlas::SPREAD_EM, 0.0f, 1.0f) * 255));
}

/// Row i of the look texture is look i: outline colour, shadow colour, then widths in fractions of the field's
/// reach.
void WriteLooks(Texture& texture, const std::vector<TextMaterial>& looks) {
    // 256 rows of 4 RGBA texels, 4096 bytes. The buffer is kept between calls, so it is zeroed
    // first; otherwise a short table would send rows left by a longer one.
    static std::uint8_t rows[TextPages::MAX_LOOKS * 4 * 4];
    std::fill(std::begin(rows), std::end(rows), std::uint8_t{0});
    const std::size_t count = std::min<std::size_t>(looks.size(), TextPages::MAX_LOOKS);
    for (std::size_t i = 0; i < count; ++i) {
        const TextMaterial& look = looks[i];
        // An outline needs both a width and a visible colour. If either is missing, both are
        // written as zero, so the row never holds half an outline.
        const bool outlined = look.outlineWidth > 0 && look.outlineColor.a > 0;
        const glm::u8vec4 outline = outlined ? look.outlineColor : glm::u8vec4(0);
        const std::uint8_t texels[16] = {outline.r,
                                         outline.g,
                                         outline.b,
                                         outline.a,
                                         look.shadowColor.r,
                                         look.shadowColor.g,
                                         look.shadowColor.b,
                                         look.shadowColor.a,
                                         Fraction(outlined ? look.outlineWidth : 0),
                                         Fraction(look.shadowSoftness),
                                         Fraction(look.softness),
                                         0,
                                         0,
                                         0,
                                         0,
                                         0};
        std::copy(std::begin(texels), std::end(texels), rows + i * 16);
    }
    texture.Update({0, 0}, {4, TextPages::MAX_LOOKS}, rows);
}

/// Clears the rows of a new page from `from` down, which hold no glyph yet, a band at a time.
void ClearRows(Texture& texture, int from) {
    // A texture made without pixels has undefined contents, and linear filtering near the last
    // held row could pick them up. With 512 rows and `from` at 100, six bands of 64 are written
    // and then one of 28.
    static constexpr int BAND_ROWS = 64;
    const glm::ivec2 size = texture.Size();
    const std::vector<std::uint8_t> zeros(static_cast<std::size_t>(size.x) * BAND_ROWS, 0);
    for (int row = from; row < size.y; row += BAND_ROWS) {
        const int rows = std::min(BAND_ROWS, size.y - row);
        texture.Update({0, row}, {size.x, rows}, std::span(zeros).first(static_cast<std::size_t>(size.x) * rows));
    }
}

} // namespace

// One object per atlas matters beyond saving memory: `Upload` clears the atlas's dirty region, so
// a second object for the same atlas would miss those changes.
TextPages& TextPages::For(GlyphAtlas& atlas) {
    auto& slot = Shelf()[&atlas];
    if (!slot) {
        slot = std::make_unique<TextPages>(atlas);
        device::OnStop(ReleasePages);
    }
    return *slot;
}

// Keeps a reference only, so the atlas must outlive this object. Nothing reaches the device until
// `Upload` or `MaterialFor` runs.
TextPages::TextPages(GlyphAtlas& atlas) : atlas(atlas) {}

TextPages::~TextPages() = default;

void TextPages::Upload() {
    const int count = atlas.PageCount();
    if (static_cast<int>(pages.size()) < count) pages.resize(static_cast<std::size_t>(count));
    for (int index = 0; index < count; ++index) {
        AtlasPage& source = atlas.Page(index);
        PageTexture& page = pages[static_cast<std::size_t>(index)];
        // The version alone is not enough: a new entry starts at version 0 with no texture, and
        // must be filled whatever the source's version is.
        if (page.texture && page.version == source.version) continue;
        const glm::ivec2 size(source.size);
        // A page may hold fewer rows than its full height; its bytes must then be exactly `held`
        // rows of `size` pixels.
        const int held = source.HeldRows();
        if (source.size <= 0 || held > source.size ||
            source.pixels.size() != static_cast<std::size_t>(held) * static_cast<std::size_t>(source.size)) {
            LogError("$Text# glyph page {} holds {} bytes, not whole rows of {} x {}", index, source.pixels.size(),
                     source.size, source.size);
            page.version = source.version;
            continue;
        }
        // The texture is made at full size without pixels, since the page may not have all its
        // rows yet; then the missing rows are cleared and the held ones sent. If making it fails,
        // the version is not recorded and the next call tries again.
        if (!page.texture || page.texture->Size() != size) {
            page.texture = Texture::Create(size, TextureFormat::R8, {}, {.filter = TextureFilter::LINEAR},
                                           fmt::format("glyph page {}", index));
            if (!page.texture) continue;
            ClearRows(*page.texture, held);
            page.texture->Update({0, 0}, {source.size, held}, source.pixels);
        } else if (source.dirty.width > 0 && source.dirty.height > 0) {
            // Only the rows that changed, read in place from the page.
            const AtlasRegion& dirty = source.dirty;
            device::BindTexture(0, page.texture->Handle());
            // The row length lets the device step through the full page while reading a narrow
            // rectangle. In a page 512 wide, a region at x 10, y 3 starts at byte 3 * 512 + 10 =
            // 1546. It must go back to 0, as other uploads pass tightly packed rows.
            glPixelStorei(GL_UNPACK_ROW_LENGTH, source.size);
            glTexSubImage2D(GL_TEXTURE_2D, 0, dirty.x, dirty.y, dirty.width, dirty.height, GL_RED, GL_UNSIGNED_BYTE,
                            source.pixels.data() + static_cast<std::size_t>(dirty.y) * source.size + dirty.x);
            glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
            gl::Check("glyph page update");
        } else {
            // The version moved but no region was marked, so all held rows are sent.
            page.texture->Update({0, 0}, {source.size, held}, source.pixels);
        }
        page.version = source.version;
        source.ClearDirty();
    }
}

const Texture* TextPages::Page(int index) const {
    return index >= 0 && index < static_cast<int>(pages.size()) ? pages[static_cast<std::size_t>(index)].texture.get()
                                                                : nullptr;
}

// Entries are found by the addresses of table and base together, a null base being a key of its
// own. The base is copied once, when the entry is made; the looks are compared on every call.
const Material* TextPages::MaterialFor(const TextMaterials& table, const Material* base) {
    TableMaterial* entry = nullptr;
    for (auto& candidate : tables)
        if (candidate.table == &table && candidate.base == base) entry = &candidate;
    if (!entry) {
        const Material* from = base ? base : Material::DefaultText().get();
        if (!from) return nullptr;
        // The texels are data, not a picture. Filtering would mix neighbouring looks, and
        // premultiplying would wipe the widths, whose texel has alpha 0.
        auto texture = Texture::Create({4, MAX_LOOKS}, TextureFormat::RGBA8, {},
                                       {.filter = TextureFilter::NEAREST, .premultiply = false}, "text looks");
        if (!texture) return nullptr;
        TableMaterial made;
        made.table = &table;
        made.base = base;
        made.lookTexture = std::move(texture);
        made.material = from->Copy();
        made.material->SetTexture("looks", made.lookTexture);
        made.material->SetVector("uvPerEm", glm::vec4(float(atlas::EM_PIXELS) / float(atlas.PageSize())));
        // Used as sample * scale + offset, the pair turns a stored byte b, sampled as b / 255,
        // into (b - EDGE_VALUE) / 128 * SPREAD_EM: zero at the glyph's edge, in ems elsewhere.
        made.material->SetFloat("distanceScale", 255.0f / 128.0f * atlas::SPREAD_EM);
        made.material->SetFloat("distanceOffset", -float(atlas::EDGE_VALUE) / 128.0f * atlas::SPREAD_EM);
        made.material->SetFloat("dilateRange", atlas::SPREAD_EM);
        tables.push_back(std::move(made));
        // Taken after the push, which may move the entries. Materials handed out earlier stay put,
        // being held by pointer.
        entry = &tables.back();
        // Writes zeros for now. An empty table counts as unchanged below, and its texture would
        // otherwise stay undefined.
        WriteLooks(*entry->lookTexture, entry->looks);
    }
    // A table may change while in use; compare in place, so that a steady frame allocates nothing.
    bool changed = entry->looks.size() != table.Count();
    // When the counts differ `changed` is already true and the loop does not run, so `looks[i]`
    // stays in range.
    for (std::size_t i = 0; !changed && i < table.Count(); ++i)
        changed = !SameLook(entry->looks[i], table.Get(static_cast<TextMaterials::Id>(i)));
    if (changed) {
        entry->looks.clear();
        for (std::size_t i = 0; i < table.Count(); ++i)
            entry->looks.push_back(table.Get(static_cast<TextMaterials::Id>(i)));
        WriteLooks(*entry->lookTexture, entry->looks);
    }
    return entry->material.get();
}

void TextPages::Emit(DrawList& list, SortKey key, const TextLayout& layout, const glm::mat4& transform,
                     const TextMaterials& table, glm::u8vec4 tint, std::uint32_t visibleCharacters,
                     const Material* base) {
    Upload();
    const Material* material = MaterialFor(table, base);
    if (!material) return;
    const auto glyphs = layout.VisibleGlyphs(visibleCharacters);
    const glm::vec4 tintScale = glm::vec4(tint) / 255.0f;
    // An id outside the table or past the texture's rows falls back to the default look, which
    // also keeps the id within the byte it is stored in below.
    auto lookOf = [&table](const GlyphQuad& glyph) {
        return glyph.material < table.Count() && glyph.material < MAX_LOOKS ? glyph.material : TextMaterials::DEFAULT;
    };
    // Runs of glyphs on one page go in together: the shadows of the run first, then the faces, so that no shadow
    // falls on a neighbour's face.
    std::size_t start = 0;
    while (start < glyphs.size()) {
        const std::uint16_t pageIndex = glyphs[start].page;
        std::size_t end = start + 1;
        while (end < glyphs.size() && glyphs[end].page == pageIndex) ++end;
        const Texture* page = Page(pageIndex);
        if (!page) {
            start = end;
            continue;
        }
        int shadows = 0;
        // Must count by the same test as the skip in the shadow pass, because the quads are
        // reserved up front. Five glyphs of which two cast shadows take 7 quads, so 28 corners are
        // written.
        for (std::size_t i = start; i < end; ++i) shadows += table.Get(lookOf(glyphs[i])).shadowColor.a > 0;
        auto corners =
            list.AddQuads({.material = material, .texture = page}, key, static_cast<int>(end - start) + shadows);
        std::size_t corner = 0;
        for (int pass = shadows ? 0 : 1; pass < 2; ++pass)
            for (std::size_t i = start; i < end; ++i) {
                const GlyphQuad& glyph = glyphs[i];
                const TextMaterials::Id look = lookOf(glyph);
                const TextMaterial& style = table.Get(look);
                if (pass == 0 && style.shadowColor.a == 0) continue;
                // Each channel is multiplied and rounded: 200 under a tint of 128 becomes 100.
                const glm::u8vec4 color(glm::round(glm::vec4(glyph.color) * tintScale));
                const auto dilate =
                    static_cast<std::uint8_t>(std::clamp(glyph.dilate / atlas::SPREAD_EM, 0.0f, 1.0f) * 255 + 0.5f);
                // Per corner: the dilation as a fraction of the spread, 255 for a shadow or 0 for
                // a face, and the row of the look texture.
                const glm::u8vec4 extra(dilate, pass == 0 ? 255 : 0, static_cast<std::uint8_t>(look), 0);
                const glm::vec2 offset = pass == 0 ? style.shadowOffset * glyph.size : glm::vec2(0);
                // The skew moves only the upper edge, which slants the glyph. Layout y grows
                // upwards and v downwards, so the lower edge takes the larger v, `uv.w`.
                const glm::vec2 positions[] = {{glyph.rect.x, glyph.rect.y},
                                               {glyph.rect.z, glyph.rect.y},
                                               {glyph.rect.z + glyph.skew, glyph.rect.w},
                                               {glyph.rect.x + glyph.skew, glyph.rect.w}};
                const glm::vec2 uvs[] = {{glyph.uv.x, glyph.uv.w},
                                         {glyph.uv.z, glyph.uv.w},
                                         {glyph.uv.z, glyph.uv.y},
                                         {glyph.uv.x, glyph.uv.y}};
                for (int k = 0; k < 4; ++k)
                    corners[corner++] = {glm::vec3(transform * glm::vec4(positions[k] + offset, 0, 1)), uvs[k], color,
                                         extra};
            }
        start = end;
    }
}

} // namespace engine
