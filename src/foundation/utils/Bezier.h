// Cubic Bézier curves as records: the paths of flying rewards.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Harrowfen::Utils {

struct Bezier2D {
    glm::vec2 p0{0};
    glm::vec2 c0{0};
    glm::vec2 c1{0};
    glm::vec2 p1{0};

    Bezier2D() = default;
    /// With `relative`, c0 is an offset from p0 and c1 an offset from p1.
    Bezier2D(glm::vec2 p0, glm::vec2 c0, glm::vec2 c1, glm::vec2 p1, bool relative);

    /// The point at t, clamped to 0..1 first.
    glm::vec2 GetPoint(float t) const;
};

struct Bezier3D {
    glm::vec3 p0{0};
    glm::vec3 c0{0};
    glm::vec3 c1{0};
    glm::vec3 p1{0};

    Bezier3D() = default;
    /// With `relative`, c0 is an offset from p0 and c1 an offset from p1.
    Bezier3D(glm::vec3 p0, glm::vec3 c0, glm::vec3 c1, glm::vec3 p1, bool relative);

    /// The point at t, clamped to 0..1 first.
    glm::vec3 GetPoint(float t) const;
};

} // namespace Harrowfen::Utils
