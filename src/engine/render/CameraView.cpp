/*
 * Builds a camera's matrices once, then converts points between world, viewport and screen space.
 * Viewport space is the middle step: `WorldToScreen` projects into it and then scales to pixels,
 * while `ScreenToWorld` undoes the scaling and rebuilds the point from the lens and placement,
 * without the inverse matrix. The z passes through as a distance in world units, which is what
 * makes the way back possible. `GameArea` separately picks the part of a window to draw in.
 */
#include "engine/render/CameraView.h"

#include <algorithm>
#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

CameraView::CameraView(const glm::vec3& position, const glm::quat& rotation, const Lens& lens,
                       const PixelRect& viewport)
    : lens(lens), viewport(viewport), position(position), rotation(rotation) {
    const glm::mat4 placement = glm::translate(glm::mat4(1), position) * glm::mat4_cast(rotation);
    // The placement carries camera space into the world, so its inverse brings the world in front
    // of the camera.
    view = glm::inverse(placement);
    const float aspect = Aspect();
    if (lens.kind == ProjectionKind::PERSPECTIVE) {
        // The LH_NO form looks along +z and gives clip depth from -1 to 1, the range `Frustum`
        // expects when it takes its planes from the combined matrix.
        projection = glm::perspectiveLH_NO(glm::radians(lens.fieldOfView), aspect, lens.nearPlane, lens.farPlane);
    } else {
        const float halfHeight = lens.orthographicSize;
        const float halfWidth = halfHeight * aspect;
        projection = glm::orthoLH_NO(-halfWidth, halfWidth, -halfHeight, halfHeight, lens.nearPlane, lens.farPlane);
    }
    viewProjection = projection * view;
    inverseViewProjection = glm::inverse(viewProjection);
}

float CameraView::Aspect() const {
    return viewport.height > 0 ? static_cast<float>(viewport.width) / static_cast<float>(viewport.height) : 1.0f;
}

glm::vec3 CameraView::WorldToViewport(const glm::vec3& world) const {
    const glm::vec4 inView = view * glm::vec4(world, 1);
    const glm::vec4 clip = projection * inView;
    // For a perspective lens w is the distance in front of the camera, so a point level with the
    // camera would divide by zero. Points behind keep their negative w and come out mirrored,
    // which callers can tell by the sign of the returned z.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, inView.z};
}

glm::vec3 CameraView::ViewportToWorld(const glm::vec3& point) const {
    const glm::vec2 ndc(point.x * 2 - 1, point.y * 2 - 1);
    const float distance = point.z;
    glm::vec3 inView;
    if (lens.kind == ProjectionKind::PERSPECTIVE) {
        const float tanHalf = std::tan(glm::radians(lens.fieldOfView) / 2);
        // The visible area widens with distance: at 60 degrees, aspect 1 and distance 10, the
        // right edge lies 10 * tan(30°), about 5.77 units, from the centre. With an orthographic
        // lens the distance only moves the point forward.
        inView = {ndc.x * tanHalf * Aspect() * distance, ndc.y * tanHalf * distance, distance};
    } else {
        inView = {ndc.x * lens.orthographicSize * Aspect(), ndc.y * lens.orthographicSize, distance};
    }
    return position + rotation * inView;
}

glm::vec3 CameraView::ScreenToViewport(const glm::vec3& screen) const {
    // The minimum of 1 keeps an empty rectangle from dividing by zero.
    return {(screen.x - static_cast<float>(viewport.x)) / static_cast<float>(std::max(viewport.width, 1)),
            (screen.y - static_cast<float>(viewport.y)) / static_cast<float>(std::max(viewport.height, 1)), screen.z};
}

glm::vec3 CameraView::ViewportToScreen(const glm::vec3& point) const {
    return {static_cast<float>(viewport.x) + point.x * static_cast<float>(viewport.width),
            static_cast<float>(viewport.y) + point.y * static_cast<float>(viewport.height), point.z};
}

glm::vec3 CameraView::WorldToScreen(const glm::vec3& world) const {
    return ViewportToScreen(WorldToViewport(world));
}

glm::vec3 CameraView::ScreenToWorld(const glm::vec3& screen) const {
    return ViewportToWorld(ScreenToViewport(screen));
}

Ray CameraView::ScreenPointToRay(glm::vec2 screen) const {
    const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
    if (lens.kind == ProjectionKind::ORTHOGRAPHIC)
        return {ScreenToWorld({screen.x, screen.y, lens.nearPlane}), forward};
    // Any positive distance would give the same direction; 0 would put the point on the camera
    // itself and leave nothing to normalise.
    const glm::vec3 through = ScreenToWorld({screen.x, screen.y, 1});
    return {position, glm::normalize(through - position)};
}

glm::vec4 CameraView::WorldToScreenRect(const glm::vec3& low, const glm::vec3& high) const {
    glm::vec2 min(INFINITY), max(-INFINITY);
    for (int corner = 0; corner < 8; ++corner) {
        // The three bits of `corner` choose low or high for x, y and z: corner 5 takes high x, low
        // y, high z.
        const glm::vec3 point(corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y, corner & 4 ? high.z : low.z);
        const glm::vec3 screen = WorldToScreen(point);
        if (screen.z <= 0) continue;
        min = glm::min(min, glm::vec2(screen));
        max = glm::max(max, glm::vec2(screen));
    }
    // With no corner in front, min is still infinite and above max, and the result is an all-zero
    // rectangle.
    if (min.x > max.x) return glm::vec4(0);
    return {min, max};
}

glm::vec4 CameraView::ScreenToViewportRect(const glm::vec4& screen) const {
    const glm::vec3 low = ScreenToViewport({screen.x, screen.y, 0});
    const glm::vec3 high = ScreenToViewport({screen.z, screen.w, 0});
    return {low.x, low.y, high.x, high.y};
}

glm::vec4 CameraView::ViewportToScreenRect(const glm::vec4& rect) const {
    const glm::vec3 low = ViewportToScreen({rect.x, rect.y, 0});
    const glm::vec3 high = ViewportToScreen({rect.z, rect.w, 0});
    return {low.x, low.y, high.x, high.y};
}

PixelRect GameArea(glm::ivec2 window) {
    if (window.x <= 0 || window.y <= 0) return {0, 0, 0, 0};
    const float aspect = static_cast<float>(window.x) / static_cast<float>(window.y);
    // The small tolerance keeps float rounding from giving a 3:4 window side bars. A 1920 by 1080
    // window is wider, so it gets a column 810 pixels wide starting at x 555.
    if (aspect <= WIDEST_ASPECT + 1e-4f) return {0, 0, window.x, window.y};
    const int width = static_cast<int>(std::lround(static_cast<float>(window.y) * WIDEST_ASPECT));
    return {(window.x - width) / 2, 0, width, window.y};
}

} // namespace engine
