// Rich text laid out into quads for the renderer, with the metrics that interface layout asks for.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/text/FontSet.h"
#include "engine/text/RichText.h"
#include "engine/text/TextMaterials.h"

namespace engine {

enum class VerticalAlign : std::uint8_t { TOP, MIDDLE, BOTTOM };

/// How one label lays out its text. Sizes and the box are in layout units, the interface's (750 x 1334 a screen).
struct TextSettings {
    static constexpr float UNBOUNDED = INFINITY;

    /// The authored size: one em of the fonts, in units.
    float size = 36;
    /// Shrink to fit: the largest size from `minSize` up to `size` at which the text fits the box; at `minSize` a
    /// text that still does not fit is laid out anyway and reported as overflowing.
    bool shrinkToFit = false;
    float minSize = 26;
    /// Width and height of the box; UNBOUNDED for no limit, and then that side takes the size of the text.
    glm::vec2 box{UNBOUNDED, UNBOUNDED};
    /// Break lines to the box's width; without it lines end only at line breaks.
    bool wrap = true;
    TextAlign align = TextAlign::LEFT;
    VerticalAlign verticalAlign = VerticalAlign::TOP;
    /// Added to the distance between baselines, in units at the authored size.
    float lineSpacing = 0;
    /// Glyphs advance leftwards from the right end of each line. The text is stored as the game stores shaped
    /// right-to-left text: reversed, tags whole. It is read from its end, so lines break and characters are
    /// counted in reading order. Runs are not reordered. `align` and align tags mirror: LEFT starts each line at
    /// the right edge, RIGHT at the left one.
    bool rightToLeft = false;
    /// Off: angle brackets are text.
    bool richText = true;
    /// The face colour until a colour tag.
    glm::u8vec4 color{255, 255, 255, 255};
    TextMaterials::Id material = TextMaterials::DEFAULT;
    /// Where material tags look names up; null for the standard table.
    const TextMaterials* materials = nullptr;
    /// Width over height of a sprite by name; without it sprites are square.
    std::function<float(std::string_view)> spriteAspect;
};

/// One glyph to draw. Corners: bottom-left (x0, y0), bottom-right (x1, y0), top-right (x1 + skew, y1), top-left
/// (x0 + skew, y1), with uv (u0, v1), (u1, v1), (u1, v0), (u0, v0). See atlas:: for the distance encoding.
struct GlyphQuad {
    /// x0, y0, x1, y1 in layout units, y up, relative to the bottom-left of the box.
    glm::vec4 rect{0};
    /// u0, v0 at the glyph's top-left in its page, u1, v1 at its bottom-right.
    glm::vec4 uv{0};
    /// The top edge lies this much to the right of the bottom edge: italic.
    float skew = 0;
    /// Fake bold: the edge moves outwards by this much, in em.
    float dilate = 0;
    /// Units per em of this glyph, to turn the material's em widths into units.
    float size = 0;
    glm::u8vec4 color{255, 255, 255, 255};
    std::uint16_t page = 0;
    TextMaterials::Id material = TextMaterials::DEFAULT;
    /// The index of its character, for the visible-character limit.
    std::uint32_t character = 0;
};

/// An inline picture, sized to its line; the renderer resolves the name to a sprite.
struct SpriteQuad {
    glm::vec4 rect{0};
    glm::u8vec4 color{255, 255, 255, 255};
    std::uint32_t character = 0;
    std::string name;
};

struct TextLine {
    std::uint32_t firstCharacter = 0;
    std::uint32_t characterCount = 0;
    std::uint32_t firstGlyph = 0;
    std::uint32_t glyphCount = 0;
    /// y of the baseline, and the line's reach above and below it (both positive), in units.
    float baseline = 0;
    float ascent = 0;
    float descent = 0;
    /// x of the line's left end and its width without trailing blanks.
    float left = 0;
    float width = 0;
};

/// A laid-out text: what to draw and how big it is. Glyphs and sprites come in character order, so the quads of
/// the first n characters lead the lists. Characters are those of the text without its tags; blanks, line breaks and
/// sprites count as one each, as a typewriter shows them.
class TextLayout {
public:
    std::span<const GlyphQuad> Glyphs() const { return glyphs; }
    std::span<const SpriteQuad> Sprites() const { return sprites; }
    /// The quads of the first `count` characters. Limiting the visible characters never moves a glyph.
    std::span<const GlyphQuad> VisibleGlyphs(std::uint32_t count) const;
    std::span<const SpriteQuad> VisibleSprites(std::uint32_t count) const;
    std::span<const TextLine> Lines() const { return lines; }

    std::uint32_t CharacterCount() const { return characterCount; }
    /// The size the text was laid out at: the authored one, or smaller when it was shrunk to fit.
    float FontSize() const { return fontSize; }
    /// x0, y0, x1, y1 around the lines, in units.
    glm::vec4 Bounds() const { return bounds; }
    /// Width and height that the text takes at its authored size when no line wraps: what a layout group asks for.
    glm::vec2 PreferredSize() const { return preferredSize; }
    /// The lines are wider or taller than the box.
    bool Overflowed() const { return overflowed; }
    /// Characters that no font has, each once, in code order; they are drawn as the missing box.
    std::span<const char32_t> MissingCharacters() const { return missing; }

private:
    friend class TextLayouter;

    std::vector<GlyphQuad> glyphs;
    std::vector<SpriteQuad> sprites;
    std::vector<TextLine> lines;
    std::vector<char32_t> missing;
    std::uint32_t characterCount = 0;
    float fontSize = 0;
    glm::vec4 bounds{0};
    glm::vec2 preferredSize{0};
    bool overflowed = false;
};

/// Lays out texts, keeping its working buffers so that relaying a label allocates nothing once warm.
class TextLayouter {
public:
    TextLayouter();

    void Layout(FontSet& fonts, std::string_view text, const TextSettings& settings, TextLayout& out);

private:
    struct Measure {
        ResolvedGlyph* glyph = nullptr;
        /// In units at the authored size.
        float advance = 0;
        /// Kerning against the character before, applied only when both share a line.
        float kerning = 0;
        float ascent = 0;
        float descent = 0;
        bool blank = false;
    };
    struct LineSpan {
        std::uint32_t begin = 0;
        std::uint32_t end = 0;
        float width = 0;
        float ascent = 0;
        float descent = 0;
        float gap = 0;
        float lineHeight = RichCharacter::FONT_LINE_HEIGHT;
    };
    struct Block {
        float width = 0;
        float height = 0;
        bool split = false;
    };

    void MeasureCharacters(FontSet& fonts, const TextSettings& settings, TextLayout& out);
    void FindBreaks();
    /// Breaks lines at `scale` of the authored size. Without `mayBreakWords` it stops at the first word wider than
    /// the box and reports it as split.
    Block BreakLines(float scale, float width, bool wrap, bool mayBreakWords, const TextSettings& settings);
    void CloseLine(std::uint32_t begin, std::uint32_t end, float scale);
    float Advance(std::size_t line, float scale, const TextSettings& settings) const;
    void Place(FontSet& fonts, float scale, const TextSettings& settings, glm::vec2 box, TextLayout& out);

    RichText rich;
    std::vector<Measure> measures;
    std::vector<std::uint32_t> codes;
    std::vector<char> breaks;
    std::vector<LineSpan> lineSpans;
    /// The primary font's space between one line's descent and the next one's ascent, in em.
    float lineGap = 0;
};

/// Lays out with one shared layouter (main thread).
void LayoutText(FontSet& fonts, std::string_view text, const TextSettings& settings, TextLayout& out);

} // namespace engine
