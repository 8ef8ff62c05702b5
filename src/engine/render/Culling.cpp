/*
 * Grows and moves axis-aligned boxes, and tests them against the planes of a view. `Frustum` turns
 * a matrix into six inward-facing planes once, and `Sees` then needs only a signed distance for
 * each plane.
 */
#include "engine/render/Culling.h"

#include <glm/geometric.hpp>

namespace engine {

void Bounds::Encapsulate(const glm::vec3& point) {
    min = glm::min(min, point);
    max = glm::max(max, point);
}

void Bounds::Encapsulate(const Bounds& other) {
    // An empty box has its infinities reversed, so taking in its corners would stretch this one
    // over all space.
    if (other.Empty()) return;
    Encapsulate(other.min);
    Encapsulate(other.max);
}

bool Bounds::Contains(const glm::vec3& point) const {
    return glm::all(glm::greaterThanEqual(point, min)) && glm::all(glm::lessThanEqual(point, max));
}

Bounds Bounds::Transformed(const glm::mat4& matrix) const {
    if (Empty()) return {};
    // The centre moves with the matrix; the half size becomes the sum of the absolute axes it spans.
    const glm::vec3 center = glm::vec3(matrix * glm::vec4(Center(), 1));
    const glm::vec3 half = (max - min) * 0.5f;
    glm::vec3 extent(0);
    // A box of half size 1 turned 45 degrees about z reaches 0.707 + 0.707, about 1.414, along x
    // and y.
    for (int axis = 0; axis < 3; ++axis) extent += glm::abs(glm::vec3(matrix[axis])) * half[axis];
    return {center - extent, center + extent};
}

Frustum::Frustum(const glm::mat4& m) {
    // glm indexes by column first, so each row is gathered across the columns. A visible point has
    // -w <= x <= w, hence the planes row3 + row0 and row3 - row0, and likewise for y and z.
    const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    planes = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
    for (auto& plane : planes) {
        const float length = glm::length(glm::vec3(plane));
        if (length > 0) plane /= length;
    }
}

bool Frustum::Sees(const Bounds& bounds) const {
    if (bounds.Empty()) return false;
    for (const auto& plane : planes) {
        // The corner furthest along the plane's normal: when even it lies behind, the whole box does.
        const glm::vec3 corner(plane.x >= 0 ? bounds.max.x : bounds.min.x, plane.y >= 0 ? bounds.max.y : bounds.min.y,
                               plane.z >= 0 ? bounds.max.z : bounds.min.z);
        if (glm::dot(glm::vec3(plane), corner) + plane.w < 0) return false;
    }
    return true;
}

bool Frustum::Sees(const glm::vec3& point) const {
    for (const auto& plane : planes)
        if (glm::dot(glm::vec3(plane), point) + plane.w < 0) return false;
    return true;
}

} // namespace engine
