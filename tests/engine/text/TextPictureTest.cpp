#include <cstdlib>

#include <gtest/gtest.h>

#include "TestFonts.h"
#include "TextRaster.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

constexpr glm::u8vec4 SKY{90, 140, 200, 255};
constexpr glm::u8vec4 PAPER{0xFF, 0xF8, 0xE3, 0xFF};
constexpr glm::u8vec4 BROWN{0x4A, 0x2C, 0x1A, 0xFF};

/// Pictures are kept in this folder, when it is set, for a person to look at.
void Keep(const test::Image& image, const char* name) {
    if (const char* folder = std::getenv("BRINDLEMOOR_TEXT_PICTURES")) {
        test::WritePng(image, std::string(folder) + "/" + name + ".png");
    }
}

std::string Reversed(std::u32string_view logical) {
    std::string out;
    for (auto it = logical.rbegin(); it != logical.rend(); ++it) utf8::Append(out, *it);
    return out;
}

// The drawn glyph covers the pixels that the font's own rasteriser covers, below the atlas's size and well above
// it: the field, its placement on the baseline and its texture coordinates all agree, and edges stay sharp when
// magnified. Half a pixel of misplacement fails it.
TEST(TextPicture, GlyphsLandWhereTheFontDrawsThem) {
    auto fonts = test::MakeFontSet();
    const struct {
        char32_t code;
        const Font* font;
    } glyphs[] = {{U'R', test::Fonts().comfortaa.get()},
                  {U'g', test::Fonts().comfortaa.get()},
                  {U'Ж', test::Fonts().comfortaa.get()},
                  {U'日', test::Fonts().cjk.get()},
                  {U'\uFEE3', test::Fonts().arabic.get()}};
    for (const float size : {30.0f, 96.0f, 160.0f}) {
        for (const auto& glyph : glyphs) {
            SCOPED_TRACE(testing::Message() << size << " " << std::hex << unsigned(glyph.code));
            std::string text;
            utf8::Append(text, glyph.code);
            TextLayout layout;
            LayoutText(*fonts, text, {.size = size}, layout);
            ASSERT_EQ(layout.Glyphs().size(), 1u);
            const GlyphQuad& quad = layout.Glyphs()[0];
            const float baseline = layout.Lines()[0].baseline;

            // One unit is one pixel; the font's pixel (tx, ty) is the square left of and below (left + tx + 1,
            // top - ty) from the origin.
            GlyphCoverage truth;
            ASSERT_TRUE(glyph.font->Render(glyph.font->GlyphIndex(glyph.code), static_cast<int>(size), truth));
            double difference = 0;
            double ink = 0;
            for (int y = static_cast<int>(quad.rect.y - baseline) - 1; y <= quad.rect.w - baseline + 1; ++y) {
                for (int x = static_cast<int>(quad.rect.x) - 1; x <= quad.rect.z + 1; ++x) {
                    const int tx = x - truth.left;
                    const int ty = truth.top - 1 - y;
                    const bool inside = tx >= 0 && ty >= 0 && tx < truth.width && ty < truth.height;
                    const float expected =
                        inside ? truth.pixels[static_cast<std::size_t>(ty) * truth.width + tx] / 255.0f : 0.0f;
                    const float drawn = test::Coverage(quad, fonts->Atlas(), {x + 0.5f, baseline + y + 0.5f}, 1);
                    difference += std::abs(drawn - expected);
                    ink += expected;
                }
            }
            ASSERT_GT(ink, 0);
            EXPECT_LT(difference / ink, 0.04);
        }
    }
}

TEST(TextPicture, EveryScriptOnColourAndOnPaper) {
    auto fonts = test::MakeFontSet();
    const TextMaterials& materials = TextMaterials::Standard();
    TextLayout layout;
    const glm::vec2 box{700, 560};
    TextSettings settings{.size = 40, .box = box, .material = *materials.Find("outline_brown")};
    LayoutText(*fonts,
               "AVATAR Toffee Wave, <b>bold</b> and <i>italic</i>\n"
               "<color=#FFD54A>Привет, мир!</color> <sprite name=\"ui/icon_coin\"> 1 250\n"
               "日本語のテキストです。\n한국어 텍스트\n"
               "<size=60%>small print</size> <material=shadow>and a shadow</material>\n"
               "<align=right>right</align>\n<align=center>centre",
               settings, layout);
    EXPECT_FALSE(layout.Overflowed());
    EXPECT_TRUE(layout.MissingCharacters().empty());
    Keep(test::Rasterize(layout, fonts->Atlas(), materials,
                         {.pixelsPerUnit = 1, .margin = 10, .box = box, .background = SKY}),
         "scripts-on-colour");

    const std::u32string hello = U"\uFEE3\uFEAE\uFEA3\uFE92\uFE8E \uFE91\uFE8E\uFEDF\uFECC\uFE8E\uFEDF\uFEE2";
    const glm::vec2 page{400, 200};
    LayoutText(*fonts, Reversed(U"1 " + hello + U" 2 " + hello + U" 3"),
               {.size = 40, .box = page, .rightToLeft = true, .color = BROWN}, layout);
    EXPECT_FALSE(layout.Overflowed());
    EXPECT_TRUE(layout.MissingCharacters().empty());
    Keep(test::Rasterize(layout, fonts->Atlas(), materials,
                         {.pixelsPerUnit = 1, .margin = 10, .box = page, .background = PAPER}),
         "arabic-on-paper");
}

} // namespace
} // namespace engine
