/*
 * Drives GlyphAtlas through its life: a first glyph, a repeated one, pages that fill up, and an
 * atlas with no room left. Add returns an entry number, and Glyph turns that into a page and a
 * rectangle. The page's version and dirty area tell an uploader what has changed, so the tests
 * watch both.
 */
#include <gtest/gtest.h>

#include "TestFonts.h"
#include "engine/core/Log.h"
#include "engine/text/GlyphAtlas.h"

namespace engine {
namespace {

// The comparisons are strict, so rectangles that merely touch do not overlap: one covering 0 to 10
// and one starting at 10 give 10 < 10, which is false.
bool Overlap(const AtlasGlyph& a, const AtlasGlyph& b) {
    return a.page == b.page && a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

TEST(GlyphAtlas, AGlyphIsDrawnOnceAndMarksItsPageForUpload) {
    const Font& font = *test::Fonts().comfortaa;
    GlyphAtlas atlas(512);
    const std::uint32_t a = atlas.Add(font, font.GlyphIndex(U'a'));
    ASSERT_EQ(atlas.PageCount(), 1);
    const AtlasPage& page = atlas.Page(0);
    // A copy, while page is a reference that shows later changes; the two are compared after the
    // second Add.
    const std::uint32_t version = page.version;
    EXPECT_GT(version, 0u);
    const AtlasGlyph glyph = atlas.Glyph(a);
    ASSERT_TRUE(glyph.HasInk());
    EXPECT_EQ(page.dirty.x, glyph.x);
    EXPECT_EQ(page.dirty.width, glyph.width);

    // Stands in for an upload, so that anything dirty afterwards would come from the repeated Add.
    atlas.Page(0).ClearDirty();
    EXPECT_EQ(atlas.Add(font, font.GlyphIndex(U'a')), a);
    EXPECT_EQ(page.version, version);
    EXPECT_EQ(page.dirty.width, 0);

    // The field's edge lies inside the glyph's area, far pixels outside it.
    const auto at = [&](int x, int y) { return page.At(x, y); };
    // The corner lies in the margin around the outline, far enough out to read 0.
    EXPECT_EQ(at(glyph.x, glyph.y), 0);
    int inside = 0;
    for (int y = glyph.y; y < glyph.y + glyph.height; ++y) {
        for (int x = glyph.x; x < glyph.x + glyph.width; ++x) inside += at(x, y) > atlas::EDGE_VALUE;
    }
    EXPECT_GT(inside, 50);

    // A space gets an entry like other glyphs but takes no area.
    const std::uint32_t space = atlas.Add(font, font.GlyphIndex(U' '));
    EXPECT_FALSE(atlas.Glyph(space).HasInk());
    // The page holds its one shelf of rows, not the whole square.
    EXPECT_GE(page.HeldRows(), glyph.y + glyph.height);
    EXPECT_LT(page.HeldRows(), page.size / 2);
    // A row beyond those held still reads as 0.
    EXPECT_EQ(page.At(0, page.size - 1), 0);
}

TEST(GlyphAtlas, GlyphsNeverOverlapAndFullPagesOpenNewOnes) {
    const Font& cjk = *test::Fonts().cjk;
    GlyphAtlas atlas(256);
    std::vector<std::uint32_t> entries;
    // 120 ideographs are more than one 256-pixel page holds.
    for (char32_t code = U'\u4E00'; code < U'\u4E00' + 120; ++code)
        entries.push_back(atlas.Add(cjk, cjk.GlyphIndex(code)));
    EXPECT_GT(atlas.PageCount(), 1);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const AtlasGlyph& a = atlas.Glyph(entries[i]);
        ASSERT_TRUE(a.HasInk());
        EXPECT_LE(a.x + a.width, 256);
        EXPECT_LE(a.y + a.height, 256);
        // Starting at i + 1 tests each pair once, 7140 pairs in all.
        for (std::size_t j = i + 1; j < entries.size(); ++j) EXPECT_FALSE(Overlap(a, atlas.Glyph(entries[j])));
    }
}

// Pages of 64 pixels run out well before 40 glyphs. Later Adds still return a usable entry,
// without ink, and the many failures log a single error.
TEST(GlyphAtlas, AFullAtlasLeavesNewGlyphsBlankAndSaysSoOnce) {
    const Font& cjk = *test::Fonts().cjk;
    GlyphAtlas atlas(64);
    int errors = 0;
    const LogSink previous = SetLogSink([&](LogLevel level, std::string_view) { errors += level == LogLevel::ERROR; });
    std::uint32_t last = 0;
    for (char32_t code = U'\u4E00'; code < U'\u4E00' + 40; ++code) last = atlas.Add(cjk, cjk.GlyphIndex(code));
    SetLogSink(previous);
    EXPECT_EQ(atlas.PageCount(), GlyphAtlas::MAX_PAGES);
    EXPECT_FALSE(atlas.Glyph(last).HasInk());
    EXPECT_EQ(errors, 1);
}

} // namespace
} // namespace engine
