/*
 * Checks text drawn on the device against the picture that Rasterize makes from the same layout,
 * atlas and looks. LayoutText fills a TextLayout, DrawOnDevice sends it through TextPages and a
 * DrawList and reads the pixels back, and the tests compare the two pictures point by point or by
 * their count of white pixels. Both drawings must share scale, margin and background, or the same
 * coordinates would not mean the same spot.
 */
#include <glm/gtc/matrix_transform.hpp>

#include "RenderTest.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextPages.h"
#include "engine/text/TestFonts.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextRaster.h"

namespace engine::test {
namespace {

class TextDrawingTest : public RenderTest {
protected:
    // Used for both the device's clear and the reference's background, so that bare pixels and the
    // blended edges of glyphs can agree.
    static constexpr glm::u8vec4 SKY{90, 140, 200, 255};

    /// The layout drawn on the device, one unit a pixel, with its box `margin` pixels from the bottom-left.
    static Picture DrawOnDevice(FontSet& fonts, const TextLayout& layout, int margin, const TextMaterials& looks) {
        const glm::vec4 sky = glm::vec4(SKY) / 255.0f;
        Graphics::Clear(&sky, true, true);
        const glm::ivec2 size = Graphics::TargetSize();
        DrawList list;
        // Emit only adds to the list; nothing reaches the target until Draw.
        TextPages::For(fonts.Atlas())
            .Emit(list, {}, layout, glm::translate(glm::mat4(1), glm::vec3(margin, margin, 0)), looks);
        ViewUniforms view;
        // One unit is one pixel with the origin at the bottom-left, so a margin of 5 moves the
        // text box 5 pixels right and up.
        view.projection = glm::ortho(0.0f, float(size.x), 0.0f, float(size.y), -1.0f, 1.0f);
        view.viewProjection = view.projection;
        view.viewport = {0, 0, size.x, size.y};
        list.Draw(view);
        return Graphics::ReadPixels();
    }
};

// The device draws a label as the text layer's own reference drawing does: the distance encoding, the ramp, the
// outline, the shadow and the placement of every glyph agree, pixel for pixel within a little rounding.
TEST_F(TextDrawingTest, GlyphsMatchTheTextLayersReferenceDrawing) {
    auto fonts = MakeFontSet(512);
    const TextMaterials& looks = TextMaterials::Standard();
    const struct {
        const char* text;
        float size;
    } cases[] = {
        {"<material=outline_brown>Brindlemoor</material>", 30},
        {"<material=shadow>Orrin's</material> <b>story</b>", 26},
        {"<i>Жук</i> 日本", 44},
    };
    int index = 0;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.text);
        TextLayout layout;
        const glm::vec2 box(150, 60);
        LayoutText(*fonts, test.text, {.size = test.size, .box = box, .color = {255, 255, 255, 255}}, layout);
        constexpr int MARGIN = 5;
        const Picture device = DrawOnDevice(*fonts, layout, MARGIN, looks);
        const Image reference = Rasterize(layout, fonts->Atlas(), looks,
                                          {.pixelsPerUnit = 1, .margin = MARGIN, .box = box, .background = SKY});
        Keep(device, fmt::format("text-device-{}", index));
        long long difference = 0;
        int worst = 0;
        int inked = 0;
        for (int y = 0; y < reference.height; ++y)
            for (int x = 0; x < reference.width; ++x) {
                // The reference counts rows from the top and the device picture from the bottom,
                // so row 0 here is the reference's last row.
                const glm::u8vec4 expected = reference.At(x, reference.height - 1 - y);
                const Rgba drawn = At(device, x, y);
                // Alpha is left out, which is why the mean below divides by three values a pixel.
                for (int c = 0; c < 3; ++c) {
                    const int delta = std::abs(drawn[c] - expected[c]);
                    difference += delta;
                    worst = std::max(worst, delta);
                }
                inked += expected != SKY;
            }
        const double mean = double(difference) / (reference.width * reference.height * 3);
        // Two blank pictures would agree perfectly, so enough of the reference must differ from
        // the sky.
        EXPECT_GT(inked, 200);
        // The mean catches a slight shift over the whole picture, the worst value a single wrong
        // spot. For 100 x 100 pixels the differences may add up to just under 15000.
        EXPECT_LT(mean, 0.5);
        EXPECT_LE(worst, 24);
        ++index;
    }
}

// A glyph added after the page went to the device arrives with the next draw.
TEST_F(TextDrawingTest, NewGlyphsReachThePageAlreadyUploaded) {
    auto fonts = MakeFontSet(512);
    TextLayout layout;
    LayoutText(*fonts, "oo", {.size = 60}, layout);
    // The picture is dropped; this draw matters because it sends the page to the device before "w"
    // has been laid out.
    DrawOnDevice(*fonts, layout, 10, TextMaterials::Standard());
    LayoutText(*fonts, "ow", {.size = 60}, layout);
    const Picture picture = DrawOnDevice(*fonts, layout, 10, TextMaterials::Standard());
    const Image reference = Rasterize(layout, fonts->Atlas(), TextMaterials::Standard(),
                                      {.pixelsPerUnit = 1, .margin = 10, .box = {140, 80}, .background = SKY});
    int white = 0, expected = 0;
    for (int y = 0; y < reference.height; ++y)
        for (int x = 0; x < reference.width; ++x) {
            expected += reference.At(x, reference.height - 1 - y).r > 200;
            // The sky's red is 90, so a red above 200 counts the bright text and not the
            // background.
            white += At(picture, x, y)[0] > 200;
        }
    EXPECT_GT(expected, 100);
    // The slack is a fiftieth plus 2, so 1000 expected pixels allow 22 either way, far less than a
    // missing "w" would cost.
    EXPECT_NEAR(white, expected, expected / 50 + 2);
}

} // namespace
} // namespace engine::test
