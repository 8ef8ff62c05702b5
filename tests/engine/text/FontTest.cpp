/*
 * Checks fonts from the single face up to the fallback chain. Faces loaded from bytes and from a
 * file are compared by metrics, glyph numbers and rendered pixels, and unusable input must give a
 * null font and a logged error. The kerning table is also read on its own, after SfntTable has cut
 * it out of the font file, so that damaged copies can be fed to it. The FontSet tests then show
 * which face serves a character and where bold comes from. Tests that catch log lines swap the log
 * sink and put the former one back before they end.
 */
#include <random>
#include <tuple>

#include <gtest/gtest.h>

#include "TestFonts.h"
#include "engine/core/Log.h"
#include "engine/text/Font.h"
#include "engine/text/FontSet.h"

namespace engine {
namespace {

/// A table of an OpenType file, found through the file's table directory.
std::vector<std::uint8_t> SfntTable(const std::vector<std::byte>& file, std::string_view tag) {
    // OpenType numbers are big-endian, so the first byte is the high one: 01 02 reads as 258.
    const auto u16 = [&](std::size_t at) {
        return std::to_integer<unsigned>(file[at]) << 8 | std::to_integer<unsigned>(file[at + 1]);
    };
    const auto u32 = [&](std::size_t at) { return u16(at) << 16 | u16(at + 2); };
    // The table count stands at byte 4. Records follow the 12-byte header, 16 bytes apiece, so the
    // third starts at 44; within a record the tag comes first, the offset is at 8 and the length
    // at 12.
    for (unsigned i = 0; i < u16(4); ++i) {
        const std::size_t record = 12 + i * 16;
        if (std::memcmp(&file[record], tag.data(), 4) != 0) continue;
        const auto begin = reinterpret_cast<const std::uint8_t*>(file.data()) + u32(record + 8);
        // Copies the table, so the result does not depend on the file's bytes staying alive. The
        // offset and length are used as they stand, which calls for an intact file.
        return {begin, begin + u32(record + 12)};
    }
    // An absent tag gives an empty table, which a caller has to check for.
    return {};
}

// Measures are fractions of the font size, so at size 100 an ascender of 0.881 is 88.1 high.
// Negative kerning pulls a pair together.
TEST(Font, MetricsAndKerningComeFromTheFace) {
    const Font& font = *test::Fonts().comfortaa;
    EXPECT_EQ(font.Name(), "Comfortaa Bold");
    EXPECT_TRUE(font.IsBold());
    EXPECT_NEAR(font.Ascender(), 0.881f, 1e-3);
    EXPECT_NEAR(font.Descender(), -0.234f, 1e-3);
    EXPECT_GT(font.Advance(font.GlyphIndex(U'W')), font.Advance(font.GlyphIndex(U'i')));
    const auto kern = [&](char32_t a, char32_t b) { return font.Kerning(font.GlyphIndex(a), font.GlyphIndex(b)); };
    EXPECT_LT(kern(U'A', U'V'), -0.03f);
    EXPECT_LT(kern(U'T', U'o'), -0.05f);
    EXPECT_EQ(kern(U'o', U'o'), 0);
    // Glyph 0 is OpenType's glyph for characters the font lacks.
    EXPECT_EQ(font.GlyphIndex(U'\U0001F600'), 0u);
}

TEST(Font, BytesThatHoldNoFontAreRefused) {
    std::vector<std::string> errors;
    // The sink writes into a local vector by reference, so the former sink must be back before
    // that vector goes.
    const LogSink previous = SetLogSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::ERROR) errors.emplace_back(line);
    });
    std::vector<std::byte> file = test::FontFile({"Comfortaa-Bold.ttf"});
    // Keeps the start of a real font and drops the rest, so the refusal is not just for an unknown
    // file type.
    file.resize(200);
    EXPECT_EQ(Font::FromBytes(file, 0, "fonts/Cut.ttf"), nullptr);
    EXPECT_EQ(Font::FromBytes({}), nullptr);
    SetLogSink(previous);
    // One error for the cut file and one for the empty input.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("fonts/Cut.ttf"), std::string::npos) << errors[0]; // the file that is damaged
}

// A face read from its file as it is needed draws and measures as the same face read whole.
TEST(Font, AFaceReadFromItsFileIsTheFaceReadWhole) {
    const auto path = test::FontPath({"wqy-microhei.ttc"});
    ASSERT_TRUE(path);
    const auto fromFile = Font::FromFile(path->string(), 0, "fonts/wqy-microhei.ttc");
    ASSERT_TRUE(fromFile);
    const Font& whole = *test::Fonts().cjk;
    EXPECT_EQ(fromFile->Name(), whole.Name());
    EXPECT_EQ(fromFile->File(), "fonts/wqy-microhei.ttc");
    EXPECT_EQ(fromFile->LineHeight(), whole.LineHeight());
    // Latin, Chinese, Japanese and Korean, one character of each.
    for (const char32_t code : {U'A', U'\u4E2D', U'\u3042', U'\uD55C'}) {
        const std::uint32_t glyph = whole.GlyphIndex(code);
        // Without this, two faces that both lack the character would agree on glyph 0 and the
        // comparison would prove nothing.
        ASSERT_NE(glyph, 0u);
        EXPECT_EQ(fromFile->GlyphIndex(code), glyph);
        EXPECT_EQ(fromFile->Advance(glyph), whole.Advance(glyph));
        GlyphCoverage read;
        GlyphCoverage expected;
        ASSERT_TRUE(fromFile->Render(glyph, 48, read));
        ASSERT_TRUE(whole.Render(glyph, 48, expected));
        // Equal pixels alone would not show a shifted glyph, so the size and the bearings are
        // compared as well.
        EXPECT_EQ(read.pixels, expected.pixels);
        EXPECT_EQ(std::tie(read.width, read.height, read.left, read.top),
                  std::tie(expected.width, expected.height, expected.left, expected.top));
    }

    std::vector<std::string> errors;
    const LogSink previous = SetLogSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::ERROR) errors.emplace_back(line);
    });
    EXPECT_EQ(Font::FromFile((path->parent_path() / "missing.ttf").string(), 0, "fonts/missing.ttf"), nullptr);
    SetLogSink(previous);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("fonts/missing.ttf"), std::string::npos) << errors[0];
}

