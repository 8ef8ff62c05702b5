// How a camera maps the world to its rectangle of the screen, and back.
#pragma once

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Graphics.h"

namespace engine {

enum class ProjectionKind : std::uint8_t { PERSPECTIVE, ORTHOGRAPHIC };

struct Lens {
    ProjectionKind kind = ProjectionKind::PERSPECTIVE;
    /// Vertical, in degrees.
    float fieldOfView = 60;
    /// Half the height that an orthographic camera sees, in world units.
    float orthographicSize = 5;
    float nearPlane = 0.3f;
    float farPlane = 1000;
};

/// A line from `origin` along `direction` (unit length).
struct Ray {
    glm::vec3 origin{0};
    glm::vec3 direction{0, 0, 1};
};

/// A camera's matrices for one placement, lens and rectangle. Space is left-handed with y up; the camera looks along
/// its +z. Screen points are pixels of the target from its bottom-left corner; viewport points run 0..1 across the
/// camera's rectangle. The z of a screen or viewport point is the distance in front of the camera, in world units.
class CameraView {
public:
    CameraView() = default;
    CameraView(const glm::vec3& position, const glm::quat& rotation, const Lens& lens, const PixelRect& viewport);

    const glm::mat4& View() const { return view; }
    const glm::mat4& Projection() const { return projection; }
    const glm::mat4& ViewProjection() const { return viewProjection; }
    const PixelRect& Viewport() const { return viewport; }
    const Lens& GetLens() const { return lens; }
    float Aspect() const;

    glm::vec3 WorldToScreen(const glm::vec3& world) const;
    glm::vec3 ScreenToWorld(const glm::vec3& screen) const;
    glm::vec3 WorldToViewport(const glm::vec3& world) const;
    glm::vec3 ViewportToWorld(const glm::vec3& viewportPoint) const;
    glm::vec3 ScreenToViewport(const glm::vec3& screen) const;
    glm::vec3 ViewportToScreen(const glm::vec3& viewportPoint) const;
    /// From the camera through a screen point (for an orthographic camera, from its near plane, straight ahead).
    Ray ScreenPointToRay(glm::vec2 screen) const;

    /// The screen rectangle (min xy, max xy) around a box of the world, e.g. an element that a loading screen
    /// must cover; nothing of the box behind the camera counts.
    glm::vec4 WorldToScreenRect(const glm::vec3& low, const glm::vec3& high) const;
    /// Screen and viewport rectangles (min xy, max xy) of this camera.
    glm::vec4 ScreenToViewportRect(const glm::vec4& screen) const;
    glm::vec4 ViewportToScreenRect(const glm::vec4& viewportRect) const;

private:
    Lens lens;
    PixelRect viewport{0, 0, 1, 1};
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
    glm::mat4 view{1};
    glm::mat4 projection{1};
    glm::mat4 viewProjection{1};
    glm::mat4 inverseViewProjection{1};
};

/// The part of the window that the game fills: all of it from 9:21 to 3:4, and a centred 3:4 column with side bars
/// on wider windows.
PixelRect GameArea(glm::ivec2 windowPixels);
inline constexpr float WIDEST_ASPECT = 3.0f / 4.0f;

} // namespace engine
