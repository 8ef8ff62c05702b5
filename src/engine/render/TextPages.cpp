#include "engine/render/TextPages.h"

#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "engine/render/DeviceState.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayout.h"

namespace engine {
namespace {

std::map<const GlyphAtlas*, std::unique_ptr<TextPages>>& Shelf() {
    static std::map<const GlyphAtlas*, std::unique_ptr<TextPages>> shelf;
    return shelf;
}

void ReleasePages() {
    Shelf().clear();
}

glm::vec4 ToFloat(glm::u8vec4 color) {
    return glm::vec4(color) / 255.0f;
}

bool SameLook(const TextMaterial& a, const TextMaterial& b) {
    return a.outlineColor == b.outlineColor && a.outlineWidth == b.outlineWidth && a.shadowColor == b.shadowColor &&
           a.shadowOffset == b.shadowOffset && a.shadowSoftness == b.shadowSoftness && a.softness == b.softness;
}

void Apply(Material& material, const TextMaterial& look, int pageSize) {
    material.SetVector("uvPerEm", glm::vec4(float(atlas::EM_PIXELS) / float(pageSize)));
    material.SetFloat("distanceScale", 255.0f / 128.0f * atlas::SPREAD_EM);
    material.SetFloat("distanceOffset", -float(atlas::EDGE_VALUE) / 128.0f * atlas::SPREAD_EM);
    material.SetFloat("dilateRange", atlas::SPREAD_EM);
    material.SetFloat("softness", look.softness);
    const bool outline = look.outlineWidth > 0 && look.outlineColor.a > 0;
    material.SetKeyword("OUTLINE", outline);
    material.SetColor("outlineColor", ToFloat(look.outlineColor));
    material.SetFloat("outlineWidth", look.outlineWidth);
    material.SetKeyword("SHADOW", look.shadowColor.a > 0);
    material.SetColor("shadowColor", ToFloat(look.shadowColor));
    material.SetFloat("shadowSoftness", look.shadowSoftness);
}

} // namespace

TextPages& TextPages::For(GlyphAtlas& atlas) {
    auto& slot = Shelf()[&atlas];
    if (!slot) {
        slot = std::make_unique<TextPages>(atlas);
        device::OnStop(ReleasePages);
    }
    return *slot;
}

TextPages::TextPages(GlyphAtlas& atlas) : atlas(atlas) {}

TextPages::~TextPages() = default;

void TextPages::Upload() {
    const int count = atlas.PageCount();
    if (static_cast<int>(pages.size()) < count) pages.resize(static_cast<std::size_t>(count));
    for (int index = 0; index < count; ++index) {
        AtlasPage& source = atlas.Page(index);
        PageTexture& page = pages[static_cast<std::size_t>(index)];
        if (page.texture && page.version == source.version) continue;
        const glm::ivec2 size(source.size);
        if (static_cast<int>(source.pixels.size()) != source.size * source.size) {
            LogError("$Text# glyph page {} holds {} bytes, not {} x {}", index, source.pixels.size(), source.size,
                     source.size);
            page.version = source.version;
            continue;
        }
        if (!page.texture || page.texture->Size() != size) {
            page.texture = Texture::Create(size, TextureFormat::R8, source.pixels, {.filter = TextureFilter::LINEAR},
                                           fmt::format("glyph page {}", index));
        } else if (source.dirty.width > 0 && source.dirty.height > 0) {
            // Only the rows that changed, read in place from the page.
            const AtlasRegion& dirty = source.dirty;
            device::BindTexture(0, page.texture->Handle());
            glPixelStorei(GL_UNPACK_ROW_LENGTH, source.size);
            glTexSubImage2D(GL_TEXTURE_2D, 0, dirty.x, dirty.y, dirty.width, dirty.height, GL_RED, GL_UNSIGNED_BYTE,
                            source.pixels.data() + static_cast<std::size_t>(dirty.y) * source.size + dirty.x);
            glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
            gl::Check("glyph page update");
        } else {
            page.texture->Update({0, 0}, size, source.pixels);
        }
        page.version = source.version;
        source.ClearDirty();
    }
}

const Texture* TextPages::Page(int index) const {
    return index >= 0 && index < static_cast<int>(pages.size()) ? pages[static_cast<std::size_t>(index)].texture.get()
                                                                : nullptr;
}

const Material* TextPages::Look(const TextMaterials& table, TextMaterials::Id id, const Material* base) {
    if (id >= table.Count()) id = TextMaterials::DEFAULT;
    const TextMaterial& look = table.Get(id);
    for (auto& entry : looks)
        if (entry.table == &table && entry.id == id && entry.base == base) {
            if (!SameLook(entry.look, look)) {
                entry.look = look;
                Apply(*entry.material, look, atlas.PageSize());
            }
            return entry.material.get();
        }
    const Material* from = base ? base : Material::DefaultText().get();
    if (!from) return nullptr;
    LookMaterial entry;
    entry.table = &table;
    entry.base = base;
    entry.id = id;
    entry.look = look;
    entry.material = from->Copy();
    Apply(*entry.material, look, atlas.PageSize());
    looks.push_back(std::move(entry));
    return looks.back().material.get();
}

void TextPages::Emit(DrawList& list, SortKey key, const TextLayout& layout, const glm::mat4& transform,
                     const TextMaterials& table, glm::u8vec4 tint, std::uint32_t visibleCharacters,
                     const Material* base) {
    Upload();
    const auto glyphs = layout.VisibleGlyphs(visibleCharacters);
    const glm::vec4 tintScale = glm::vec4(tint) / 255.0f;
    // Runs of glyphs on one page with one look go in together: the shadows of the run first, then the faces, so
    // that no shadow falls on a neighbour's face.
    std::size_t start = 0;
    while (start < glyphs.size()) {
        const GlyphQuad& first = glyphs[start];
        std::size_t end = start + 1;
        while (end < glyphs.size() && glyphs[end].page == first.page && glyphs[end].material == first.material) ++end;
        const Texture* page = Page(first.page);
        const Material* material = page ? Look(table, first.material, base) : nullptr;
        if (page && material) {
            const TextMaterial& look = table.Get(first.material < table.Count() ? first.material : 0);
            const bool shadow = look.shadowColor.a > 0;
            const int count = static_cast<int>(end - start);
            auto corners = list.AddQuads({.material = material, .texture = page}, key, shadow ? 2 * count : count);
            std::size_t corner = 0;
            for (int pass = shadow ? 0 : 1; pass < 2; ++pass)
                for (std::size_t i = start; i < end; ++i) {
                    const GlyphQuad& glyph = glyphs[i];
                    const glm::u8vec4 color(glm::round(glm::vec4(glyph.color) * tintScale));
                    const auto dilate =
                        static_cast<std::uint8_t>(std::clamp(glyph.dilate / atlas::SPREAD_EM, 0.0f, 1.0f) * 255 + 0.5f);
                    const glm::u8vec4 extra(dilate, pass == 0 ? 255 : 0, 0, 0);
                    const glm::vec2 offset = pass == 0 ? look.shadowOffset * glyph.size : glm::vec2(0);
                    const glm::vec2 positions[] = {{glyph.rect.x, glyph.rect.y},
                                                   {glyph.rect.z, glyph.rect.y},
                                                   {glyph.rect.z + glyph.skew, glyph.rect.w},
                                                   {glyph.rect.x + glyph.skew, glyph.rect.w}};
                    const glm::vec2 uvs[] = {{glyph.uv.x, glyph.uv.w},
                                             {glyph.uv.z, glyph.uv.w},
                                             {glyph.uv.z, glyph.uv.y},
                                             {glyph.uv.x, glyph.uv.y}};
                    for (int k = 0; k < 4; ++k)
                        corners[corner++] = {glm::vec3(transform * glm::vec4(positions[k] + offset, 0, 1)), uvs[k],
                                             color, extra};
                }
        }
        start = end;
    }
}

} // namespace engine
