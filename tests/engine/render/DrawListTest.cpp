/*
 * Checks the list that collects quads, sorts them by key, merges neighbours of equal state into
 * one draw call and applies clips and masks. The tests submit quads measured in target pixels,
 * draw the list, and then either count draw calls or read pixels back. Submitting only records:
 * pixels change in `Draw`, so textures, materials and values given by pointer must live until
 * then. Expected colours follow from which quad is drawn last at a point and from premultiplied
 * blending.
 */
#include <glm/gtc/matrix_transform.hpp>

#include "RenderTest.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"

namespace engine::test {
namespace {

class DrawListTest : public RenderTest {
protected:
    /// One unit to a pixel, from the bottom-left of the target.
    static ViewUniforms PixelView() {
        // Taken from the target bound at the time of drawing, so the same helper serves the screen
        // and a small texture. Bind the target before calling `Draw`.
        const glm::ivec2 size = Graphics::TargetSize();
        ViewUniforms view;
        view.projection = glm::ortho(0.0f, float(size.x), 0.0f, float(size.y), -10.0f, 10.0f);
        view.viewProjection = view.projection;
        view.viewport = {0, 0, size.x, size.y};
        return view;
    }

    static void Quad(DrawList& list, const DrawStyle& style, SortKey key, glm::vec2 low, glm::vec2 high,
                     glm::u8vec4 color = {255, 255, 255, 255}) {
        // The list hands back the four corners to be filled in: counter-clockwise from the bottom
        // left. The lower edge gets v = 1, which puts the image's first row at the top.
        auto corners = list.AddQuads(style, key, 1);
        const glm::vec2 positions[] = {low, {high.x, low.y}, high, {low.x, high.y}};
        const glm::vec2 uvs[] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        for (int i = 0; i < 4; ++i) corners[i] = {glm::vec3(positions[i], 0), uvs[i], color, {0, 0, 0, 0}};
    }

    static int Draw(DrawList& list) {
        // The counter runs on through the frame, so the difference is what this list alone cost.
        const int before = Graphics::DrawCallsThisFrame();
        list.Draw(PixelView());
        return Graphics::DrawCallsThisFrame() - before;
    }

