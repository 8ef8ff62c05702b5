/*
 * Turns a sprite and a rectangle into textured quads and then into vertices of a draw list. The
 * shape functions clear and refill a vector the caller owns, and Emit later places those quads in
 * the world. Cuts are worked out as fractions of the sprite, which UvAt converts to page
 * coordinates at the end, so the shape code does not depend on where the sprite lies on its page.
 * Sliced and Tiled share SliceAxis for their borders; Tiled falls back to Sliced, and Sliced to
 * Simple, when there is nothing to repeat or to cut.
 */
#include "engine/render/SpriteGeometry.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"

namespace engine::sprite_geometry {
namespace {

/// Texture coordinates at a fraction of the sprite (0 0 bottom-left, 1 1 top-right).
glm::vec2 UvAt(const Sprite& sprite, glm::vec2 fraction) {
    // The differences are signed, so a v that falls towards the top works too: with uv 0 1 1 0,
    // the fraction 0.25 0.25 gives 0.25 0.75.
    return {sprite.uv.x + (sprite.uv.z - sprite.uv.x) * fraction.x,
            sprite.uv.y + (sprite.uv.w - sprite.uv.y) * fraction.y};
}

/// An axis-aligned quad from `low` to `high` in position, sampling the sprite between fractions `fLow` and `fHigh`.
Quad Box(const Sprite& sprite, glm::vec2 low, glm::vec2 high, glm::vec2 fLow, glm::vec2 fHigh) {
    Quad quad;
    quad.position[0] = {low.x, low.y};
    quad.position[1] = {high.x, low.y};
    quad.position[2] = {high.x, high.y};
    quad.position[3] = {low.x, high.y};
    quad.uv[0] = UvAt(sprite, {fLow.x, fLow.y});
    quad.uv[1] = UvAt(sprite, {fHigh.x, fLow.y});
    quad.uv[2] = UvAt(sprite, {fHigh.x, fHigh.y});
    quad.uv[3] = UvAt(sprite, {fLow.x, fHigh.y});
    return quad;
}

/// The cut lines of a nine-slice along one axis: positions and sprite fractions at the four lines.
struct Cuts {
    // Span i runs from line i to line i + 1. Squeezing moves the positions but not the fractions,
    // so a shrunken border still shows its whole picture.
    float position[4];
    float fraction[4];
};

// With start 0, length 30 and borders of 20 and 40, fit is 0.5 and the lines fall at 0, 10, 10 and
// 30: the middle closes up, but the borders do not cross.
Cuts SliceAxis(float start, float length, float native, float before, float after) {
    // Borders that do not fit share the length in their own proportion.
    const float borders = before + after;
    // The second test keeps a negative length without borders from dividing by zero.
    const float fit = borders > length && borders > 0 ? length / borders : 1.0f;
    Cuts cuts{};
    cuts.position[0] = start;
    cuts.position[1] = start + before * fit;
    cuts.position[2] = start + length - after * fit;
    cuts.position[3] = start + length;
    cuts.fraction[0] = 0;
    cuts.fraction[1] = native > 0 ? before / native : 0;
    cuts.fraction[2] = native > 0 ? 1 - after / native : 1;
    cuts.fraction[3] = 1;
    return cuts;
}

/// The point of the unit square's boundary in direction `degrees` (0 to the right, counter-clockwise).
glm::vec2 SquarePoint(float degrees) {
    const float radians = glm::radians(degrees);
    const glm::vec2 direction(std::cos(radians), std::sin(radians));
    // Dividing by the larger component pushes the point out to the square's side: 30 degrees gives
    // about 0.87 0.5, which becomes 1 0.58. The two components of a direction cannot both be zero,
    // so the divisor is positive.
    return direction / std::max(std::abs(direction.x), std::abs(direction.y));
}

} // namespace

void Simple(const Sprite& sprite, const Rect& rect, std::vector<Quad>& out) {
    out.clear();
    out.push_back(Box(sprite, rect.min, rect.Max(), {0, 0}, {1, 1}));
}

void Sliced(const Sprite& sprite, const Rect& rect, bool fillCenter, std::vector<Quad>& out) {
    out.clear();
    if (!sprite.HasBorder()) {
        // Without borders the whole sprite counts as the middle, so leaving the middle out leaves
        // nothing.
        if (fillCenter) Simple(sprite, rect, out);
        return;
    }
    const Cuts x = SliceAxis(rect.min.x, rect.size.x, sprite.size.x, sprite.border.x, sprite.border.z);
    const Cuts y = SliceAxis(rect.min.y, rect.size.y, sprite.size.y, sprite.border.y, sprite.border.w);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            if (!fillCenter && row == 1 && column == 1) continue;
            const glm::vec2 low(x.position[column], y.position[row]);
            const glm::vec2 high(x.position[column + 1], y.position[row + 1]);
            // A missing border or a closed middle gives a span of no length. A sprite with left
            // and right borders alone thus yields three quads, not nine.
            if (high.x - low.x <= 0 || high.y - low.y <= 0) continue;
            out.push_back(Box(sprite, low, high, {x.fraction[column], y.fraction[row]},
                              {x.fraction[column + 1], y.fraction[row + 1]}));
        }
}

