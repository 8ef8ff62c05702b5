/*
 * Evaluates cubic curves in two and three dimensions as weighted sums of their four points.
 */
#include "foundation/utils/Bezier.h"

#include <algorithm>

namespace Harrowfen::Utils {
namespace {

template <typename V>
V Cubic(const V& start, const V& first, const V& second, const V& end, float t) {
    const float u = 1 - t;
    // The weights sum to 1: at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
    return u * u * u * start + 3 * u * u * t * first + 3 * u * t * t * second + t * t * t * end;
}

} // namespace

// With `relative`, p0 (10, 0) and c0 (0, 5) store c0 as (10, 5).
Bezier2D::Bezier2D(glm::vec2 p0, glm::vec2 c0, glm::vec2 c1, glm::vec2 p1, bool relative)
    : p0(p0), c0(relative ? p0 + c0 : c0), c1(relative ? p1 + c1 : c1), p1(p1) {}

glm::vec2 Bezier2D::GetPoint(float t) const {
    return Cubic(p0, c0, c1, p1, std::clamp(t, 0.0f, 1.0f));
}

Bezier3D::Bezier3D(glm::vec3 p0, glm::vec3 c0, glm::vec3 c1, glm::vec3 p1, bool relative)
    : p0(p0), c0(relative ? p0 + c0 : c0), c1(relative ? p1 + c1 : c1), p1(p1) {}

glm::vec3 Bezier3D::GetPoint(float t) const {
    return Cubic(p0, c0, c1, p1, std::clamp(t, 0.0f, 1.0f));
}

} // namespace Harrowfen::Utils
