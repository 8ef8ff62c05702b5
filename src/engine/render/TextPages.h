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

/// One per glyph atlas. Pages are uploaded when their version changes (only the changed rows once a page exists),
/// and each text look of a `TextMaterials` table becomes a material of the "text" shader with OUTLINE and SHADOW
/// switched to match. Glyphs of one page and one look share a draw call.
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
    /// The material of a look of a table, made on first use.
    const Material* Look(const TextMaterials& looks, TextMaterials::Id id, const Material* base = nullptr);

    explicit TextPages(GlyphAtlas& atlas);
    ~TextPages();

private:
    struct PageTexture {
        std::shared_ptr<Texture> texture;
        std::uint32_t version = 0;
    };
    struct LookMaterial {
        const TextMaterials* table = nullptr;
        const Material* base = nullptr;
        TextMaterials::Id id = 0;
        TextMaterial look;
        std::shared_ptr<Material> material;
    };

    GlyphAtlas& atlas;
    std::vector<PageTexture> pages;
    std::vector<LookMaterial> looks;
};

} // namespace engine
