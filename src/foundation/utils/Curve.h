// Bézier formulas in 3-D. The end points come first in the argument lists; t is not clamped, so values outside
// 0..1 extrapolate.
#pragma once

#include <glm/vec3.hpp>

namespace Harrowfen::Utils {

class Curve {
public:
    Curve() = delete;

    /// The cubic from p0 to p1 with control points cp0 and cp1.
    static glm::vec3 CalculateBezier(glm::vec3 p0, glm::vec3 p1, glm::vec3 cp0, glm::vec3 cp1, float t);
    /// The quadratic from p0 to p1 with control point cp0.
    static glm::vec3 CalculateBezier(glm::vec3 p0, glm::vec3 p1, glm::vec3 cp0, float t);
    /// The tangent of the cubic.
    static glm::vec3 CalculateBezierDerivative(glm::vec3 p0, glm::vec3 p1, glm::vec3 cp0, glm::vec3 cp1, float t);
};

} // namespace Harrowfen::Utils
