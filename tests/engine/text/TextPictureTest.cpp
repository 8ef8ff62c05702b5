#include <cstdlib>

#include <gtest/gtest.h>

#include "TestFonts.h"
#include "TextRaster.h"
#include "engine/text/TextLayout.h"

namespace engine {
namespace {

// Set to a folder to keep the pictures of these tests for a person to look at.
const char* PictureFolder() {
    return std::getenv("BRINDLEMOOR_TEXT_PICTURES");
}

void Keep(const test::Image& image, const char* name) {
    if (const char* folder = PictureFolder()) test::WritePng(image, std::string(folder) + "/" + name + ".png");
}

TEST(TextPicture, Sample) {
    auto fonts = test::MakeFontSet();
    TextLayout layout;
    TextSettings settings{.size = 40, .box = {700, 900}, .color = {255, 255, 255, 255}};
    settings.material = *TextMaterials::Standard().Find("outline_brown");
    LayoutText(*fonts,
               "AVATAR Toffee Wave, <b>bold</b> <i>italic</i>\n<color=#FFD700>Привет, мир!</color> "
               "<sprite name=\"ui/icon_coin\"> 1 250\n日本語のテキストです。\n한국어 텍스트\n"
               "<size=60%>small</size> <material=shadow><color=#4A2C1A>shadowed brown</color></material>",
               settings, layout);
    const test::RasterView view{.pixelsPerUnit = 1, .margin = 10, .box = {700, 900}, .background = {90, 140, 200, 255}};
    Keep(test::Rasterize(layout, fonts->Atlas(), TextMaterials::Standard(), view), "sample");
}

} // namespace
} // namespace engine
namespace engine {
namespace {
TEST(TextPicture, Zoom) {
    auto fonts = test::MakeFontSet();
    const Font& f = *test::Fonts().comfortaa;
    for (auto [a, b] : {std::pair{'A', 'V'}, {'V', 'A'}, {'T', 'o'}, {'A', 'T'}, {'W', 'a'}, {'f', 'f'}, {'r', '.'}})
        printf("%c%c %f\n", a, b, f.Kerning(f.GlyphIndex(a), f.GlyphIndex(b)));
    TextLayout layout;
    TextSettings settings{.size = 120, .box = {900, 300}};
    LayoutText(*fonts, "AVATAR To\n<b>bold</b> <i>Wave</i>", settings, layout);
    const test::RasterView view{.pixelsPerUnit = 1, .margin = 10, .box = {900, 300}, .background = {90, 140, 200, 255}};
    Keep(test::Rasterize(layout, fonts->Atlas(), TextMaterials::Standard(), view), "zoom");
}
} // namespace
} // namespace engine
