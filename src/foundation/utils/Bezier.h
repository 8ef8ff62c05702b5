// Cubic Bézier curves as records: the paths of flying rewards.
#pragma once

#include <algorithm>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Harrowfen::Utils {

/// The cubic from `start` to `end` with control points `first` and `second`; t is not clamped.
template <typename V>
V CubicBezier(const V& start, const V& first, const V& second, const V& end, float t) {
    const float u = 1 - t;
    return u * u * u * start + 3 * u * u * t * first + 3 * u * t * t * second + t * t * t * end;
}

/// A cubic curve in 2-D or 3-D, from p0 to p1 with control points c0 and c1.
template <typename V>
struct BezierCurve {
    V p0{0};
    V c0{0};
    V c1{0};
    V p1{0};

    BezierCurve() = default;
    /// With `relative`, c0 is an offset from p0 and c1 an offset from p1.
    BezierCurve(V p0, V c0, V c1, V p1, bool relative)
        : p0(p0), c0(relative ? p0 + c0 : c0), c1(relative ? p1 + c1 : c1), p1(p1) {}

    /// The point at t, clamped to 0..1 first.
    V GetPoint(float t) const { return CubicBezier(p0, c0, c1, p1, std::clamp(t, 0.0f, 1.0f)); }
};

using Bezier2D = BezierCurve<glm::vec2>;
using Bezier3D = BezierCurve<glm::vec3>;

} // namespace Harrowfen::Utils