void Filled(const Sprite& sprite, const Rect& rect, FillMethod method, FillOrigin origin, float amount, bool clockwise,
            std::vector<Quad>& out) {
    out.clear();
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0) return;
    if (method == FillMethod::HORIZONTAL || method == FillMethod::VERTICAL) {
        const int axis = method == FillMethod::HORIZONTAL ? 0 : 1;
        // An origin that does not suit the axis counts as the near edge: a horizontal fill from
        // TOP starts at the left.
        const bool fromFar = origin == (axis == 0 ? FillOrigin::RIGHT : FillOrigin::TOP);
        glm::vec2 low = rect.min, high = rect.Max();
        glm::vec2 fLow(0), fHigh(1);
        if (fromFar) {
            // Position and fraction are cut alike, so the picture is uncovered rather than
            // squeezed. From the right, with x from 10 to 210 and amount 0.25, low becomes 160 and
            // its fraction 0.75.
            low[axis] = high[axis] - rect.size[axis] * amount;
            fLow[axis] = 1 - amount;
        } else {
            high[axis] = low[axis] + rect.size[axis] * amount;
            fHigh[axis] = amount;
        }
        out.push_back(Box(sprite, low, high, fLow, fHigh));
        return;
    }

    // Radial: a fan from the centre over the boundary, broken at every corner and edge middle (each 45 degrees of
    // the unit square), so that every triangle's outer edge lies along one side of the rectangle.
    static constexpr float START[] = {270, 0, 90, 180}; // bottom, right, top, left
    // START is indexed by the enum's value, so its entries must stay in the order of FillOrigin.
    const float start = START[static_cast<int>(origin)];
    const float sweep = amount * 360.0f;
    const float direction = clockwise ? -1.0f : 1.0f;
    auto place = [&](glm::vec2 square) {
        // Maps -1..1 to 0..1, then onto the rectangle; the square point 1 0 lands on the middle of
        // the right edge.
        const glm::vec2 fraction = square * 0.5f + 0.5f;
        return std::pair{rect.min + fraction * rect.size, fraction};
    };
    const auto [center, centerFraction] = place({0, 0});
    float done = 0;
    // Clockwise from the top with amount 0.3, the sweep of 108 degrees goes 90 to 45, 45 to 0 and
    // 0 to -18. A full circle takes eight steps. The tolerance stops rounding from adding a sliver
    // at the end.
    while (done < sweep - 1e-4f) {
        const float from = start + direction * done;
        // The next multiple of 45 degrees in the direction of the sweep.
        const float steps = from / 45.0f;
        // The tolerance treats an angle just short of a multiple as having reached it; otherwise
        // the next step would be almost zero wide.
        float boundary = 45.0f * (clockwise ? std::ceil(steps - 1e-4f) - 1 : std::floor(steps + 1e-4f) + 1);
        float step = std::abs(boundary - from);
        step = std::min(step, sweep - done);
        const float to = from + direction * step;
        const auto [p0, f0] = place(SquarePoint(from));
        const auto [p1, f1] = place(SquarePoint(to));
        Quad quad;
        quad.position[0] = center;
        quad.position[1] = p0;
        quad.position[2] = p1;
        quad.position[3] = p1;
        quad.uv[0] = UvAt(sprite, centerFraction);
        quad.uv[1] = UvAt(sprite, f0);
        quad.uv[2] = UvAt(sprite, f1);
        quad.uv[3] = quad.uv[2];
        out.push_back(quad);
        done += step;
    }
}

