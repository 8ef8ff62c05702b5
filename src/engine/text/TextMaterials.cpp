/*
 * Keeps text looks in one vector where a look's position is its id. Entries are appended or
 * overwritten in place and none is removed, so ids already handed out keep pointing at the same
 * name.
 */
#include "engine/text/TextMaterials.h"

namespace engine {

namespace {

constexpr glm::u8vec4 BROWN{0x4A, 0x2C, 0x1A, 0xFF};
constexpr glm::u8vec4 DARK{0x1E, 0x14, 0x0E, 0xFF};
constexpr glm::u8vec4 GREEN{0x2F, 0x6B, 0x1E, 0xFF};
constexpr glm::u8vec4 SHADOW{0x2A, 0x18, 0x0E, 0x99};
constexpr float OUTLINE_WIDTH = 0.075f;
constexpr glm::vec2 SHADOW_OFFSET{0.02f, -0.06f};
constexpr float SHADOW_SOFTNESS = 0.04f;

} // namespace

TextMaterials::TextMaterials() {
    // Fills index 0 before any Set can run, so DEFAULT resolves in each table.
    materials.push_back({.name = "default"});
}

const TextMaterials& TextMaterials::Standard() {
    // Built once, on the first call, and const afterwards. Ids follow the order of the Set calls:
    // outline_brown is 1 and shadow is 4.
    static const TextMaterials standard = [] {
        TextMaterials table;
        table.Set({.name = "outline_brown", .outlineColor = BROWN, .outlineWidth = OUTLINE_WIDTH});
        table.Set({.name = "outline_dark", .outlineColor = DARK, .outlineWidth = OUTLINE_WIDTH});
        table.Set({.name = "outline_green", .outlineColor = GREEN, .outlineWidth = OUTLINE_WIDTH});
        table.Set({.name = "shadow",
                   .shadowColor = SHADOW,
                   .shadowOffset = SHADOW_OFFSET,
                   .shadowSoftness = SHADOW_SOFTNESS});
        return table;
    }();
    return standard;
}

TextMaterials::Id TextMaterials::Set(TextMaterial material) {
    // Overwriting in place keeps the id, so glyphs already laid out with it pick up the new look.
    if (const auto existing = Find(material.name)) {
        materials[*existing] = std::move(material);
        return *existing;
    }
    materials.push_back(std::move(material));
    return static_cast<Id>(materials.size() - 1);
}

std::optional<TextMaterials::Id> TextMaterials::Find(std::string_view name) const {
    // A linear scan for an exact, case-sensitive match.
    for (std::size_t i = 0; i < materials.size(); ++i) {
        if (materials[i].name == name) return static_cast<Id>(i);
    }
    return std::nullopt;
}

} // namespace engine
