// Laid-out text on the device: the glyph atlas's pages as textures, the text looks as materials, and the glyph
// quads of a layout added to a draw list.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/render/DrawList.h"
#include "engine/text/TextMaterials.h"

namespace engine {

class GlyphAtlas;
class Material;
class TextLayout;
class Texture;

/// One per glyph atlas. Pages are uploaded when their version changes (only the changed rows once a page exists).
/// A `TextMaterials` table becomes one material of the "text" shader with the table's looks in a small texture
/// that each glyph indexes, so glyphs of one page share a draw call whatever their looks.
class TextPages {
public:
    /// The pages of an atlas; they live as long as the atlas is drawn, or until the device stops.
    static TextPages& For(GlyphAtlas& atlas);

    /// Adds the glyphs of the first `visibleCharacters` characters. `transform` takes layout units (the box's
    /// bottom-left at the origin, y up) to the world; `tint` multiplies every glyph's colour (a group's alpha).
    /// `base` is the material the looks are made from (null: the default text material); its values, blend and
    /// keywords carry over.
    void Emit(DrawList& list, SortKey key, const TextLayout& layout, const glm::mat4& transform,
              const TextMaterials& looks, glm::u8vec4 tint = {255, 255, 255, 255},
              std::uint32_t visibleCharacters = UINT32_MAX, const Material* base = nullptr);

    /// Brings every page up to date; `Emit` does it too.
    void Upload();
    const Texture* Page(int index) const;
    /// The material of a table of looks, made on first use and brought up to date with the table.
    const Material* MaterialFor(const TextMaterials& looks, const Material* base = nullptr);
    /// Looks past this many draw as the default one.
    static constexpr int MAX_LOOKS = 256;

    explicit TextPages(GlyphAtlas& atlas);
    ~TextPages();

private:
    struct PageTexture {
        std::shared_ptr<Texture> texture;
        std::uint32_t version = 0;
    };
    struct TableMaterial {
        const TextMaterials* table = nullptr;
        const Material* base = nullptr;
        std::vector<TextMaterial> looks;
        std::shared_ptr<Texture> lookTexture;
        std::shared_ptr<Material> material;
    };

    GlyphAtlas& atlas;
    std::vector<PageTexture> pages;
    std::vector<TableMaterial> tables;
};

} // namespace engine