void Tiled(const Sprite& sprite, const Rect& rect, std::vector<Quad>& out) {
    out.clear();
    if (rect.size.x <= 0 || rect.size.y <= 0) return;
    const Cuts x = SliceAxis(rect.min.x, rect.size.x, sprite.size.x, sprite.border.x, sprite.border.z);
    const Cuts y = SliceAxis(rect.min.y, rect.size.y, sprite.size.y, sprite.border.y, sprite.border.w);
    // The middle of the sprite is what repeats.
    const glm::vec2 tile(sprite.size.x - sprite.border.x - sprite.border.z,
                         sprite.size.y - sprite.border.y - sprite.border.w);
    // Borders that take up the whole sprite leave no middle to repeat, and the size would be a
    // zero or negative divisor below.
    if (tile.x <= 0 || tile.y <= 0) {
        Sliced(sprite, rect, true, out);
        return;
    }
    const auto countAlong = [](float length, float size) {
        // A length of 250 with tiles of 100 needs 3 repeats, the last one cut. The tolerance keeps
        // 300.001 at 3 instead of adding a hairline fourth.
        return length <= 0 ? 0 : static_cast<int>(std::ceil(length / size - 1e-4f));
    };
    const int columns = countAlong(x.position[2] - x.position[1], tile.x);
    const int rows = countAlong(y.position[2] - y.position[1], tile.y);
    // The 2 counts the border spans on each axis, and the product is taken in 64 bits so that it
    // cannot overflow an int. 100 by 40 repeats make 102 * 42 = 4284, which is over the limit.
    if (static_cast<long long>(columns + 2) * (rows + 2) > MAX_TILES) {
        LogWarning("$Graphics# sprite {} would repeat {} x {} times; drawn stretched", sprite.name, columns, rows);
        Sliced(sprite, rect, true, out);
        return;
    }
    // Spans along one axis: the border before, each repeat of the middle (the last one cut), the border after.
    struct Span {
        float low, high, fLow, fHigh;
    };
    auto spans = [](const Cuts& cuts, float size, int count, auto&& visit) {
        visit(Span{cuts.position[0], cuts.position[1], cuts.fraction[0], cuts.fraction[1]});
        for (int i = 0; i < count; ++i) {
            const float low = cuts.position[1] + size * i;
            const float high = std::min(low + size, cuts.position[2]);
            // The last repeat shows just the part that fits: cut to half, with middle fractions
            // 0.2 to 0.8, it ends at 0.5.
            const float cut = (high - low) / size;
            visit(Span{low, high, cuts.fraction[1], cuts.fraction[1] + (cuts.fraction[2] - cuts.fraction[1]) * cut});
        }
        visit(Span{cuts.position[2], cuts.position[3], cuts.fraction[2], cuts.fraction[3]});
    };
    spans(y, tile.y, rows, [&](const Span& row) {
        if (row.high - row.low <= 0) return;
        spans(x, tile.x, columns, [&](const Span& column) {
            if (column.high - column.low <= 0) return;
            out.push_back(Box(sprite, {column.low, row.low}, {column.high, row.high}, {column.fLow, row.fLow},
                              {column.fHigh, row.fHigh}));
        });
    });
}

void Emit(DrawList& list, DrawStyle style, SortKey key, const Sprite& sprite, std::span<const Quad> quads,
          const glm::mat4& transform, glm::u8vec4 color, glm::u8vec4 addColor) {
    if (quads.empty() || list.ShowsNothing(style, color)) return;
    // The style is a copy, so the caller's own is unchanged. It takes a plain pointer, which does
    // not keep the texture alive.
    style.texture = sprite.texture.get();
    auto corners = list.AddQuads(style, key, static_cast<int>(quads.size()));
    std::size_t index = 0;
    for (const Quad& quad : quads)
        for (int corner = 0; corner < 4; ++corner) {
            BatchVertex& vertex = corners[index++];
            // The w of 1 lets the translation apply. The resulting w is dropped, so the transform
            // must be affine, not a projection.
            vertex.position = glm::vec3(transform * glm::vec4(quad.position[corner], 0, 1));
            vertex.uv = quad.uv[corner];
            vertex.color = color;
            vertex.addColor = addColor;
        }
}

} // namespace engine::sprite_geometry
