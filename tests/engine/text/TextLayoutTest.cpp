/*
 * Checks how marked-up UTF-8 becomes lines, glyph quads and sprite quads, without drawing them.
 * Tests pass a string and settings to Lay, which uses one font set shared by the whole suite, and
 * compare the geometry that comes back. Positions use the units of the font size with y growing
 * upwards; a rect holds left, bottom, right and top in x, y, z and w. Character indexes follow
 * reading order, count a sprite as one character and leave tags out. The last two tests refill
 * existing layouts instead of making new ones.
 */
#include <random>

#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "TestFonts.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

// Unlike test::Fonts(), which holds the bare faces, this is a whole set whose atlas carries over
// from one test to the next.
FontSet& Fonts() {
    static const std::unique_ptr<FontSet> fonts = test::MakeFontSet();
    return *fonts;
}

// Returns a layout of its own for each call, so two results can be compared side by side.
TextLayout Lay(std::string_view text, const TextSettings& settings = {}) {
    TextLayout layout;
    LayoutText(Fonts(), text, settings, layout);
    return layout;
}

/// The text of a line, without tags, as its characters were read.
std::u32string LineText(std::string_view plain, const TextLine& line) {
    std::u32string codes;
    // The loop has no step of its own: Next moves the offset past the character it reads.
    for (std::size_t offset = 0; offset < plain.size();) codes += utf8::Next(plain, offset);
    // Indexes count characters, not bytes, hence the decoding first. A string with tags would
    // shift them, so it must be passed without.
    return codes.substr(line.firstCharacter, line.characterCount);
}

// Right-to-left text reaches the layout last character first, and this lets tests write it in
// logical order. Whole characters are reversed, not bytes, which keeps each UTF-8 sequence intact.
std::string Reversed(std::u32string_view logical) {
    std::string out;
    for (auto it = logical.rbegin(); it != logical.rend(); ++it) utf8::Append(out, *it);
    return out;
}

// "Hello world", shaped into presentation forms, as the game stores it for a right-to-left label.
const std::u32string ARABIC_SHAPED = U"\uFEE3\uFEAE\uFEA3\uFE92\uFE8E \uFE91\uFE8E\uFEDF\uFECC\uFE8E\uFEDF\uFEE2";

