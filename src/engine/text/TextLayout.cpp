/*
 * Places rich text in a box as glyph quads, sprite quads and lines, with y growing upwards from
 * the bottom of the box. Layout parses the text, measures each character at its authored size and
 * finds where lines may break. BreakLines then forms lines for one scale, as often as shrinking to
 * fit needs, and Place positions the lines that the last run left behind. Measures and breaks are
 * indexed like the parsed characters, and scale is applied only when they are used, so trying
 * another size needs no new measuring.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <mutex>

#include <linebreak.h>

namespace engine {

namespace {

// Italic leans the glyph by this much per unit of height above the baseline.
constexpr float ITALIC_SLANT = 0.21f;
// Fake bold moves the edge outwards by this many em, and widens the advance to make room for it.
constexpr float FAKE_BOLD_DILATE = 0.035f;
constexpr float FAKE_BOLD_ADVANCE = 0.05f;
// Shrink to fit tries sizes in these steps, in units.
constexpr float SHRINK_STEP = 0.5f;
// Widths and heights this close to the box still fit it.
constexpr float FIT_TOLERANCE = 0.01f;

// Blanks may hang over the box edge and do not count at a line's end. The no-break space U+00A0 is
// not among them, so it takes up width like a letter.
bool IsBlankCode(char32_t code) {
    return code == U' ' || code == U'\t' || code == U'\u3000' || (code >= U'\u2000' && code <= U'\u200B');
}

// The quads in front of character `count`, found by binary search. This needs them sorted by
// character, which Place ensures by adding them in text order. With quads for characters 0, 2 and
// 5, a count of 2 gives only the first.
template <typename Quad>
std::span<const Quad> Leading(const std::vector<Quad>& quads, std::uint32_t count) {
    const auto end = std::ranges::lower_bound(quads, count, {}, &Quad::character);
    return {quads.data(), static_cast<std::size_t>(end - quads.begin())};
}

} // namespace

// `count` is in characters, not glyphs: blanks and line breaks count although they have no quad.
// The span points into this layout and ends with its next change.
std::span<const GlyphQuad> TextLayout::VisibleGlyphs(std::uint32_t count) const {
    return Leading(glyphs, count);
}

std::span<const SpriteQuad> TextLayout::VisibleSprites(std::uint32_t count) const {
    return Leading(sprites, count);
}

// The line break library must be initialised before its first use; call_once does it a single
// time, even when layouters are created on several threads.
TextLayouter::TextLayouter() {
    static std::once_flag ready;
    std::call_once(ready, init_linebreak);
}

void TextLayouter::MeasureCharacters(FontSet& fonts, const TextSettings& settings, TextLayout& out) {
    const std::span<const RichCharacter> characters = rich.Characters();
    measures.resize(characters.size());
    // Heights come from the primary font even when another font supplies the glyph, so a fallback
    // glyph does not alter the line spacing. The descender is negative below the baseline, hence
    // the minus sign that makes `descent` a positive depth.
    const Font& primary = fonts.Primary();
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const RichCharacter& character = characters[i];
        Measure& measure = measures[i];
        measure = {
            .ascent = character.size * primary.Ascender(),
            .descent = -character.size * primary.Descender(),
            .blank = character.code == U'\n' || IsBlankCode(character.code),
        };
        if (character.sprite != RichCharacter::NO_SPRITE) {
            // A sprite is as tall as the text around it, and its width follows from the aspect: 36
            // high with aspect 2 is 72 wide. Without a callback it is square.
            const float aspect = settings.spriteAspect ? settings.spriteAspect(rich.SpriteName(character.sprite)) : 1;
            measure.advance = (measure.ascent + measure.descent) * std::max(0.0f, aspect);
            // The glyph stays null for sprites and line breaks, which also keeps the next
            // character from being kerned against them.
            continue;
        }
        if (character.code == U'\n') continue;
        const bool bold = (character.flags & RichCharacter::BOLD) != 0;
        ResolvedGlyph& glyph = fonts.Resolve(character.code, bold);
        // Place draws through this pointer later, so the resolved glyph must stay where it is
        // until the layout is done.
        measure.glyph = &glyph;
        measure.advance = glyph.advance * character.size;
        if (glyph.fakeBold) measure.advance += FAKE_BOLD_ADVANCE * character.size;
        if (glyph.missing) out.missing.push_back(character.code);
        if (i > 0) {
            const RichCharacter& before = characters[i - 1];
            const Measure& previous = measures[i - 1];
            // Only neighbours of equal size and flags are kerned. The value is stored with the
            // second character, so it can be dropped when that one begins a line.
            if (previous.glyph && before.flags == character.flags && before.size == character.size) {
                measure.kerning = fonts.Kerning(*previous.glyph, glyph, bold) * character.size;
            }
        }
    }
    // unique removes only adjacent duplicates, so the codes must be sorted first.
    std::ranges::sort(out.missing);
    const auto [first, last] = std::ranges::unique(out.missing);
    out.missing.erase(first, last);
}

void TextLayouter::FindBreaks() {
    const std::span<const RichCharacter> characters = rich.Characters();
    codes.resize(characters.size());
    breaks.resize(characters.size());
    for (std::size_t i = 0; i < characters.size(); ++i) codes[i] = characters[i].code;
    if (codes.empty()) return;
    // `breaks[i]` tells whether a line may end after character i.
    set_linebreaks_utf32(codes.data(), codes.size(), nullptr, breaks.data());
    for (std::size_t i = 0; i + 1 < characters.size(); ++i) {
        // Both neighbours must be inside a nobr tag; at its borders a break remains possible.
        // Forced breaks are left alone.
        const bool joined = (characters[i].flags & characters[i + 1].flags & RichCharacter::NO_BREAK) != 0;
        if (joined && breaks[i] == LINEBREAK_ALLOWBREAK) breaks[i] = LINEBREAK_NOBREAK;
    }
}

// Adds the line of characters from `begin` up to but not including `end`, with its sizes already
// scaled.
void TextLayouter::CloseLine(std::uint32_t begin, std::uint32_t end, float scale) {
    const std::span<const RichCharacter> characters = rich.Characters();
    LineSpan line{.begin = begin, .end = end};
    // The empty line after a final line break takes its height from that break.
    const std::uint32_t first = begin < end || begin == 0 ? begin : begin - 1;
    // For the empty last line, `begin` equals `end`, and the range becomes just the character
    // before it.
    const std::uint32_t stop = begin < end ? end : first + 1;
    float largest = 0;
    for (std::uint32_t i = first; i < stop; ++i) {
        line.ascent = std::max(line.ascent, measures[i].ascent * scale);
        line.descent = std::max(line.descent, measures[i].descent * scale);
        largest = std::max(largest, characters[i].size * scale);
    }
    float pen = 0;
    for (std::uint32_t i = begin; i < end; ++i) {
        const Measure& measure = measures[i];
        pen += ((i > begin ? measure.kerning : 0) + measure.advance) * scale;
        // The width grows only at visible characters, so trailing blanks are left out while
        // leading ones count: "ab " is as wide as "ab".
        if (!measure.blank) line.width = pen;
    }
    line.gap = std::max(0.0f, lineGap * largest);
    // The line's last character decides its line height, as that is where the next line is
    // measured from.
    line.lineHeight = characters[stop - 1].lineHeight;
    lineSpans.push_back(line);
}

// Fills lines greedily and returns the size of the block. With `mayBreakWords` off it gives up at
// the first word wider than a line; the block then has only `split` set and `lineSpans` is
// incomplete.
TextLayouter::Block TextLayouter::BreakLines(float scale, float width, bool wrap, bool mayBreakWords,
                                             const TextSettings& settings) {
    lineSpans.clear();
    const std::span<const RichCharacter> characters = rich.Characters();
    const auto count = static_cast<std::uint32_t>(characters.size());
    const float limit = width + FIT_TOLERANCE;
    Block block;
    std::uint32_t begin = 0;
    while (begin < count) {
        std::uint32_t end = count;
        // `count` stands for no break found yet.
        std::uint32_t lastBreak = count;
        float pen = 0;
        for (std::uint32_t i = begin; i < count; ++i) {
            const Measure& measure = measures[i];
            if (characters[i].code == U'\n') {
                end = i + 1;
                break;
            }
            const float step = ((i > begin ? measure.kerning : 0) + measure.advance) * scale;
            // The first character of a line is always accepted, so each line takes at least one
            // and the loop ends even in a box narrower than a glyph.
            if (wrap && !measure.blank && i > begin && pen + step > limit) {
                if (lastBreak != count) {
                    // Goes back to the last allowed break. With a width of 100 and characters 30
                    // wide, "ab cd" reaches 90 after the blank, c would make 120, and so the next
                    // line starts at c.
                    end = lastBreak + 1;
                    break;
                }
                block.split = true;
                if (!mayBreakWords) return block;
                end = i;
                break;
            }
            pen += step;
            // Noted only after the character has fitted, so a break behind an overflowing
            // character is never used.
            if (breaks[i] == LINEBREAK_ALLOWBREAK) lastBreak = i;
        }
        CloseLine(begin, end, scale);
        begin = end;
    }
    // A text that ends in a line break shows the empty line after it.
    if (count > 0 && characters[count - 1].code == U'\n') CloseLine(count, count, scale);

    for (std::size_t i = 0; i < lineSpans.size(); ++i) {
        block.width = std::max(block.width, lineSpans[i].width);
        // From the top of the first line to its baseline, then from baseline to baseline. Two
        // lines with ascent 30, descent 10 and gap 4 give 30 + 44 + 10 = 84.
        block.height += i == 0 ? lineSpans[i].ascent : Advance(i - 1, scale, settings);
    }
    if (!lineSpans.empty()) block.height += lineSpans.back().descent;
    return block;
}

// The distance from the baseline of `line` to the next one, which must exist.
float TextLayouter::Advance(std::size_t line, float scale, const TextSettings& settings) const {
    const LineSpan& above = lineSpans[line];
    const LineSpan& below = lineSpans[line + 1];
    const float spacing = settings.lineSpacing * scale;
    // A line-height tag replaces the font's measures but not the extra spacing: 50 with a spacing
    // of 4 at scale 0.5 gives 25 + 2 = 27.
    if (above.lineHeight != RichCharacter::FONT_LINE_HEIGHT) return above.lineHeight * scale + spacing;
    return above.descent + above.gap + below.ascent + spacing;
}

// `scale` must be the one last given to BreakLines, because the line spans are already scaled and
// the measures are not.
void TextLayouter::Place(FontSet& fonts, float scale, const TextSettings& settings, glm::vec2 box, TextLayout& out) {
    const std::span<const RichCharacter> characters = rich.Characters();
    const GlyphAtlas& atlas = fonts.Atlas();
    float blockWidth = 0;
    float blockHeight = 0;
    for (std::size_t i = 0; i < lineSpans.size(); ++i) {
        blockWidth = std::max(blockWidth, lineSpans[i].width);
        blockHeight += i == 0 ? lineSpans[i].ascent : Advance(i - 1, scale, settings);
    }
    if (!lineSpans.empty()) blockHeight += lineSpans.back().descent;
    // An unbounded side has no edge to align to, so the block's own size takes its place.
    const float boxWidth = std::isinf(box.x) ? blockWidth : box.x;
    const float boxHeight = std::isinf(box.y) ? blockHeight : box.y;
    float top = boxHeight;
    // Box 100 and block 60 give a top of 80, which leaves 20 above and below.
    if (settings.verticalAlign == VerticalAlign::MIDDLE) top = (boxHeight + blockHeight) / 2;
    if (settings.verticalAlign == VerticalAlign::BOTTOM) top = blockHeight;

    float baseline = top;
    // Starts inside out, so the first line replaces all four values.
    glm::vec4 bounds{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (std::size_t lineIndex = 0; lineIndex < lineSpans.size(); ++lineIndex) {
        const LineSpan& span = lineSpans[lineIndex];
        baseline -= lineIndex == 0 ? span.ascent : Advance(lineIndex - 1, scale, settings);
        // A line follows the alignment of its first character; the empty last line has none and
        // uses the setting.
        TextAlign align = span.begin < characters.size() ? characters[span.begin].align : settings.align;
        // Alignment names the side a line starts from: right to left, a left-aligned line starts at the right edge.
        if (settings.rightToLeft && align != TextAlign::CENTER)
            align = align == TextAlign::LEFT ? TextAlign::RIGHT : TextAlign::LEFT;
        float left = 0;
        if (align == TextAlign::CENTER) left = (boxWidth - span.width) / 2;
        // Negative when the line is wider than the box, so it then sticks out on the left.
        if (align == TextAlign::RIGHT) left = boxWidth - span.width;

        TextLine& line = out.lines.emplace_back();
        line.firstCharacter = span.begin;
        line.characterCount = span.end - span.begin;
        line.firstGlyph = static_cast<std::uint32_t>(out.glyphs.size());
        line.baseline = baseline;
        line.ascent = span.ascent;
        line.descent = span.descent;
        line.left = left;
        line.width = span.width;
        bounds = {std::min(bounds.x, left), std::min(bounds.y, baseline - span.descent),
                  std::max(bounds.z, left + span.width), std::max(bounds.w, baseline + span.ascent)};

        // Right to left, the pen starts at the line's right end and each character is set to its left.
        const bool leftwards = settings.rightToLeft;
        float pen = leftwards ? left + span.width : left;
        for (std::uint32_t i = span.begin; i < span.end; ++i) {
            const RichCharacter& character = characters[i];
            const Measure& measure = measures[i];
            // The same rule as in CloseLine, so the visible part of the line fills exactly the
            // measured width.
            const float kerning = i > span.begin ? measure.kerning * scale : 0;
            const float advance = measure.advance * scale;
            float origin = 0;
            if (leftwards) {
                pen -= kerning + advance;
                origin = pen;
            } else {
                pen += kerning;
                origin = pen;
                pen += advance;
            }
            const float size = character.size * scale;
            if (character.sprite != RichCharacter::NO_SPRITE) {
                out.sprites.push_back({
                    .rect = {origin, baseline - measure.descent * scale, origin + advance,
                             baseline + measure.ascent * scale},
                    .color = {255, 255, 255, character.color.a},
                    .character = i,
                    .name = rich.SpriteName(character.sprite),
                });
                continue;
            }
            if (!measure.glyph || measure.blank) continue;
            const bool bold = (character.flags & RichCharacter::BOLD) != 0;
            // Fitting needs only advances, so glyphs are drawn here, once the final size is known.
            const AtlasGlyph& placed = fonts.Draw(*measure.glyph, bold);
            if (!placed.HasInk()) continue;
            // Layout units per atlas pixel: the glyph's width and height are in pixels, while its
            // left and top are in em.
            const float pixel = size / atlas::EM_PIXELS;
            GlyphQuad& quad = out.glyphs.emplace_back();
            quad.rect.x = origin + placed.left * size;
            quad.rect.w = baseline + placed.top * size;
            quad.rect.z = quad.rect.x + placed.width * pixel;
            quad.rect.y = quad.rect.w - placed.height * pixel;
            if (character.flags & RichCharacter::ITALIC) {
                // The bottom edge shifts by its height above the baseline and the skew adds the
                // rest at the top. From -5 to 25 the bottom moves by -1.05, and the skew of 6.3
                // puts the top at 5.25.
                const float lean = ITALIC_SLANT * (quad.rect.y - baseline);
                quad.rect.x += lean;
                quad.rect.z += lean;
                quad.skew = ITALIC_SLANT * (quad.rect.w - quad.rect.y);
            }
            quad.uv = placed.Uv(atlas.PageSize());
            quad.dilate = measure.glyph->fakeBold ? FAKE_BOLD_DILATE : 0;
            quad.size = size;
            quad.color = character.color;
            quad.page = placed.page;
            quad.material = character.material;
            quad.character = i;
        }
        line.glyphCount = static_cast<std::uint32_t>(out.glyphs.size()) - line.firstGlyph;
    }
    out.bounds = lineSpans.empty() ? glm::vec4{0} : bounds;
    out.overflowed = blockWidth > box.x + FIT_TOLERANCE || blockHeight > box.y + FIT_TOLERANCE;
}

void TextLayouter::Layout(FontSet& fonts, std::string_view text, const TextSettings& settings, TextLayout& out) {
    out.glyphs.clear();
    out.sprites.clear();
    out.lines.clear();
    out.missing.clear();
    out.fontSize = settings.size;
    out.bounds = glm::vec4{0};
    out.preferredSize = glm::vec2{0};
    out.overflowed = false;
    out.characterCount = 0;
    // Also catches a size that is not a number, since every comparison with it is false. The
    // caller then gets an empty layout.
    if (fonts.Empty() || !(settings.size > 0)) return;

    const Font& primary = fonts.Primary();
    // What the font's line height adds beyond ascent and descent, in em: 1.2 with 0.9 and -0.2
    // leaves 0.1.
    lineGap = primary.LineHeight() - (primary.Ascender() - primary.Descender());
    rich.Parse(text,
               {.size = settings.size,
                .color = settings.color,
                .material = settings.material,
                .align = settings.align,
                .fontLineHeight = primary.LineHeight(),
                .materials = settings.materials},
               settings.richText, settings.rightToLeft);
    out.characterCount = static_cast<std::uint32_t>(rich.Characters().size());
    MeasureCharacters(fonts, settings, out);
    FindBreaks();

    // The preferred size is that of the unwrapped text at full size, whatever the box.
    const Block natural = BreakLines(1, TextSettings::UNBOUNDED, false, true, settings);
    out.preferredSize = {natural.width, natural.height};

    const glm::vec2 box = settings.box;
    // Each trial overwrites `lineSpans`. A word that would have to be split counts as not fitting.
    const auto fits = [&](float scale) {
        const Block block = BreakLines(scale, box.x, settings.wrap, false, settings);
        return !block.split && block.width <= box.x + FIT_TOLERANCE && block.height <= box.y + FIT_TOLERANCE;
    };
    float scale = 1;
    if (settings.shrinkToFit && settings.minSize < settings.size && !fits(1)) {
        // The largest step that fits; sizes below the minimum are never tried.
        const float floor = std::max(settings.minSize, SHRINK_STEP);
        int low = 0;
        // The last step below the full size, which has already failed: from 18 to 36 that is step
        // 35, size 35.5.
        int high = static_cast<int>(std::ceil((settings.size - floor) / SHRINK_STEP)) - 1;
        while (low < high) {
            // Rounded up so that `low = middle` always makes progress; with 3 and 4, rounding down
            // would try 3 forever.
            const int middle = (low + high + 1) / 2;
            if (fits((floor + middle * SHRINK_STEP) / settings.size)) {
                low = middle;
            } else {
                high = middle - 1;
            }
        }
        // Step 0 is never tested: if nothing fits, the minimum is used and Place reports the
        // overflow.
        scale = (floor + low * SHRINK_STEP) / settings.size;
    }
    out.fontSize = settings.size * scale;
    // The last trial may have had another scale or stopped early, so the lines are formed again,
    // now splitting words where needed.
    BreakLines(scale, box.x, settings.wrap, true, settings);
    Place(fonts, scale, settings, box, out);
}

void LayoutText(FontSet& fonts, std::string_view text, const TextSettings& settings, TextLayout& out) {
    // Shared by all calls to keep its buffers, so two calls must not run at the same time.
    static TextLayouter layouter;
    layouter.Layout(fonts, text, settings, out);
}

} // namespace engine
