// Named looks of text drawn from distance fields: outline, shadow and softness.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

/// What the text shader does around a glyph; the face colour comes with each glyph. Widths and offsets are in em of
/// the glyph's size, so a look keeps its proportions at every size. Outline width plus softness (and the fake-bold
/// dilation) must stay within atlas::SPREAD_EM.
struct TextMaterial {
    std::string name;
    glm::u8vec4 outlineColor{0, 0, 0, 0};
    /// Grows the glyph outwards by this much, drawn in the outline colour.
    float outlineWidth = 0;
    glm::u8vec4 shadowColor{0, 0, 0, 0};
    /// x right, y up.
    glm::vec2 shadowOffset{0, 0};
    float shadowSoftness = 0;
    /// Blur of the edge beyond the pixel's own anti-aliasing.
    float softness = 0;
};

/// The table that layouts resolve material tags against and that the renderer reads by id. Id 0 is "default", a
/// plain face. Ids are indices and stay valid while the table lives.
class TextMaterials {
public:
    using Id = std::uint16_t;
    static constexpr Id DEFAULT = 0;

    TextMaterials();

    /// default, outline_brown (the dark brown of the art), outline_dark, outline_green (a finished count) and shadow.
    static const TextMaterials& Standard();

    /// Adds a material, or replaces the one of the same name, and gives its id.
    Id Set(TextMaterial material);
    std::optional<Id> Find(std::string_view name) const;
    const TextMaterial& Get(Id id) const { return materials[id]; }
    std::size_t Count() const { return materials.size(); }

private:
    std::vector<TextMaterial> materials;
};

} // namespace engine
