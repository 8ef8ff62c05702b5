#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteGeometry.h"

namespace engine {
namespace {

using sprite_geometry::Quad;

// A 40 x 20 unit sprite with borders 10 left, 4 bottom, 6 right, 8 top; uv equals the fraction across it.
Sprite Panel() {
    Sprite sprite;
    sprite.uv = {0, 0, 1, 1};
    sprite.size = {40, 20};
    sprite.border = {10, 4, 6, 8};
    return sprite;
}

float Area(const std::vector<Quad>& quads) {
    float area = 0;
    for (const Quad& quad : quads)
        for (int triangle : {0, 2}) {
            const glm::vec2 a = quad.position[0], b = quad.position[triangle == 0 ? 1 : 2],
                            c = quad.position[triangle == 0 ? 2 : 3];
            area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
        }
    return area;
}

std::vector<float> Cuts(const std::vector<Quad>& quads, int axis) {
    std::vector<float> cuts;
    for (const Quad& quad : quads)
        for (const glm::vec2& corner : quad.position) cuts.push_back(corner[axis]);
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    return cuts;
}

TEST(SpriteGeometry, NineSliceKeepsCornersAtEverySize) {
    struct Case {
        glm::vec2 size;
        std::vector<float> xCuts;
        std::vector<float> yCuts;
    };
    const Case cases[] = {
        {{40, 20}, {0, 10, 34, 40}, {0, 4, 12, 20}},    // native
        {{200, 90}, {0, 10, 194, 200}, {0, 4, 82, 90}}, // stretched: corners stay
        {{8, 6}, {0, 5, 8}, {0, 2, 6}},                 // smaller than its borders: they share it in proportion
    };
    const Sprite sprite = Panel();
    std::vector<Quad> quads;
    for (const Case& test : cases) {
        sprite_geometry::Sliced(sprite, {{0, 0}, test.size}, true, quads);
        EXPECT_EQ(Cuts(quads, 0), test.xCuts) << test.size.x;
        EXPECT_EQ(Cuts(quads, 1), test.yCuts) << test.size.y;
        EXPECT_FLOAT_EQ(Area(quads), test.size.x * test.size.y);
    }

    // The corner quad samples exactly the corner of the picture, whatever the size.
    sprite_geometry::Sliced(sprite, {{5, 7}, {200, 90}}, true, quads);
    ASSERT_EQ(quads.size(), 9u);
    const Quad& topRight = quads.back();
    EXPECT_EQ(topRight.position[0], glm::vec2(5 + 194, 7 + 82));
    EXPECT_FLOAT_EQ(topRight.uv[0].x, 34.0f / 40);
    EXPECT_FLOAT_EQ(topRight.uv[0].y, 12.0f / 20);
    EXPECT_EQ(topRight.uv[2], glm::vec2(1, 1));

    sprite_geometry::Sliced(sprite, {{0, 0}, {200, 90}}, false, quads);
    EXPECT_EQ(quads.size(), 8u);
    EXPECT_FLOAT_EQ(Area(quads), 200.0f * 90 - 184 * 78);
}

TEST(SpriteGeometry, FillsCoverTheirAmount) {
    const Sprite sprite = Panel();
    const Rect rect{{0, 0}, {40, 20}};
    std::vector<Quad> quads;

    sprite_geometry::Filled(sprite, rect, FillMethod::HORIZONTAL, FillOrigin::LEFT, 0.25f, false, quads);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].position[2], glm::vec2(10, 20));
    EXPECT_EQ(quads[0].uv[2], glm::vec2(0.25f, 1));
    sprite_geometry::Filled(sprite, rect, FillMethod::VERTICAL, FillOrigin::TOP, 0.25f, false, quads);
    EXPECT_EQ(quads[0].position[0], glm::vec2(0, 15));
    EXPECT_EQ(quads[0].uv[0], glm::vec2(0, 0.75f));

    // Radial fills are exact at every eighth, where the sweep meets a corner or the middle of an edge.
    for (int eighths = 0; eighths <= 8; ++eighths) {
        sprite_geometry::Filled(sprite, rect, FillMethod::RADIAL_360, FillOrigin::BOTTOM, eighths / 8.0f, true, quads);
        EXPECT_NEAR(Area(quads), 40 * 20 * eighths / 8.0f, 1e-3) << eighths;
        for (const Quad& quad : quads)
            for (int corner = 0; corner < 4; ++corner) {
                // Texture coordinates follow positions, so the picture is cut, not squeezed.
                EXPECT_NEAR(quad.uv[corner].x, quad.position[corner].x / 40, 1e-5);
                EXPECT_NEAR(quad.uv[corner].y, quad.position[corner].y / 20, 1e-5);
            }
    }
    // A quarter clockwise from the bottom covers the bottom-left quarter; counter-clockwise the bottom-right.
    sprite_geometry::Filled(sprite, rect, FillMethod::RADIAL_360, FillOrigin::BOTTOM, 0.25f, true, quads);
    for (const Quad& quad : quads)
        for (const glm::vec2& corner : quad.position) EXPECT_LE(corner.x, 20 + 1e-4) << "clockwise";
    sprite_geometry::Filled(sprite, rect, FillMethod::RADIAL_360, FillOrigin::BOTTOM, 0.25f, false, quads);
    for (const Quad& quad : quads)
        for (const glm::vec2& corner : quad.position) EXPECT_GE(corner.x, 20 - 1e-4) << "counter-clockwise";

    sprite_geometry::Filled(sprite, rect, FillMethod::RADIAL_360, FillOrigin::LEFT, -1, true, quads);
    EXPECT_TRUE(quads.empty());
}

TEST(SpriteGeometry, TilesRepeatTheMiddleAndCutTheLast) {
    Sprite sprite;
    sprite.uv = {0, 0, 1, 1};
    sprite.size = {10, 10};
    std::vector<Quad> quads;
    sprite_geometry::Tiled(sprite, {{0, 0}, {25, 10}}, quads);
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[2].position[0], glm::vec2(20, 0));
    EXPECT_EQ(quads[2].position[2], glm::vec2(25, 10));
    EXPECT_FLOAT_EQ(quads[2].uv[2].x, 0.5f); // half a tile shows half the picture

    // With borders the corners stay whole and the middle repeats both ways.
    const Sprite panel = Panel(); // middle 24 x 8
    sprite_geometry::Tiled(panel, {{0, 0}, {16 + 48, 12 + 16}}, quads);
    EXPECT_EQ(quads.size(), 4u * 4u);
    EXPECT_FLOAT_EQ(Area(quads), 64.0f * 28);
}

} // namespace
} // namespace engine