    static void ClearScreen(glm::vec4 color = {0, 0, 0, 1}) { Graphics::Clear(&color, true, true); }
};

TEST_F(DrawListTest, MergesWhatSharesStateAndBreaksWhereItMust) {
    auto red = Solid({255, 0, 0, 255});
    auto blue = Solid({0, 0, 255, 255});
    MaterialValues tintA, tintB, tintC;
    tintA.SetColor("color", {1, 0.5f, 0.5f, 1});
    // The same values as in `tintA` but in another object: merging must compare contents, not
    // addresses.
    tintB.SetColor("color", {1, 0.5f, 0.5f, 1});
    tintC.SetColor("color", {0.5f, 1, 0.5f, 1});
    auto additive = Material::Create("sprite");
    additive->SetBlend(BlendMode::ADDITIVE);

    struct Case {
        const char* name;
        std::function<void(DrawList&)> fill;
        int calls;
    };
    const Case cases[] = {
        {"a thousand quads of one page",
         [&](DrawList& list) {
             // Orders 0 to 6 move the quads about when sorted, but all share one state, so a
             // single call remains.
             for (int i = 0; i < 1000; ++i) Quad(list, {.texture = red.get()}, {0, i % 7}, {0, 0}, {4, 4});
         },
         1},
        {"pages alternating in one layer",
         [&](DrawList& list) {
             // Equal keys keep the order of submission. Gathering the pages would change what
             // covers what, so each of the ten quads breaks the batch.
             for (int i = 0; i < 10; ++i) Quad(list, {.texture = (i % 2 ? red : blue).get()}, {}, {0, 0}, {4, 4});
         },
         10},
        {"pages alternating, each in a layer of its own",
         [&](DrawList& list) {
             // Sorting by layer brings the five blue quads together before the five red ones,
             // leaving two calls.
             for (int i = 0; i < 10; ++i)
                 Quad(list, {.texture = (i % 2 ? red : blue).get()}, {i % 2, 0}, {0, 0}, {4, 4});
         },
         2},
        {"equal values of two renderers, then other values",
         [&](DrawList& list) {
             Quad(list, {.values = &tintA, .texture = red.get()}, {}, {0, 0}, {4, 4});
             Quad(list, {.values = &tintB, .texture = red.get()}, {}, {0, 0}, {4, 4});
             // The first two merge since their values are equal; this one differs and needs a
             // second call.
             Quad(list, {.values = &tintC, .texture = red.get()}, {}, {0, 0}, {4, 4});
         },
         2},
        {"another blend between two of the same",
         [&](DrawList& list) {
             Quad(list, {.texture = red.get()}, {}, {0, 0}, {4, 4});
             // The third quad may not join the first across this one, as that would draw it too
             // early.
             Quad(list, {.material = additive.get(), .texture = red.get()}, {}, {0, 0}, {4, 4});
             Quad(list, {.texture = red.get()}, {}, {0, 0}, {4, 4});
         },
         3},
        {"a clip around the middle one",
         [&](DrawList& list) {
             Quad(list, {.texture = red.get()}, {}, {0, 0}, {4, 4});
             list.PushClip({0, 0, 2, 2});
             // The clip is state too: this quad differs from its neighbours in nothing else, yet
             // stands alone.
             Quad(list, {.texture = red.get()}, {}, {0, 0}, {4, 4});
             list.PopClip();
             Quad(list, {.texture = red.get()}, {}, {0, 0}, {4, 4});
         },
         3},
    };
    DrawList list;
    for (const Case& test : cases) {
        // One list serves all cases; without clearing, the quads of earlier cases would be counted
        // again.
        list.Clear();
        test.fill(list);
        EXPECT_EQ(Draw(list), test.calls) << test.name;
    }
}

TEST_F(DrawListTest, SortsByLayerThenOrderThenSubmission) {
    DrawList list;
    ClearScreen();
    auto white = Texture::White().get();
    // Each later quad covers the left half of the one before in drawing order.
    Quad(list, {.texture = white}, {2, 0}, {0, 0}, {40, 40}, {0, 0, 255, 255});   // last: layer 2
    Quad(list, {.texture = white}, {1, 5}, {0, 0}, {60, 40}, {0, 255, 0, 255});   // layer 1, order 5
    Quad(list, {.texture = white}, {1, -3}, {0, 0}, {80, 40}, {255, 0, 0, 255});  // layer 1, order -3
    // Same key as the green quad, so only its later submission puts it on top.
    Quad(list, {.texture = white}, {1, 5}, {0, 0}, {50, 40}, {255, 255, 0, 255}); // after the green one
    Draw(list);
    const Picture picture = Graphics::ReadPixels();
    // Drawn in the order red, green, yellow, blue, with right edges at 80, 60, 50 and 40. Each
    // sample lies in the strip where one quad sticks out from under the next: 0..40 blue, 40..50
    // yellow, 50..60 green, 60..80 red.
    EXPECT_EQ(At(picture, 20, 20), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(At(picture, 45, 20), (Rgba{255, 255, 0, 255}));
    EXPECT_EQ(At(picture, 55, 20), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(At(picture, 70, 20), (Rgba{255, 0, 0, 255}));
}

TEST_F(DrawListTest, ClipsAndMasksHideWhatLiesOutside) {
    DrawList list;
    ClearScreen();
    auto white = Texture::White().get();
    // A clip from x 10 to 30.
    list.PushClip({10, 0, 30, 100});
    // Reaches past the clip on both sides; only x 10 to 30 may turn red.
    Quad(list, {.texture = white}, {}, {0, 0}, {60, 20}, {255, 0, 0, 255});
    list.PopClip();
    // A mask shaped as the square 40..60, with a nested mask 50..70 inside it: only 50..60 shows the inner draw.
    list.BeginMask(false);
    // Quads between `BeginMask` and `EndMaskShape` form the shape; those that follow, up to the
    // matching `PopMask`, are limited to it.
    Quad(list, {.texture = white}, {}, {40, 30}, {60, 50});
    list.EndMaskShape();
    Quad(list, {.texture = white}, {}, {0, 30}, {100, 50}, {0, 255, 0, 255});
    list.BeginMask(false);
    Quad(list, {.texture = white}, {}, {50, 30}, {70, 50});
    list.EndMaskShape();
    // Covers only the upper half of the masks' rows, so below y 40 the green can be checked
    // without the blue over it.
    Quad(list, {.texture = white}, {}, {0, 40}, {100, 50}, {0, 0, 255, 255});
    // One pop for each `BeginMask`, the inner mask first.
    list.PopMask();
    list.PopMask();
    // After the masks, drawing is whole again.
    Quad(list, {.texture = white}, {}, {0, 60}, {100, 70}, {255, 255, 255, 255});
    Draw(list);

    const Picture picture = Graphics::ReadPixels();
    Keep(picture, "clips-and-masks");
    EXPECT_EQ(At(picture, 5, 10), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(At(picture, 20, 10), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(At(picture, 35, 10), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(At(picture, 30, 35), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(At(picture, 45, 35), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(At(picture, 65, 35), (Rgba{0, 0, 0, 255}));
    // Inside the outer mask and in the blue's rows, but left of the inner mask: the green stays.
    EXPECT_EQ(At(picture, 45, 45), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(At(picture, 55, 45), (Rgba{0, 0, 255, 255}));
    // Inside the inner mask's own square but outside the outer one: nesting intersects the two, so
    // nothing shows.
    EXPECT_EQ(At(picture, 65, 45), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(At(picture, 5, 65), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(At(picture, 95, 65), (Rgba{255, 255, 255, 255}));
}

// Compares the answer of `ShowsNothing` with the pixels. A wrong yes would lose something visible,
// so each yes is also drawn and must leave the picture unchanged; a no is only checked as an
// answer.
TEST_F(DrawListTest, OnlyADrawThatWouldChangeNoPixelMayBeLeftOut) {
    auto white = Solid({255, 255, 255, 255});
    const auto with = [](BlendMode blend, bool depthWrite, std::string_view shader = "sprite") {
        auto material = Material::Create(shader);
        material->SetBlend(blend);
        material->SetDepthWrite(depthWrite);
        return material;
    };
    auto additive = with(BlendMode::ADDITIVE, false), multiply = with(BlendMode::MULTIPLY, false);
    auto opaque = with(BlendMode::OPAQUE, false), deep = with(BlendMode::ALPHA, true);
    auto unlit = with(BlendMode::ALPHA, false, "unlit");
    MaterialValues lit;
    // Added colour at full strength: with a vertex alpha of 0 even this must not show.
    lit.SetColor("addColor", {1, 1, 1, 1});
    struct Case {
        const char* name;
        DrawStyle style;
        glm::u8vec4 color;
        bool nothing;
    };
    // Each case that must be drawn differs from the first in one respect: a little alpha, a blend
    // that replaces what is beneath, a depth write, or a shader other than the default.
    const Case cases[] = {
        {"clear, default sprite", {.texture = white.get()}, {255, 255, 255, 0}, true},
        {"clear, lit by its material", {.values = &lit, .texture = white.get()}, {255, 0, 0, 0}, true},
        {"clear, additive", {.material = additive.get(), .texture = white.get()}, {255, 255, 255, 0}, true},
        {"clear, multiplying", {.material = multiply.get(), .texture = white.get()}, {0, 0, 0, 0}, true},
        {"faint but there", {.texture = white.get()}, {255, 255, 255, 1}, false},
        {"clear, replacing", {.material = opaque.get(), .texture = white.get()}, {255, 255, 255, 0}, false},
        {"clear, writing depth", {.material = deep.get(), .texture = white.get()}, {255, 255, 255, 0}, false},
        {"clear, another shader", {.material = unlit.get(), .texture = white.get()}, {255, 255, 255, 0}, false},
    };
    for (const Case& c : cases) {
        DrawList list;
        EXPECT_EQ(list.ShowsNothing(c.style, c.color), c.nothing) << c.name;
        if (!c.nothing) continue;
        // What may be left out must truly change nothing when drawn.
        ClearScreen({0.2f, 0.4f, 0.6f, 1});
        // The background has no channel at 0 or at full, so both brightening and darkening would
        // be noticed.
        const Picture before = Graphics::ReadPixels();
        Quad(list, c.style, {}, {0, 0}, {50, 50}, c.color);
        Draw(list);
        EXPECT_EQ(Graphics::ReadPixels().pixels, before.pixels) << c.name;
    }
    // The shape of a mask counts even where it shows nothing.
    DrawList list;
    list.BeginMask(false);
    // The same style and alpha as the first case above, where the answer was yes; being part of a
    // mask's shape turns it into no.
    EXPECT_FALSE(list.ShowsNothing({.texture = white.get()}, {255, 255, 255, 0}));
    list.EndMaskShape();
    list.PopMask();
}

TEST_F(DrawListTest, TransparentEdgesBlendWithoutDarkFringes) {
    // White, then a fully transparent pixel whose hidden straight colour is red: filtering must pull in neither
    // that red nor black.
    const std::uint8_t pixels[] = {255, 255, 255, 255, 255, 0, 0, 0};
    auto edge = Texture::Create({2, 1}, TextureFormat::RGBA8, pixels, {.filter = TextureFilter::LINEAR});
    DrawList list;
    ClearScreen({0, 1, 0, 1});
    // Magnified 50 times, so filtering spreads the edge across many pixels.
    auto corners = list.AddQuads({.texture = edge.get()}, {}, 1);
    const glm::vec2 positions[] = {{0, 0}, {100, 0}, {100, 10}, {0, 10}};
    // v stays in the middle of the single row, so only the step from the left texel to the right
    // one is filtered. Their centres lie at u 0.25 and 0.75, so the mix runs from about x 25 to x
    // 75.
    const glm::vec2 uvs[] = {{0, 0.5f}, {1, 0.5f}, {1, 0.5f}, {0, 0.5f}};
    for (int i = 0; i < 4; ++i) corners[i] = {glm::vec3(positions[i], 0), uvs[i], {255, 255, 255, 255}, {}};
    Draw(list);
    const Picture picture = Graphics::ReadPixels();
    int brightest = 0, darkest = 255;
    for (int x = 0; x < 100; ++x) {
        const Rgba pixel = At(picture, x, 5);
        // Any mix of white over green keeps green full; a dark fringe would lower it.
        EXPECT_GE(pixel[1], 254) << "x " << x;
        // White adds as much red as blue to the green; red leaking from the hidden colour would
        // lift the first above the second.
        EXPECT_NEAR(pixel[0], pixel[2], 1) << "x " << x;
        brightest = std::max(brightest, pixel[0]);
        darkest = std::min(darkest, pixel[0]);
    }
    // The ramp must really run from full white to bare green; a quad that was never drawn would
    // pass the checks in the loop.
    EXPECT_GE(brightest, 250);
    EXPECT_LE(darkest, 5);
}

TEST_F(DrawListTest, RendersIntoATextureAndReadsItBack) {
    auto target = RenderTexture::Create({32, 16});
    ASSERT_TRUE(target);
    // Bound before drawing, as `PixelView` then measures 32 by 16 and one unit stays one pixel.
    Graphics::SetTarget(target.get());
    ClearScreen({0, 0, 0, 0});
    DrawList list;
    Quad(list, {.texture = Texture::White().get()}, {}, {0, 0}, {8, 4}, {255, 128, 0, 255});
    Quad(list, {.texture = Texture::White().get()}, {}, {16, 8}, {32, 16}, {0, 0, 255, 128});
    Draw(list);
    const Picture picture = Graphics::ReadPixels();
    Graphics::SetTarget(nullptr);
    ASSERT_EQ(picture.width, 32);
    ASSERT_EQ(picture.height, 16);
    EXPECT_EQ(At(picture, 0, 0), (Rgba{255, 128, 0, 255}));
    // The last pixel inside the 8 by 4 quad; the next check, one column on, finds the transparent
    // clear colour.
    EXPECT_EQ(At(picture, 7, 3), (Rgba{255, 128, 0, 255}));
    EXPECT_EQ(At(picture, 8, 3), (Rgba{0, 0, 0, 0}));
    // Half-transparent blue over clear: premultiplied in the texture.
    EXPECT_TRUE(Near(At(picture, 20, 12), Rgba{0, 0, 128, 128}, 1));

    // The texture draws the right way up on the screen.
    ClearScreen();
    // Drops the two quads above, which would otherwise be drawn again, this time on the screen.
    list.Clear();
    // Render textures are bottom-up, so v grows upwards on them.
    auto corners = list.AddQuads({.texture = target->ColorTexture().get()}, {}, 1);
    // Twice the texture's size, so a screen pixel (x, y) shows the texel at (x / 2, (y - 40) / 2):
    // (2, 42) falls in the orange corner and (60, 70) in the blue one.
    const glm::vec2 positions[] = {{0, 40}, {64, 40}, {64, 72}, {0, 72}};
    const glm::vec2 uvs[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) corners[i] = {glm::vec3(positions[i], 0), uvs[i], {255, 255, 255, 255}, {}};
    Draw(list);
    const Picture screen = Graphics::ReadPixels();
    EXPECT_TRUE(Near(At(screen, 2, 42), Rgba{255, 128, 0, 255}));
    // The stored blue of 128 is already multiplied by its alpha and is added to black as it is.
    // Multiplying once more would give about 64.
    EXPECT_TRUE(Near(At(screen, 60, 70), Rgba{0, 0, 128, 255}));
}

} // namespace
} // namespace engine::test
