/*
 * Composes an interface screen from atlas sprites and text in one DrawList, draws it through a
 * hand-made orthographic view and reads the pixels back. SetUp mounts the content and binds an
 * offscreen target; Image turns a named sprite into quads and queues them under an order, and text
 * is queued by the same orders. Nothing reaches the target until list.Draw, so pictures are queued
 * first, and the list is cleared before the second scene. The results are judged by the number of
 * draw calls and by comparing two button corners.
 */
#include <glm/gtc/matrix_transform.hpp>

#include "RenderTest.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteGeometry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextPages.h"
#include "engine/text/TestFonts.h"
#include "engine/text/TextLayout.h"

namespace engine::test {
namespace {

/// Draws the game's own interface pictures (the built content's "ui" atlas) as the interface will: nine-sliced
/// panels and buttons, icons, fills and labels, on a 540 x 960 target showing 750 units across.
class InterfaceLookTest : public SceneRenderTest {
protected:
    // 750 units across 540 pixels, and as many to the pixel upwards (a 9:16 window shows 1333 of the 1334).
    static constexpr glm::vec2 SCREEN_UNITS{750, 960 / 0.72f};

    // GTEST_SKIP returns from SetUp before there is a target; the test body is then left out, but
    // TearDown still runs.
    void SetUp() override {
        SceneRenderTest::SetUp();
        ASSERT_TRUE(resources::MountContent());
        RegisterRenderAssets();
        if (!Sprites::Atlas("ui")) GTEST_SKIP() << "the built content has no ui atlas";
        target = RenderTexture::Create({540, 960});
        Graphics::SetTarget(target.get());
        const glm::vec4 sky(0.55f, 0.75f, 0.9f, 1);
        Graphics::Clear(&sky, true, true);
        view.projection = glm::ortho(0.0f, SCREEN_UNITS.x, 0.0f, SCREEN_UNITS.y, -1.0f, 1.0f);
        view.viewProjection = view.projection;
        view.viewport = {0, 0, 540, 960};
    }
    // The target is unbound here because the fixture's members, the texture among them, are
    // destroyed only after TearDown.
    void TearDown() override {
        Graphics::SetTarget(nullptr);
        Sprites::Clear();
    }

    // A missing sprite fails the test but returns from this helper only, so the remaining pictures
    // are still queued.
    void Image(std::string_view name, Rect rect, int order, bool sliced = true) {
        auto sprite = Sprites::Find(fmt::format("ui/{}", name));
        ASSERT_TRUE(sprite) << name;
        if (sliced)
            sprite_geometry::Sliced(*sprite, rect, true, quads);
        else
            sprite_geometry::Simple(*sprite, rect, quads);
        // The rectangles are already in screen units with the origin at the bottom left, so the
        // matrix stays the identity.
        sprite_geometry::Emit(list, {}, {0, order}, *sprite, quads, glm::mat4(1), {255, 255, 255, 255});
        keep.push_back(std::move(sprite));
    }

    std::unique_ptr<RenderTexture> target;
    DrawList list;
    ViewUniforms view;
    std::vector<sprite_geometry::Quad> quads;
    // Holds the sprites beyond the Image call that found them, as drawing happens later.
    std::vector<std::shared_ptr<Sprite>> keep;
};

TEST_F(InterfaceLookTest, PanelsButtonsIconsAndLabelsDrawCrisply) {
    Image("panel", {{75, 360}, {600, 700}}, 0);
    Image("ribbon", {{135, 990}, {480, 130}}, 1);
    Image("button_green", {{125, 400}, {500, 130}}, 1);
    Image("button_blue", {{125, 560}, {240, 130}}, 1);
    Image("button_red", {{385, 560}, {240, 130}}, 1);
    const char* icons[] = {"icon_coin", "icon_heart", "icon_star", "icon_clock", "icon_gear"};
    for (int i = 0; i < 5; ++i) Image(icons[i], {{115.0f + i * 110, 760}, {96, 96}}, 1, false);
    auto clock = Sprites::Find("ui/icon_clock");
    // 0.625 of a full turn is 225 degrees, counted from the top.
    sprite_geometry::Filled(*clock, {{330, 880}, {96, 96}}, FillMethod::RADIAL_360, FillOrigin::TOP, 0.625f, true,
                            quads);
    sprite_geometry::Emit(list, {}, {0, 1}, *clock, quads, glm::mat4(1), {255, 255, 255, 255});
    Image("bar_frame", {{125, 1180}, {500, 68}}, 0);
    auto fill = Sprites::Find("ui/bar_fill");
    // The fill sits 12 units inside the frame on each side: 125 + 12 = 137, and 500 - 24 = 476 is
    // the full width, of which 60% is shown.
    sprite_geometry::Sliced(*fill, {{137, 1192}, {476 * 0.6f, 44}}, true, quads);
    sprite_geometry::Emit(list, {}, {0, 1}, *fill, quads, glm::mat4(1), {255, 255, 255, 255});

    auto fonts = MakeFontSet(1024);
    TextLayout title, play;
    LayoutText(*fonts, "<material=outline_brown>Brindlemoor</material>",
               {.size = 56, .box = {480, 100}, .align = TextAlign::CENTER, .verticalAlign = VerticalAlign::MIDDLE},
               title);
    LayoutText(*fonts, "<material=outline_dark>Play</material>",
               {.size = 52, .box = {500, 130}, .align = TextAlign::CENTER, .verticalAlign = VerticalAlign::MIDDLE},
               play);
    auto& pages = TextPages::For(fonts->Atlas());
    pages.Emit(list, {0, 2}, title, glm::translate(glm::mat4(1), {135, 1010, 0}), TextMaterials::Standard());
    pages.Emit(list, {0, 2}, play, glm::translate(glm::mat4(1), {125, 405, 0}), TextMaterials::Standard());

    // The counter runs for the whole frame, so the difference isolates this one draw.
    const int before = Graphics::DrawCallsThisFrame();
    list.Draw(view);
    const int calls = Graphics::DrawCallsThisFrame() - before;
    const Picture picture = Graphics::ReadPixels();
    Keep(picture, "interface-look");
    EXPECT_LE(calls, 4); // the atlas page and the glyph page, in their orders

    // A slice's corner is the picture's own corner at any size: a big green button's bottom-left corner matches a
    // small one's, pixel for pixel.
    list.Clear();
    const glm::vec4 sky(0.55f, 0.75f, 0.9f, 1);
    Graphics::Clear(&sky, true, true);
    Image("button_green", {{125, 400}, {500, 130}}, 5);
    Image("button_green", {{125, 100}, {200, 130}}, 5);
    list.Draw(view);
    const Picture buttons = Graphics::ReadPixels();
    // 54 x 66 units of corner at 0.72 pixels a unit.
    int compared = 0;
    // Both corners start on whole pixels, 125 * 0.72 = 90 across and 400 * 0.72 = 288 or 100 *
    // 0.72 = 72 up, so they are sampled alike and can be compared directly.
    for (int y = 0; y < 46; ++y)
        for (int x = 0; x < 38; ++x) {
            const Rgba big = At(buttons, 90 + x, 288 + y), small = At(buttons, 90 + x, 72 + y);
            EXPECT_TRUE(Near(big, small, 1)) << x << "," << y;
            // Counts pixels that differ from the sky, 0.55 * 255 being 140 and so on; without
            // this, two empty patches would match and pass.
            compared += big != Rgba{140, 191, 230, 255};
        }
    EXPECT_GT(compared, 500);
}

} // namespace
} // namespace engine::test
