#include "engine/text/DistanceField.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float FAR = 1e20f;
constexpr int EDGE = 128;

int FloorDivide(int value, int divisor) {
    return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}

int CeilDivide(int value, int divisor) {
    return -FloorDivide(-value, divisor);
}

/// Scratch space kept between glyphs, so that steady use allocates nothing.
struct Scratch {
    std::vector<float> outer;
    std::vector<float> inner;
    std::vector<float> line;
    std::vector<float> envelope;
    std::vector<int> parabolas;
    /// 1 / (2 d) for each distance d along a line, which turns the divisions of the envelope into products.
    std::vector<float> halfReciprocals;
};

/// Squared distances along one row or column, by the lower envelope of parabolas (Felzenszwalb and Huttenlocher).
void Transform1D(float* grid, int count, int stride, Scratch& scratch) {
    float* values = scratch.line.data();
    float* bounds = scratch.envelope.data();
    int* vertices = scratch.parabolas.data();
    bool allFar = true;
    bool allClose = true;
    for (int i = 0; i < count; ++i) {
        values[i] = grid[i * stride];
        allFar &= values[i] == FAR;
        allClose &= values[i] <= 1;
    }
    // Neighbours lie a cell or more apart, so no value of 1 or less can drop, and nothing reaches a line without
    // features: lines through the margins and through solid ink stay as they are.
    if (allFar || allClose) return;

    const float* halves = scratch.halfReciprocals.data();
    const auto intersection = [&](int q, int r) {
        return ((values[q] + float(q) * q) - (values[r] + float(r) * r)) * halves[q - r];
    };
    int k = 0;
    vertices[0] = 0;
    bounds[0] = -FAR;
    bounds[1] = FAR;
    for (int q = 1; q < count; ++q) {
        float s = intersection(q, vertices[k]);
        while (k > 0 && s <= bounds[k]) s = intersection(q, vertices[--k]);
        ++k;
        vertices[k] = q;
        bounds[k] = s;
        bounds[k + 1] = FAR;
    }
    k = 0;
    for (int q = 0; q < count; ++q) {
        while (bounds[k + 1] < q) ++k;
        const float d = float(q - vertices[k]);
        grid[q * stride] = d * d + values[vertices[k]];
    }
}

void Transform2D(std::vector<float>& grid, int width, int height, Scratch& scratch) {
    for (int x = 0; x < width; ++x) Transform1D(grid.data() + x, height, width, scratch);
    for (int y = 0; y < height; ++y) Transform1D(grid.data() + y * width, width, 1, scratch);
}

} // namespace

void BuildDistanceField(const GlyphCoverage& coverage, int oversample, int spread, DistanceField& out) {
    static Scratch scratch;
    const int s = oversample;
    const int left = FloorDivide(coverage.left, s) - spread;
    const int right = CeilDivide(coverage.left + coverage.width, s) + spread;
    const int top = CeilDivide(coverage.top, s) + spread;
    const int bottom = FloorDivide(coverage.top - coverage.height, s) - spread;
    out.width = right - left;
    out.height = top - bottom;
    out.left = left;
    out.top = top;

    const int gridWidth = out.width * s;
    const int gridHeight = out.height * s;
    const std::size_t cells = static_cast<std::size_t>(gridWidth) * gridHeight;
    scratch.outer.assign(cells, FAR);
    scratch.inner.assign(cells, 0.0f);
    const std::size_t longest = static_cast<std::size_t>(std::max(gridWidth, gridHeight));
    scratch.line.resize(longest);
    scratch.envelope.resize(longest + 1);
    scratch.parabolas.resize(longest);
    for (std::size_t d = scratch.halfReciprocals.size(); d < longest; ++d) {
        scratch.halfReciprocals.push_back(d == 0 ? 0.0f : 0.5f / float(d));
    }

    // A covered cell is inside; a partly covered one lies as far from the edge as its coverage is from a half.
    const int offsetX = coverage.left - left * s;
    const int offsetY = top * s - coverage.top;
    for (int y = 0; y < coverage.height; ++y) {
        for (int x = 0; x < coverage.width; ++x) {
            const int value = coverage.pixels[static_cast<std::size_t>(y) * coverage.width + x];
            if (value == 0) continue;
            const std::size_t cell = static_cast<std::size_t>(y + offsetY) * gridWidth + (x + offsetX);
            if (value == 255) {
                scratch.outer[cell] = 0;
                scratch.inner[cell] = FAR;
            } else {
                const float d = 0.5f - value / 255.0f;
                scratch.outer[cell] = d > 0 ? d * d : 0;
                scratch.inner[cell] = d < 0 ? d * d : 0;
            }
        }
    }
    Transform2D(scratch.outer, gridWidth, gridHeight, scratch);
    Transform2D(scratch.inner, gridWidth, gridHeight, scratch);

    // A pixel's distance is the mean over its cells: exact for a straight edge, and smooth near corners.
    out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
    const float scale = float(EDGE) / (float(spread) * s * s * s);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            float sum = 0;
            for (int sy = 0; sy < s; ++sy) {
                const std::size_t row = static_cast<std::size_t>(y * s + sy) * gridWidth + x * s;
                for (int sx = 0; sx < s; ++sx) {
                    sum += std::sqrt(scratch.inner[row + sx]) - std::sqrt(scratch.outer[row + sx]);
                }
            }
            const float value = std::round(EDGE + sum * scale);
            out.pixels[static_cast<std::size_t>(y) * out.width + x] =
                static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f));
        }
    }
}

} // namespace engine
