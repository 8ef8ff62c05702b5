// Rich text read into characters that carry their style.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/text/TextMaterials.h"

namespace engine {

enum class TextAlign : std::uint8_t { LEFT, CENTER, RIGHT };

/// One character after the tags are read, with the style in force at it.
struct RichCharacter {
    static constexpr std::uint16_t NO_SPRITE = 0xFFFF;
    static constexpr float FONT_LINE_HEIGHT = -1;
    static constexpr std::uint8_t BOLD = 1;
    static constexpr std::uint8_t ITALIC = 2;
    static constexpr std::uint8_t NO_BREAK = 4;

    /// '\n' for a line break (also `<br>`), U+FFFC for a sprite.
    char32_t code = 0;
    /// In layout units at the authored size.
    float size = 0;
    /// Baseline to next baseline when a line ends at this character, in units at the authored size;
    /// FONT_LINE_HEIGHT for the fonts' own spacing.
    float lineHeight = FONT_LINE_HEIGHT;
    glm::u8vec4 color{255, 255, 255, 255};
    TextMaterials::Id material = TextMaterials::DEFAULT;
    std::uint16_t sprite = NO_SPRITE;
    std::uint8_t flags = 0;
    TextAlign align = TextAlign::LEFT;
};

/// The style before the first tag.
struct RichTextStyle {
    float size = 36;
    glm::u8vec4 color{255, 255, 255, 255};
    TextMaterials::Id material = TextMaterials::DEFAULT;
    TextAlign align = TextAlign::LEFT;
    /// The font's baseline-to-baseline distance in em, the base of `<line-height=N%>`.
    float fontLineHeight = 1;
    /// Where `<material=name>` finds its names; null for the standard table.
    const TextMaterials* materials = nullptr;
};

/// Reads the tags b, i, color (#RGB, #RGBA, #RRGGBB, #RRGGBBAA or a name), alpha (#AA), size (units or N%),
/// sprite (`<sprite name="x">`, `<sprite name=x>`, `<sprite=x>`), material, nobr, br, align (left, center, right) and
/// line-height (units or N%). Names are case-blind; a tag may stay open to the end; a closing tag without an opening
/// one does nothing. Anything else in angle brackets, or a known tag with a value it cannot read, is shown as text.
/// The buffers are kept between texts, so steady use allocates nothing.
class RichText {
public:
    /// With `tags` off, every character is shown as it is. With `rightToLeft`, the text is taken as stored from its
    /// last character to its first (tags whole), as the game stores it once shaped, and is read from the end.
    void Parse(std::string_view text, const RichTextStyle& style, bool tags, bool rightToLeft);

    std::span<const RichCharacter> Characters() const { return characters; }
    const std::string& SpriteName(std::uint16_t sprite) const { return spriteNames[sprite]; }

private:
    enum class TagKind : std::uint8_t {
        BOLD,
        ITALIC,
        COLOR,
        ALPHA,
        SIZE,
        SPRITE,
        MATERIAL,
        NO_BREAK,
        BREAK,
        ALIGN,
        LINE_HEIGHT,
    };
    struct Tag {
        TagKind kind = TagKind::BOLD;
        bool closing = false;
        bool percent = false;
        glm::u8vec4 color{};
        float number = 0;
        TextAlign align = TextAlign::LEFT;
        std::string_view name;
    };
    struct Token {
        bool isTag = false;
        char32_t code = 0;
        Tag tag;
    };
    struct State {
        int bold = 0;
        int italic = 0;
        int noBreak = 0;
        std::uint8_t alpha = 255;
        float lineHeight = RichCharacter::FONT_LINE_HEIGHT;
        TextAlign align = TextAlign::LEFT;
    };

    static bool ReadTag(std::string_view content, Tag& tag);
    void Tokenize(std::string_view text, bool tags);
    void Apply(const Token& token, const RichTextStyle& style, const TextMaterials& materials);
    void Emit(char32_t code, std::uint16_t sprite);

    std::vector<Token> tokens;
    std::vector<RichCharacter> characters;
    std::vector<std::string> spriteNames;
    std::size_t spriteCount = 0;
    std::vector<glm::u8vec4> colors;
    std::vector<float> sizes;
    std::vector<TextMaterials::Id> materialStack;
    State state;
};

} // namespace engine
