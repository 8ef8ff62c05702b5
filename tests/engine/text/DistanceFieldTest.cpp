#include <cmath>

#include <gtest/gtest.h>

#include "engine/text/DistanceField.h"
#include "engine/text/GlyphAtlas.h"

namespace engine {
namespace {

constexpr int SPREAD = 6;
constexpr int OVERSAMPLE = 2;

/// A disc drawn with exact coverage (16 x 16 samples a pixel), at `scale` times the field's resolution.
GlyphCoverage Disc(float radius, int scale) {
    GlyphCoverage disc;
    const int size = static_cast<int>(std::ceil(2 * radius * scale));
    disc.width = disc.height = size;
    disc.left = 0;
    disc.top = size;
    disc.pixels.resize(static_cast<std::size_t>(size) * size);
    const float centre = radius * scale;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            int inside = 0;
            for (int sy = 0; sy < 16; ++sy) {
                for (int sx = 0; sx < 16; ++sx) {
                    const float dx = x + (sx + 0.5f) / 16 - centre;
                    const float dy = y + (sy + 0.5f) / 16 - centre;
                    if (dx * dx + dy * dy <= centre * centre) ++inside;
                }
            }
            disc.pixels[static_cast<std::size_t>(y) * size + x] = static_cast<std::uint8_t>(inside * 255 / 256);
        }
    }
    return disc;
}

// Within a third of a pixel anywhere in the spread and a seventh on average: finer than a screen pixel at the sizes
// text is drawn.
TEST(DistanceField, DistancesFollowTheOutline) {
    constexpr float RADIUS = 14.3f;
    DistanceField field;
    BuildDistanceField(Disc(RADIUS, OVERSAMPLE), OVERSAMPLE, SPREAD, field);
    EXPECT_EQ(field.width, static_cast<int>(std::ceil(2 * RADIUS)) + 2 * SPREAD);
    EXPECT_EQ(field.left, -SPREAD);

    double error = 0;
    int samples = 0;
    for (int y = 0; y < field.height; ++y) {
        for (int x = 0; x < field.width; ++x) {
            // Pixel centres relative to the disc's centre, y up from the field's top.
            const float px = field.left + x + 0.5f - RADIUS;
            const float py = field.top - y - 0.5f - (std::ceil(2 * RADIUS) - RADIUS);
            const float exact = RADIUS - std::hypot(px, py);
            if (std::abs(exact) > SPREAD - 1) continue;
            const int value = field.pixels[static_cast<std::size_t>(y) * field.width + x];
            const float measured = (value - atlas::EDGE_VALUE) / 128.0f * SPREAD;
            EXPECT_NEAR(measured, exact, 0.35f) << x << "," << y;
            error += std::abs(measured - exact);
            ++samples;
        }
    }
    EXPECT_LT(error / samples, 1.0 / 7);
}

TEST(DistanceField, FarPixelsSaturate) {
    DistanceField field;
    BuildDistanceField(Disc(20, OVERSAMPLE), OVERSAMPLE, SPREAD, field);
    EXPECT_EQ(field.pixels.front(), 0);
    EXPECT_EQ(field.pixels[static_cast<std::size_t>(field.height / 2) * field.width + field.width / 2], 255);
}

} // namespace
} // namespace engine