TEST(TextLayout, EveryScriptOfTheGameIsDrawnInItsDirection) {
    struct Case {
        std::string name;
        std::string text;
        bool rightToLeft;
    };
    const Case cases[] = {
        {"Latin", "Pack your bags, Orrin!", false},       {"Cyrillic", "Съешь же ещё этих мягких булок", false},
        {"Arabic shaped", Reversed(ARABIC_SHAPED), true}, {"Arabic plain", Reversed(U"كتاب جديد"), true},
        {"Japanese", "日本語のテキストです。", false},    {"Korean", "한국어 텍스트입니다", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TextLayout layout = Lay(c.text, {.size = 40, .rightToLeft = c.rightToLeft});
        EXPECT_TRUE(layout.MissingCharacters().empty());
        ASSERT_EQ(layout.Lines().size(), 1u);
        // Counting bytes is enough here, since a space byte never occurs inside a longer UTF-8
        // sequence.
        const std::size_t blanks = std::ranges::count(c.text, ' ');
        // Blanks take a character but no quad: the Latin text has 22 characters and 3 spaces,
        // which leaves 19 glyphs.
        EXPECT_EQ(layout.Glyphs().size(), utf8::Length(c.text) - blanks);
        const float baseline = layout.Lines()[0].baseline;
        const std::span<const GlyphQuad> glyphs = layout.Glyphs();
        for (std::size_t i = 0; i < glyphs.size(); ++i) {
            const GlyphQuad& quad = glyphs[i];
            // Each quad must straddle the baseline, and its top may rise less than 40 * 1.3 = 52
            // units above it. A flipped y axis or a wrongly scaled glyph would break one of the
            // three checks.
            EXPECT_LT(quad.rect.y, baseline);
            EXPECT_GT(quad.rect.w, baseline);
            EXPECT_LT(quad.rect.w - baseline, 40 * 1.3f);
            EXPECT_GE(quad.uv.x, 0);
            EXPECT_LE(quad.uv.w, 1);
            if (i == 0) continue;
            // Distance between the centres of neighbouring quads. Glyphs come in reading order, so
            // it is negative when the text runs to the left.
            const float step = (quad.rect.x + quad.rect.z) / 2 - (glyphs[i - 1].rect.x + glyphs[i - 1].rect.z) / 2;
            if (c.rightToLeft) {
                EXPECT_LT(step, 0) << i;
            } else {
                EXPECT_GT(step, 0) << i;
            }
        }
    }
}

// Kerning shows as a pair being narrower than its two letters laid out apart. At size 100 the gain
// must exceed 3 units for "AV" and 5 for "To".
TEST(TextLayout, PairsAreKerned) {
    const TextSettings settings{.size = 100};
    const auto width = [&](std::string_view text) { return Lay(text, settings).Lines()[0].width; };
    EXPECT_LT(width("AV"), width("A") + width("V") - 3);
    EXPECT_LT(width("To"), width("T") + width("o") - 5);
    // The control case: a pair without kerning adds up exactly, so the shortfall above comes from
    // the pairs and not from how a width is measured.
    EXPECT_NEAR(width("oo"), 2 * width("o"), 0.01f);
}

TEST(TextLayout, LatinWrapsAtSpacesWithinTheBox) {
    const std::string text = "the quick brown fox jumps over the lazy dog near the river bank";
    const TextLayout layout = Lay(text, {.size = 36, .box = {300, TextSettings::UNBOUNDED}});
    ASSERT_GT(layout.Lines().size(), 2u);
    std::u32string joined;
    for (const TextLine& line : layout.Lines()) {
        EXPECT_LE(line.width, 300);
        const std::u32string shown = LineText(text, line);
        // The space at a break stays with the line it ends, so no line may start with one.
        EXPECT_NE(shown.front(), U' ');
        joined += shown;
        // Comparing addresses picks out the last line, which ends in the "k" of "bank" and not in
        // a space.
        if (&line != &layout.Lines().back()) EXPECT_EQ(shown.back(), U' ');
    }
    // No character is dropped at a break. Characters can be compared with bytes only because the
    // text is plain ASCII.
    EXPECT_EQ(joined.size(), text.size());
    EXPECT_FALSE(layout.Overflowed());
}

TEST(TextLayout, ChineseAndJapaneseWrapBetweenCharactersButNotBeforeAFullStop) {
    // There are no spaces in this text, so each wrap has to fall between two characters.
    const std::string text = "日本語のテキストを折り返します。これは長い文です。";
    const TextLayout layout = Lay(text, {.size = 36, .box = {170, TextSettings::UNBOUNDED}});
    ASSERT_GT(layout.Lines().size(), 3u);
    for (const TextLine& line : layout.Lines()) {
        EXPECT_LE(line.width, 170);
        EXPECT_NE(LineText(text, line).front(), U'。');
    }
}

TEST(TextLayout, NoBreakKeepsItsTextOnOneLine) {
    const std::string text = "Rush it <nobr><sprite=ffw><sprite=coin> 300 coins</nobr>";
    const TextLayout layout = Lay(text, {.size = 36, .box = {340, TextSettings::UNBOUNDED}});
    ASSERT_EQ(layout.Lines().size(), 2u);
    // "Rush it " is 8 characters, so the second line starts at index 8. It holds 2 sprites and the
    // 10 characters of " 300 coins", 12 in all, although it has spaces where it could otherwise
    // have been split.
    EXPECT_EQ(layout.Lines()[1].firstCharacter, 8u);
    EXPECT_EQ(layout.Lines()[1].characterCount, 12u);
}

TEST(TextLayout, AWordWiderThanTheBoxIsBrokenOnlyWhenItCannotShrink) {
    const std::string word = "Congratulations";
    // The same word meets three settings: without shrinking it is split across lines, with
    // shrinking it stays whole at a smaller size, and without wrapping it keeps its one line and
    // runs out of the box.
    const TextLayout broken = Lay(word, {.size = 40, .box = {200, TextSettings::UNBOUNDED}});
    EXPECT_GT(broken.Lines().size(), 1u);
    for (const TextLine& line : broken.Lines()) EXPECT_LE(line.width, 200);

    const TextLayout shrunk = Lay(word, {.size = 40, .shrinkToFit = true, .minSize = 10, .box = {200, 60}});
    EXPECT_EQ(shrunk.Lines().size(), 1u);
    EXPECT_LT(shrunk.FontSize(), 40);
    EXPECT_FALSE(shrunk.Overflowed());

    const TextLayout unwrapped = Lay(word, {.size = 40, .box = {200, 60}, .wrap = false});
    EXPECT_EQ(unwrapped.Lines().size(), 1u);
    EXPECT_TRUE(unwrapped.Overflowed());
}

TEST(TextLayout, ShrinkToFitTakesTheLargestSizeThatFits) {
    const std::string text = "Collect the golden acorns before sunset";
    const glm::vec2 box{400, 100};
    const TextLayout layout = Lay(text, {.size = 48, .shrinkToFit = true, .minSize = 20, .box = box});
    const float size = layout.FontSize();
    ASSERT_LT(size, 48);
    EXPECT_GT(size, 20);
    EXPECT_FALSE(layout.Overflowed());
    EXPECT_LE(layout.Bounds().w - layout.Bounds().y, box.y);
    // Laid out without shrinking at half a unit more, the text must no longer fit. This bounds the
    // search from above: a size that merely fits, but is too small, fails here.
    const TextLayout larger = Lay(text, {.size = size + 0.5f, .box = box});
    EXPECT_TRUE(larger.Overflowed());

    // A text that fits from the start keeps its authored size exactly.
    EXPECT_EQ(Lay("Play", {.size = 48, .shrinkToFit = true, .box = box}).FontSize(), 48);

    // Three copies do not fit even at 26, so shrinking stops at the minimum and the overflow is
    // still reported.
    const TextLayout floor = Lay(text + text + text, {.size = 48, .shrinkToFit = true, .minSize = 26, .box = box});
    EXPECT_EQ(floor.FontSize(), 26);
    EXPECT_TRUE(floor.Overflowed());
}

TEST(TextLayout, LinesEndAtBreaksAndAFinalBreakAddsALine) {
    const TextLayout two = Lay("one\ntwo", {.size = 40});
    const TextLayout tagged = Lay("one<br>two", {.size = 40});
    const TextLayout trailing = Lay("one\ntwo\n", {.size = 40});
    ASSERT_EQ(two.Lines().size(), 2u);
    ASSERT_EQ(tagged.Lines().size(), 2u);
    // The final break opens a third line that has no characters but still counts.
    EXPECT_EQ(trailing.Lines().size(), 3u);
    // The first baseline is the higher one, so the step is positive.
    const float step = two.Lines()[0].baseline - two.Lines()[1].baseline;
    EXPECT_NEAR(step, 40 * Fonts().Primary().LineHeight(), 0.01f);
    EXPECT_EQ(tagged.Lines()[1].baseline, two.Lines()[1].baseline);
    // The empty last line adds one full step to the height of the bounds.
    EXPECT_NEAR(trailing.Bounds().w - trailing.Bounds().y, two.Bounds().w - two.Bounds().y + step, 0.01f);
    // Empty text gives no line at all, not one empty line.
    EXPECT_TRUE(Lay("", {.size = 40}).Lines().empty());
}

TEST(TextLayout, LinesAlignInTheBoxAndByTag) {
    const TextSettings settings{.size = 40, .box = {400, 300}, .verticalAlign = VerticalAlign::MIDDLE};
    const auto line = [&](std::string_view text, TextAlign align) {
        TextSettings aligned = settings;
        aligned.align = align;
        // The return type is deduced as a value, so the line is copied out before the temporary
        // layout is destroyed.
        return Lay(text, aligned).Lines()[0];
    };
    const TextLine left = line("coins", TextAlign::LEFT);
    EXPECT_EQ(left.left, 0);
    EXPECT_NEAR(line("coins", TextAlign::CENTER).left, (400 - left.width) / 2, 0.01f);
    EXPECT_NEAR(line("coins", TextAlign::RIGHT).left, 400 - left.width, 0.01f);

    // The tag overrides the alignment of its own line, and the closing tag brings back that of the
    // settings for the third.
    const TextLayout mixed = Lay("left\n<align=right>right</align>\nleft", settings);
    EXPECT_EQ(mixed.Lines()[0].left, 0);
    EXPECT_NEAR(mixed.Lines()[1].left + mixed.Lines()[1].width, 400, 0.01f);
    EXPECT_EQ(mixed.Lines()[2].left, 0);
    // Vertical centring applies to the block of three lines as a whole, whose middle falls at half
    // the box height, 300 / 2.
    EXPECT_NEAR((mixed.Bounds().y + mixed.Bounds().w) / 2, 150, 0.01f);
}

TEST(TextLayout, LineHeightTagsSetTheStepToTheNextLine) {
    // An id on the left and its slot on the right of the same row.
    const TextLayout row =
        Lay("<line-height=0.01%>quest_12\n<line-height=100%><align=right>slot: 3", {.size = 30, .box = {500, 100}});
    // The break still makes two lines, but the first tag shrinks the step between them to almost
    // nothing: 0.01% of 30 units is 0.003, within the tolerance. The second tag comes after the
    // break and so leaves that step alone.
    ASSERT_EQ(row.Lines().size(), 2u);
    EXPECT_NEAR(row.Lines()[0].baseline, row.Lines()[1].baseline, 0.01f);
    EXPECT_EQ(row.Lines()[0].left, 0);
    EXPECT_NEAR(row.Lines()[1].left + row.Lines()[1].width, 500, 0.01f);

    // A number without a percent sign is a step in units. It stays in force until changed, so both
    // steps are 80.
    const TextLayout fixed = Lay("<line-height=80>a\nb\nc", {.size = 30});
    EXPECT_NEAR(fixed.Lines()[0].baseline - fixed.Lines()[1].baseline, 80, 0.01f);
    EXPECT_NEAR(fixed.Lines()[1].baseline - fixed.Lines()[2].baseline, 80, 0.01f);

    // Line spacing is added to the font's natural step and does not replace it.
    const TextLayout spaced = Lay("a\nb", {.size = 30, .lineSpacing = 12});
    EXPECT_NEAR(spaced.Lines()[0].baseline - spaced.Lines()[1].baseline, 30 * Fonts().Primary().LineHeight() + 12,
                0.01f);
}

TEST(TextLayout, TooManyLinesForTheBoxOverflow) {
    // Two lines of this size fit into 90 units of height and three do not, while the width of 600
    // is ample for these words.
    const TextSettings box{.size = 36, .box = {600, 90}};
    EXPECT_FALSE(Lay("one\ntwo", box).Overflowed());
    EXPECT_TRUE(Lay("one\ntwo\nthree", box).Overflowed());
}

TEST(TextLayout, MissingCharactersAreReportedOnce) {
    const TextLayout layout = Lay("a\U0001F600b\U0001F600 \U0001F47B", {.size = 36});
    const std::vector<char32_t> missing(layout.MissingCharacters().begin(), layout.MissingCharacters().end());
    // Each character is listed once, in order of its code and not of its appearance: U+1F47B comes
    // first although the text ends with it.
    EXPECT_EQ(missing, (std::vector<char32_t>{U'\U0001F47B', U'\U0001F600'}));
    // Space, tab and zero-width space draw nothing and must not be reported as missing.
    EXPECT_TRUE(Lay("a b\tc\u200Bd", {.size = 36}).MissingCharacters().empty());
}

// A typewriter reveals characters, not bytes: tags take no time, blanks and sprites take one step each.
TEST(TextLayout, TheVisibleLimitCountsCharactersAsTyped) {
    const TextLayout layout = Lay("<b>Жук</b> 日本 <color=red><sprite=coin>!</color>", {.size = 36});
    // Three letters, a space, two ideographs, a space, the sprite and "!" make 9.
    EXPECT_EQ(layout.CharacterCount(), 9u);
    const struct {
        std::uint32_t visible;
        std::size_t glyphs;
        // The fourth character is a space, so going from 3 to 4 reveals no glyph. The sprite is
        // the eighth: at 8 it appears while the glyphs stay at 5, and "!" follows at 9. A limit
        // beyond the end shows everything.
        std::size_t sprites;
    } cases[] = {{0, 0, 0}, {1, 1, 0}, {3, 3, 0}, {4, 3, 0}, {5, 4, 0}, {7, 5, 0}, {8, 5, 1}, {9, 6, 1}, {100, 6, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(layout.VisibleGlyphs(c.visible).size(), c.glyphs) << c.visible;
        EXPECT_EQ(layout.VisibleSprites(c.visible).size(), c.sprites) << c.visible;
    }
    for (const GlyphQuad& quad : layout.VisibleGlyphs(5)) EXPECT_LT(quad.character, 5u);
}

TEST(TextLayout, RightToLeftStartsAtTheRightAndWrapsInReadingOrder) {
    // The digits mark the start, middle and end of the paragraph in logical order; the text handed
    // over is the reverse of this.
    const std::u32string logical = U"1 " + ARABIC_SHAPED + U" 2 " + ARABIC_SHAPED + U" 3";
    const TextLayout layout = Lay(Reversed(logical), {.size = 48, .box = {400, 300}, .rightToLeft = true});
    ASSERT_EQ(layout.Lines().size(), 2u);
    // A left-aligned paragraph read from the right hangs from the right edge, its short last line too; aligned
    // right, it hangs from the left one.
    for (const TextLine& line : layout.Lines()) EXPECT_NEAR(line.left + line.width, 400, 0.01f);
    const TextLayout toTheEnd =
        Lay(Reversed(logical), {.size = 48, .box = {400, 300}, .align = TextAlign::RIGHT, .rightToLeft = true});
    for (const TextLine& line : toTheEnd.Lines()) EXPECT_NEAR(line.left, 0, 0.01f);
    // Index 0 is the first character read, though it is stored last in the string.
    EXPECT_EQ(layout.Lines()[0].firstCharacter, 0u);
    const GlyphQuad& first = layout.Glyphs().front();
    EXPECT_EQ(first.character, 0u);
    // The right edge of "1" lies within one font size of the right side of the box.
    EXPECT_GT(first.rect.z, 400 - 48);
    // Reading order is logical order: "1" opens the first line at its right end.
    for (const GlyphQuad& quad : layout.Glyphs().subspan(0, layout.Lines()[0].glyphCount)) {
        EXPECT_LE(quad.rect.x, first.rect.x + 0.01f);
    }
    // Only the characters are reversed; tags are stored whole. Read from the right, the string is
    // the red tag, "cd", the closing tag and "ab", so glyph 0 is a red "c" and glyph 2 an "a" in
    // the default white.
    const TextLayout colored =
        Lay(Reversed(U"ab") + "</color>" + Reversed(U"cd") + "<color=red>", {.size = 40, .rightToLeft = true});
    EXPECT_EQ(colored.Glyphs()[0].color, (glm::u8vec4{255, 0, 0, 255}));
    EXPECT_EQ(colored.Glyphs()[2].color, (glm::u8vec4{255, 255, 255, 255}));
}

TEST(TextLayout, SpritesStandInTheLineAtItsHeight) {
    TextSettings settings{.size = 40};
    const TextLayout square = Lay("<sprite name=\"ui/icon_coin\"> 300", settings);
    ASSERT_EQ(square.Sprites().size(), 1u);
    const SpriteQuad& coin = square.Sprites()[0];
    const Font& primary = Fonts().Primary();
    const float baseline = square.Lines()[0].baseline;
    EXPECT_EQ(coin.name, "ui/icon_coin");
    // The sprite spans the primary font's descender to its ascender, whatever its picture. The
    // descender is negative, which puts the bottom below the baseline.
    EXPECT_NEAR(coin.rect.y, baseline + primary.Descender() * 40, 0.01f);
    EXPECT_NEAR(coin.rect.w, baseline + primary.Ascender() * 40, 0.01f);
    // Without a spriteAspect callback the sprite is square.
    EXPECT_NEAR(coin.rect.z - coin.rect.x, coin.rect.w - coin.rect.y, 0.01f);

    // The aspect is width over height, so 2 doubles the width and leaves the height to the font.
    settings.spriteAspect = [](std::string_view name) { return name == "ui/icon_coin" ? 2.0f : 1.0f; };
    const TextLayout wide = Lay("<alpha=#80><sprite name=\"ui/icon_coin\"> 300", settings);
    const SpriteQuad& stretched = wide.Sprites()[0];
    EXPECT_NEAR(stretched.rect.z - stretched.rect.x, 2 * (coin.rect.z - coin.rect.x), 0.01f);
    // The tag's value is hexadecimal, 80 being 128, and it applies to sprites as well as to
    // letters.
    EXPECT_EQ(stretched.color.a, 128);
    // The text after the sprite moves by the added width, which is one width of the square coin.
    EXPECT_NEAR(wide.Glyphs()[0].rect.x - square.Glyphs()[0].rect.x, coin.rect.z - coin.rect.x, 0.01f);
}

TEST(TextLayout, BoldThickensAndItalicLeans) {
    const TextLayout layout = Lay("a<b>a</b><i>a</i><material=outline_brown>a", {.size = 40});
    const auto glyphs = layout.Glyphs();
    ASSERT_EQ(glyphs.size(), 4u);
    EXPECT_EQ(glyphs[0].dilate, 0);
    EXPECT_GT(glyphs[1].dilate, 0);
    // A bold letter also advances further, so the gap from glyph 1 to glyph 2 exceeds the one from
    // glyph 0 to glyph 1.
    EXPECT_GT(glyphs[2].rect.x - glyphs[1].rect.x, glyphs[1].rect.x - glyphs[0].rect.x);
    EXPECT_EQ(glyphs[0].skew, 0);
    EXPECT_GT(glyphs[2].skew, 0);
    EXPECT_EQ(glyphs[3].material, TextMaterials::Standard().Find("outline_brown"));
    EXPECT_EQ(glyphs[0].material, TextMaterials::DEFAULT);
}

TEST(TextLayout, ThePreferredSizeIsTheUnwrappedTextAtItsAuthoredSize) {
    const std::string text = "one two three";
    const TextLayout free = Lay(text, {.size = 40});
    const TextLayout narrow = Lay(text, {.size = 40, .box = {120, 400}});
    const TextLayout shrunk = Lay(text, {.size = 40, .shrinkToFit = true, .minSize = 10, .box = {120, 40}});
    // Makes sure that the narrow box really wraps, one word to a line; otherwise the equality
    // below would prove nothing.
    ASSERT_EQ(narrow.Lines().size(), 3u);
    EXPECT_EQ(narrow.PreferredSize(), free.PreferredSize());
    // Shrinking changes the size drawn but not the preferred size, which is still measured at 40.
    EXPECT_EQ(shrunk.PreferredSize(), free.PreferredSize());
    EXPECT_NEAR(free.PreferredSize().x, free.Lines()[0].width, 0.01f);
    EXPECT_NEAR(free.PreferredSize().y, free.Bounds().w - free.Bounds().y, 0.01f);
}

// Texts come from content files and from players' names; no text and no box may fault the layout or lose a
// character.
TEST(TextLayout, AnyTextLaysOutEveryCharacterOnce) {
    // Joined at random, these give unclosed and stray tags, lone angle brackets and sprites beside
    // breaks. The two-byte piece is a three-byte character cut short, and 0xFF never occurs in
    // UTF-8.
    const std::string_view pieces[] = {
        "<b>",
        "</b>",
        "<i>",
        "<color=#FF0000>",
        "</color>",
        "<size=300%>",
        "<size=1%>",
        "</size>",
        "<sprite=x>",
        "<br>",
        "<nobr>",
        "</nobr>",
        "<line-height=0.01%>",
        "<align=right>",
        "<alpha=#00>",
        "<",
        ">",
        "\n",
        " ",
        "\t",
        "a",
        "Ж",
        "日",
        "\uFEE3",
        "\xE6\x97",
        "\xFF",
        "W",
        "\U0001F600",
    };
    // Extremes on purpose: a box without area, a size near zero, unwrapped right-to-left text, and
    // a minimum size of 40 above the authored 36.
    const TextSettings settings[] = {
        {.size = 36, .box = {0, 0}},
        {.size = 36, .shrinkToFit = true, .minSize = 1, .box = {50, 20}},
        {.size = 0.01f},
        {.size = 36, .box = {300, 100}, .wrap = false, .rightToLeft = true},
        {.size = 36, .shrinkToFit = true, .minSize = 40, .box = {120, 80}, .align = TextAlign::CENTER},
    };
    // The fixed seed and the plain remainder below give the same texts on each run, so a failure
    // can be repeated.
    std::mt19937 random(11);
    // One layout takes all the results, so anything left over from the text before would show up
    // in the checks.
    TextLayout layout;
    for (int round = 0; round < 200; ++round) {
        std::string text;
        // From 0 to 39 pieces; with none the text is empty and the character total must be 0.
        const int count = static_cast<int>(random() % 40);
        for (int i = 0; i < count; ++i) text += pieces[random() % std::size(pieces)];
        for (const TextSettings& setting : settings) {
            LayoutText(Fonts(), text, setting, layout);
            // Lines must tile the text: with lines of 3 and 2 characters they start at 0 and 3,
            // and the sum is 5. A gap, an overlap or a lost character breaks the chain.
            std::uint32_t next = 0;
            for (const TextLine& line : layout.Lines()) {
                EXPECT_EQ(line.firstCharacter, next) << text;
                EXPECT_TRUE(std::isfinite(line.baseline) && std::isfinite(line.left)) << text;
                next += line.characterCount;
            }
            EXPECT_EQ(next, layout.CharacterCount()) << text;
            // Glyphs stay in reading order even when lines run to the left or tags are broken.
            EXPECT_TRUE(std::ranges::is_sorted(layout.Glyphs(), {}, &GlyphQuad::character)) << text;
            for (const GlyphQuad& quad : layout.Glyphs()) {
                EXPECT_LT(quad.character, layout.CharacterCount());
                EXPECT_TRUE(std::isfinite(quad.rect.x) && std::isfinite(quad.rect.w)) << text;
            }
        }
    }
}

TEST(TextLayout, RelayingWarmLabelsAllocatesNothing) {
    const std::vector<std::string> texts = {
        "<b>Level 12</b>",
        "Collect <color=#EF2F04>3</color>/10 acorns",
        "<nobr><sprite name=\"ffw\"><sprite name=\"coin\"> 300</nobr>",
        "Привет, мир! Съешь же ещё этих мягких булок",
        "日本語のテキストを折り返します。",
        "한국어 텍스트입니다",
        Reversed(ARABIC_SHAPED),
        "<size=75%>World 2</size>\n<nobr>12.3 - 4</nobr>\nThe old mill",
    };
    std::vector<TextLayout> layouts(50);
    TextLayouter layouter;
    // Layout i gets the same text and settings on each pass, so the second pass needs no more room
    // than the first. The remainder 6 selects the Arabic text, the only one laid out right to
    // left.
    const auto relay = [&] {
        for (std::size_t i = 0; i < layouts.size(); ++i) {
            const TextSettings settings{
                .size = 36, .shrinkToFit = i % 2 == 0, .box = {320, 120}, .rightToLeft = i % 8 == 6};
            layouter.Layout(Fonts(), texts[i % texts.size()], settings, layouts[i]);
        }
    };
    const std::size_t cold = test::Allocations();
    relay();
    const std::size_t warm = test::Allocations();
    // The first pass fills new layouts and has to allocate. This shows that the counter works,
    // without which the final equality could hold for nothing.
    ASSERT_GT(warm, cold);
    relay();
    EXPECT_EQ(test::Allocations(), warm);
}

} // namespace
} // namespace engine