// The positioning table comes from a file; cut or scrambled, it must still read without a fault.
TEST(Font, DamagedKerningTablesReadSafely) {
    const std::vector<std::uint8_t> gpos = SfntTable(test::FontFile({"Comfortaa-Bold.ttf"}), "GPOS");
    // An empty or tiny table would let the loops below pass with next to nothing read.
    ASSERT_GT(gpos.size(), 1000u);
    const Font& font = *test::Fonts().comfortaa;
    const auto a = static_cast<std::uint16_t>(font.GlyphIndex(U'A'));
    const auto v = static_cast<std::uint16_t>(font.GlyphIndex(U'V'));
    const KerningTable whole = KerningTable::FromGpos(gpos);
    // The table answers in font units and Font::Kerning in fractions of the size; with 1000 units
    // to the size, -0.05 matches -50.
    EXPECT_EQ(whole.Adjustment(a, v), std::lround(font.Kerning(a, v) * 1000));

    // Cuts at 0, 97, 194 and so on fall at varied places in the table's structures. The
    // adjustments are thrown away, since any value will do as long as the read stays in bounds.
    for (std::size_t length = 0; length < gpos.size(); length += 97) {
        const KerningTable cut =
            KerningTable::FromGpos({gpos.begin(), gpos.begin() + static_cast<std::ptrdiff_t>(length)});
        for (std::uint16_t glyph = 0; glyph < 300; glyph += 7) (void)cut.Adjustment(glyph, v);
    }
    // A fixed seed repeats the same damage on each run, so a failure can be reproduced.
    std::mt19937 random(7);
    for (int round = 0; round < 40; ++round) {
        std::vector<std::uint8_t> scrambled = gpos;
        // At most 30 bytes differ, as a position may be drawn twice; much of the structure
        // survives and leads the reader on to the bad offsets.
        for (int i = 0; i < 30; ++i) scrambled[random() % scrambled.size()] = static_cast<std::uint8_t>(random());
        const KerningTable damaged = KerningTable::FromGpos(std::move(scrambled));
        for (std::uint16_t glyph = 0; glyph < 300; glyph += 7)
            (void)damaged.Adjustment(glyph, static_cast<std::uint16_t>(random() % 300));
    }
}

// The face is an index into the set's fallback order. Arabic is tried both as a plain letter and
// as U+FEE3, a joined form such as shaping produces.
TEST(FontSet, EachScriptFallsToTheFirstFaceThatHasIt) {
    auto fonts = test::MakeFontSet();
    struct Case {
        char32_t code;
        int face;
    };
    const Case cases[] = {
        {U'A', 0}, {U'Ж', 0}, {U'€', 0}, {U'\uFEE3', 1}, {U'ب', 1}, {U'日', 2}, {U'한', 2}, {U'。', 2},
    };
    for (const Case& c : cases) {
        const ResolvedGlyph& glyph = fonts->Resolve(c.code, false);
        EXPECT_FALSE(glyph.missing) << std::hex << unsigned(c.code);
        EXPECT_EQ(glyph.face, c.face) << std::hex << unsigned(c.code);
        EXPECT_GT(glyph.advance, 0) << std::hex << unsigned(c.code);
    }
    EXPECT_TRUE(fonts->Resolve(U'\U0001F600', false).missing);
    // A zero-width space has nothing to draw, yet it must not count as missing.
    EXPECT_FALSE(fonts->Resolve(U'\u200B', false).missing);
    EXPECT_TRUE(fonts->HasGlyphs("4,99 € Привет 日本"));
    // One character without a glyph is enough to fail the whole text.
    EXPECT_FALSE(fonts->HasGlyphs("4,99 \U0001F600"));
}

TEST(FontSet, BoldUsesTheBoldFontOrElseThickensInTheShader) {
    const auto regular = Font::FromBytes(test::FontFile({"Comfortaa-Regular.ttf"}));
    ASSERT_NE(regular, nullptr);
    FontSet pair({{.regular = regular, .bold = test::Fonts().comfortaa}});
    // This reference is read again after the next Resolve call, so the test relies on earlier
    // results staying in place.
    const ResolvedGlyph& bold = pair.Resolve(U'a', true);
    EXPECT_FALSE(bold.fakeBold);
    // The advance must come from the bold face too, or bold text would be spaced like regular
    // text.
    EXPECT_EQ(bold.advance, test::Fonts().comfortaa->Advance(bold.glyph));
    EXPECT_NE(pair.Resolve(U'a', false).advance, bold.advance);

    auto fonts = test::MakeFontSet();
    // With no bold font to turn to, the glyph is flagged for thickening, and only when bold was
    // asked for.
    EXPECT_TRUE(fonts->Resolve(U'a', true).fakeBold);
    EXPECT_FALSE(fonts->Resolve(U'a', false).fakeBold);
}

} // namespace
} // namespace engine
