/*
 * Parses marked-up strings and checks the resulting characters, each of which carries its own
 * colour, size, flags, line height, alignment, material and sprite. Most tests go through Parse,
 * which applies one fixed style with tags switched on; Plain turns the characters back into text
 * to show which tags were consumed. Tests that index into the characters assert the count first,
 * so that a parsing error fails cleanly instead of reading past the end. The last test covers the
 * UTF-8 reading and writing that Plain builds on.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/text/RichText.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

constexpr glm::u8vec4 WHITE{255, 255, 255, 255};
constexpr glm::u8vec4 RED{255, 0, 0, 255};

// A plain line is 40 * 1.2 = 48 high, the figure the line-height percentages start from.
const RichTextStyle STYLE{.size = 40, .color = WHITE, .fontLineHeight = 1.2f};

// Gives the code points alone; a sprite would show as U+FFFC.
std::string Plain(const RichText& rich) {
    std::string text;
    for (const RichCharacter& character : rich.Characters()) utf8::Append(text, character.code);
    return text;
}

// The true turns tag parsing on; PlainModeShowsTagsAsText passes false instead.
RichText Parse(std::string_view text, bool rightToLeft = false) {
    RichText rich;
    rich.Parse(text, STYLE, true, rightToLeft);
    return rich;
}

TEST(RichText, TagsAreHiddenAndEverythingElseIsShown) {
    struct Case {
        std::string_view text;
        std::string_view shown;
    };
    // A known tag with a good value disappears, even a closing one that nothing opened. An unknown
    // name or a bad value, such as a size of 0 or below, leaves the whole tag as text. In "<<b>x"
    // the first bracket is text and the second opens a real tag.
    const Case cases[] = {
        {"<b>bold</b> <i>it</i>", "bold it"},
        {"<color=#FF0000>red</color>", "red"},
        {"<COLOR=Red>red</Color>", "red"},
        {"<size=75%>small</size><size=10>tiny", "smalltiny"},
        {"<alpha=#AA>faint", "faint"},
        {"one<br>two", "one\ntwo"},
        {"<nobr>kept</nobr>", "kept"},
        {"<align=right>right", "right"},
        {"<line-height=100%>a", "a"},
        {"<material=shadow>soft</material>", "soft"},
        {"</b>closed early</color></size>", "closed early"},
        {"<b><i><color=red>never closed", "never closed"},
        {"<unknown>text</unknown>", "<unknown>text</unknown>"},
        {"<color=nonsense>x", "<color=nonsense>x"},
        {"<size=big>x<size=-5>y<size=0>z", "<size=big>x<size=-5>y<size=0>z"},
        {"<align=justified>x", "<align=justified>x"},
        {"<b=1>x</b=2>", "<b=1>x</b=2>"},
        {"a < b and c > d", "a < b and c > d"},
        {"<<b>x", "<x"},
        {"<sprite>", "<sprite>"},
        {"3 <3 you", "3 <3 you"},
        {"line\r\nbreak", "line\nbreak"},
        {"{0}/{1}", "{0}/{1}"},
    };
    for (const Case& c : cases) EXPECT_EQ(Plain(Parse(c.text)), c.shown) << c.text;
}

TEST(RichText, StylesNestAndUnwindInOrder) {
    // Percentages apply to the size in force, not to the base: 50% of 40 is 20, and 200% of that
    // is 40, where the base would have given 80. Each closing tag returns to the value before its
    // opening one.
    const RichText rich = Parse("a<color=red>b<color=#00FF0080>c</color>d</color>e<size=50%>f<size=200%>g</size>h");
    const auto chars = rich.Characters();
    ASSERT_EQ(chars.size(), 8u);
    EXPECT_EQ(chars[0].color, WHITE);
    EXPECT_EQ(chars[1].color, RED);
    EXPECT_EQ(chars[2].color, (glm::u8vec4{0, 255, 0, 128}));
    EXPECT_EQ(chars[3].color, RED);
    EXPECT_EQ(chars[4].color, WHITE);
    EXPECT_FLOAT_EQ(chars[5].size, 20);
    EXPECT_FLOAT_EQ(chars[6].size, 40);
    EXPECT_FLOAT_EQ(chars[7].size, 20);
}

// A short colour doubles each digit, so the 8 in #0F08 becomes 0x88, which is 136. The alpha tag
// changes only the opacity and keeps the white beneath it.
TEST(RichText, ShortColoursAlphaAndFlags) {
    const RichText rich =
        Parse("<color=#F00>a<color=#0F08>b</color></color><alpha=#80>c<b>d<i>e</b>f</i><nobr>g</nobr>h");
    const auto chars = rich.Characters();
    ASSERT_EQ(chars.size(), 8u);
    EXPECT_EQ(chars[0].color, RED);
    EXPECT_EQ(chars[1].color, (glm::u8vec4{0, 255, 0, 136}));
    EXPECT_EQ(chars[2].color, (glm::u8vec4{255, 255, 255, 128}));
    EXPECT_EQ(chars[3].flags, RichCharacter::BOLD);
    EXPECT_EQ(chars[4].flags, RichCharacter::BOLD | RichCharacter::ITALIC);
    // Bold closed before italic although it was opened first: flags end independently and need no
    // nesting.
    EXPECT_EQ(chars[5].flags, RichCharacter::ITALIC);
    EXPECT_EQ(chars[6].flags, RichCharacter::NO_BREAK);
    EXPECT_EQ(chars[7].flags, 0);
}

// The name may be quoted either way or not at all, may follow the tag directly or come as an
// attribute, and may have another attribute after it.
TEST(RichText, SpritesTakeTheirNameInEveryForm) {
    const std::string_view forms[] = {
        R"(<sprite name="ui/icon_coin">)",
        "<sprite name=ui/icon_coin>",
        "<sprite=ui/icon_coin>",
        R"(<sprite="ui/icon_coin">)",
        R"(<sprite name='ui/icon_coin' tint=1>)",
    };
    for (const std::string_view form : forms) {
        const RichText rich = Parse(std::string("x") + std::string(form) + "y");
        const auto chars = rich.Characters();
        ASSERT_EQ(chars.size(), 3u) << form;
        // The sprite takes one place in the text, held by the object replacement character.
        EXPECT_EQ(chars[1].code, U'\uFFFC') << form;
        // An assertion, because the next line uses the value as an index.
        ASSERT_NE(chars[1].sprite, RichCharacter::NO_SPRITE) << form;
        EXPECT_EQ(rich.SpriteName(chars[1].sprite), "ui/icon_coin") << form;
        EXPECT_EQ(chars[0].sprite, RichCharacter::NO_SPRITE);
    }
}

// The characters are a, the line break, b, c and d, so index 1 is the break itself and carries the
// height in force there.
TEST(RichText, LineHeightAndAlignFollowTheirTags) {
    const RichText rich =
        Parse("<line-height=0.01%>a\n<line-height=100%><align=right>b</align><line-height=30>c</line-height>d");
    const auto chars = rich.Characters();
    ASSERT_EQ(chars.size(), 5u);
    // 0.01% of 48 is 0.0048, so even a tiny percentage must survive instead of being rounded to
    // nothing.
    EXPECT_NEAR(chars[1].lineHeight, 40 * 1.2f * 0.0001f, 1e-6);
    EXPECT_FLOAT_EQ(chars[2].lineHeight, 48);
    EXPECT_EQ(chars[2].align, TextAlign::RIGHT);
    EXPECT_EQ(chars[3].align, TextAlign::LEFT);
    // A number without a percent sign is the height itself.
    EXPECT_FLOAT_EQ(chars[3].lineHeight, 30);
    // With no tag in force the character holds a marker that leaves the height to the font, not
    // 48.
    EXPECT_EQ(chars[4].lineHeight, RichCharacter::FONT_LINE_HEIGHT);
}

// An unknown material is hidden like a known one and warns once. It keeps the material in force,
// yet its closing tag is matched to it: c is still green, and only the second closing tag returns
// to the default.
TEST(RichText, MaterialsResolveByNameAndUnknownOnesWarn) {
    TextMaterials table;
    const auto green = table.Set({.name = "outline_green", .outlineColor = {0, 160, 0, 255}, .outlineWidth = 0.1f});
    std::vector<std::string> warnings;
    const LogSink previous = SetLogSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::WARNING) warnings.emplace_back(line);
    });
    RichTextStyle style = STYLE;
    // The style holds only a pointer, so the table has to be alive while Parse resolves names.
    style.materials = &table;
    RichText rich;
    rich.Parse(R"(<material="outline_green">a<material=nosuch>b</material>c</material>d)", style, true, false);
    SetLogSink(previous);
    const auto chars = rich.Characters();
    ASSERT_EQ(chars.size(), 4u);
    EXPECT_EQ(chars[0].material, green);
    EXPECT_EQ(chars[1].material, green);
    EXPECT_EQ(chars[2].material, green);
    EXPECT_EQ(chars[3].material, TextMaterials::DEFAULT);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("nosuch"), std::string::npos);
}

TEST(RichText, PlainModeShowsTagsAsText) {
    RichText rich;
    rich.Parse("<b>x</b>", STYLE, false, false);
    EXPECT_EQ(Plain(rich), "<b>x</b>");
    // Index 1 is the letter b of the tag itself, which must not have switched bold on.
    EXPECT_EQ(rich.Characters()[1].flags, 0);
}

// Shaped right-to-left text arrives reversed with its tags kept whole, so a closing tag comes before its opening one.
TEST(RichText, ReversedTextIsReadFromItsEndWithTagsInReadingOrder) {
    // Read from the end, the unknown tag comes first and is spelled backwards as nine ordinary
    // characters, so a stands at index 9 and e at 13. The colour tags are still read forwards, and
    // c and d between them turn red.
    const RichText rich = Parse("e</color>dc<color=#FF0000>ba<unknown>", true);
    EXPECT_EQ(Plain(rich), ">nwonknu<abcde");
    const auto chars = rich.Characters();
    ASSERT_EQ(chars.size(), 14u);
    EXPECT_EQ(chars[10].color, WHITE); // b
    EXPECT_EQ(chars[11].color, RED);   // c
    EXPECT_EQ(chars[12].color, RED);   // d
    EXPECT_EQ(chars[13].color, WHITE); // e
}

// Next consumes a single byte when a sequence is malformed, so decoding resumes at the very next
// byte: two bad bytes give two replacements, and the x after a stray 0x80 is kept.
TEST(Utf8, MalformedBytesReadAsOneReplacementEach) {
    struct Case {
        std::string_view bytes;
        std::u32string_view codes;
    };
    const Case cases[] = {
        {"a\xD0\x96z", U"aЖz"},
        {"\xE6\x97\xA5", U"日"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"\xC0\xAF", U"\uFFFD\uFFFD"},           // overlong '/'
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"}, // a surrogate
        {"\xE6\x97", U"\uFFFD\uFFFD"},           // cut short
        {"\xFF", U"\uFFFD"},
        {"\x80x", U"\uFFFDx"},
    };
    for (const Case& c : cases) {
        std::u32string codes;
        // Next moves the offset on itself; the loop ends only because each call advances it, even
        // on bad input.
        for (std::size_t offset = 0; offset < c.bytes.size();) codes += utf8::Next(c.bytes, offset);
        EXPECT_EQ(codes, c.codes);
        // Length must count malformed bytes the way Next reads them.
        EXPECT_EQ(utf8::Length(c.bytes), c.codes.size());
    }
    std::string round;
    // One character for each encoded length, from one byte to four.
    for (const char32_t code : std::u32string_view(U"aЖ日\U0001F600")) utf8::Append(round, code);
    EXPECT_EQ(round, "aЖ日\U0001F600");
}

} // namespace
} // namespace engine
