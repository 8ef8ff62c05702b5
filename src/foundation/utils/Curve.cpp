/*
 * Evaluates Bézier points and tangents directly from their polynomial forms.
 */
#include "foundation/utils/Curve.h"

#include "foundation/utils/Bezier.h"

namespace Harrowfen::Utils {

glm::vec3 Curve::CalculateBezier(glm::vec3 p0, glm::vec3 p1, glm::vec3 cp0, glm::vec3 cp1, float t) {
    return CubicBezier(p0, cp0, cp1, p1, t);
}

glm::vec3 Curve::CalculateBezier(glm::vec3 p0, glm::vec3 p1, glm::vec3 cp0, float t) {
    const float u = 1 - t;
    return u * u * p0 + 2 * u * t * cp0 + t * t * p1;
}

glm::vec3 Curve::CalculateBezierDerivative(glm::vec3 p0, glm::vec3 p1, glm::vec3 cp0, glm::vec3 cp1, float t) {
    const float u = 1 - t;
    // The weights sum to 3, not 1, and the result is not normalized: at t = 0 it is 3 · (cp0 −
    // p0).
    return 3 * u * u * (cp0 - p0) + 6 * u * t * (cp1 - cp0) + 3 * t * t * (p1 - cp1);
}

} // namespace Harrowfen::Utils
