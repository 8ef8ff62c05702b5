/*
 * Turns a list of points into a camera-facing strip of quads, one for each pair of neighbouring
 * points. Collect brings the points into world space, measures the length run up to each, then
 * walks the segments and writes four corners apiece. Position along the line drives the width
 * curve, the gradient and the texture's u, so the whole line is measured before the first corner
 * is written.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// A sharp corner's miter grows as 1/cos of half its angle; beyond this it is cut, as a thin spike would look wrong.
constexpr float MITER_LIMIT = 2;

} // namespace

void LineRenderer::Describe(Description<LineRenderer>& type) {
    type.Base<Renderer>();
    type.Field("points", &LineRenderer::points);
    type.Field("worldSpace", &LineRenderer::worldSpace);
    type.Field("width", &LineRenderer::width);
    type.Field("widthCurve", &LineRenderer::widthCurve);
    type.Field("colors", &LineRenderer::colors);
    type.Field("textureMode", &LineRenderer::textureMode);
}
ENGINE_REGISTER(LineRenderer);

// An index past the end is ignored; this never makes the line longer.
void LineRenderer::SetPoint(std::size_t index, const glm::vec3& point) {
    if (index < points.size()) points[index] = point;
}

void LineRenderer::Collect(RenderContext& context) {
    const std::size_t count = points.size();
    if (count < 2 || width <= 0) return;
    // Scratch kept between calls and shared by all line renderers, so two calls must not overlap.
    static std::vector<glm::vec3> world;
    static std::vector<float> along;
    world.resize(count);
    along.resize(count);
    const glm::mat4& toWorld = GetNode().LocalToWorld();
    for (std::size_t i = 0; i < count; ++i)
        world[i] = worldSpace ? points[i] : glm::vec3(toWorld * glm::vec4(points[i], 1));
    along[0] = 0;
    for (std::size_t i = 1; i < count; ++i) along[i] = along[i - 1] + glm::length(world[i] - world[i - 1]);
    const float length = along.back();
    // Points that all coincide leave no length to divide by below.
    if (length <= 0) return;

    const glm::mat4 cameraToWorld = glm::inverse(context.view.View());
    const glm::vec3 eye(cameraToWorld[3]);
    const glm::vec3 forward = glm::normalize(glm::vec3(cameraToWorld[2]));
    const bool perspective = context.view.GetLens().kind == ProjectionKind::PERSPECTIVE;
    auto side = [&](std::size_t i) {
        // The strip turns to face the camera: across it is perpendicular to the line and to the view.
        const glm::vec3 toward = perspective ? world[i] - eye : forward;
        const glm::vec3 before = i > 0 ? glm::normalize(world[i] - world[i - 1]) : glm::vec3(0);
        const glm::vec3 after = i + 1 < count ? glm::normalize(world[i + 1] - world[i]) : glm::vec3(0);
        glm::vec3 tangent = before + after;
        // Where the line doubles straight back the two directions cancel, so one segment alone
        // gives the direction.
        if (glm::length(tangent) < 1e-6f) tangent = after != glm::vec3(0) ? after : before;
        glm::vec3 across = glm::cross(tangent, toward);
        const float size = glm::length(across);
        // Seen end on, the strip has no way to widen and closes to nothing here.
        if (size < 1e-6f) return glm::vec3(0);
        across /= size;
        // Keep the strip's width at a corner by lengthening the miter.
        const glm::vec3 segment = i > 0 ? before : after;
        glm::vec3 normal = glm::cross(segment, toward);
        const float normalSize = glm::length(normal);
        if (normalSize > 1e-6f) {
            // This is the cosine of half the turn. In a line flat to the view, a right-angle turn
            // gives 0.707 and a factor of 1.41; a turn of 120 degrees gives 0.5 and reaches the
            // limit.
            const float cosine = std::abs(glm::dot(across, normal / normalSize));
            across *= std::min(1.0f / std::max(cosine, 1e-3f), MITER_LIMIT);
        }
        return across;
    };

    const bool tiled = textureMode == LineTextureMode::TILE;
    auto corners = context.list.AddQuads(Style(nullptr, nullptr), Key(), static_cast<int>(count - 1));
    glm::vec3 lastSide = side(0);
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const glm::vec3 nextSide = side(i + 1);
        const float t0 = along[i] / length, t1 = along[i + 1] / length;
        const float w0 = width * widthCurve.EvaluateOr(t0, 1) / 2;
        const float w1 = width * widthCurve.EvaluateOr(t1, 1) / 2;
        // Tiles are counted by the base width, not the curve's: with width 0.1, a point 0.25 along
        // has u 2.5.
        const float u0 = tiled ? along[i] / width : t0, u1 = tiled ? along[i + 1] / width : t1;
        const glm::u8vec4 c0 = VertexColor(colors.Evaluate(t0)), c1 = VertexColor(colors.Evaluate(t1));
        BatchVertex* quad = &corners[i * 4];
        quad[0] = {world[i] - lastSide * w0, {u0, 1}, c0, {}};
        quad[1] = {world[i + 1] - nextSide * w1, {u1, 1}, c1, {}};
        quad[2] = {world[i + 1] + nextSide * w1, {u1, 0}, c1, {}};
        quad[3] = {world[i] + lastSide * w0, {u0, 0}, c0, {}};
        // The next quad starts on the edge where this one ended, so no gap opens at a corner.
        lastSide = nextSide;
    }
}

} // namespace engine
