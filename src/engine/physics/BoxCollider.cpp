/*
 * Answers ray, bounds, volume and triangle queries for a box given in its node's space. Each query
 * reads the node's matrix afresh and stores nothing, so moving the node needs no update here.
 * Sizes are taken as absolute values throughout, so a negative size gives the same box as its
 * positive one.
 */
#include "engine/physics/BoxCollider.h"

#include <array>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "engine/scene/Node.h"

namespace engine {

ENGINE_REGISTER(BoxCollider);

void BoxCollider::Describe(Description<BoxCollider>& type) {
    type.Base<Collider>();
    type.Field("center", &BoxCollider::center);
    type.Field("size", &BoxCollider::size);
}

// Clips the ray against the box's three pairs of faces, keeping the latest entry and the earliest
// exit; the ray hits if entry does not come after exit. For a unit box at the origin and a ray
// from z = -5 along +z, entry is 4.5, exit 5.5, and the normal points to -z.
std::optional<RaycastHit> BoxCollider::Raycast(const Ray& ray, float maxDistance) const {
    // In the node's space the box lies along the axes; a point of the ray keeps its distance parameter there.
    const glm::mat4& toWorld = GetNode().LocalToWorld();
    const glm::mat4 toLocal = glm::inverse(toWorld);
    const glm::vec3 origin = glm::vec3(toLocal * glm::vec4(ray.origin, 1));
    // The 0 leaves out the node's translation. The direction is not normalised: under a scale of 2
    // it has half its length here, which keeps the parameter equal to the one along the world ray.
    const glm::vec3 direction = glm::vec3(toLocal * glm::vec4(ray.direction, 0));
    const glm::vec3 low = center - glm::abs(size) * 0.5f;
    const glm::vec3 high = center + glm::abs(size) * 0.5f;
    float nearest = -INFINITY;
    float furthest = maxDistance;
    int enteredAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to these faces never crosses them, and dividing would give infinities or
        // 0/0. It misses if it starts outside the pair; a start exactly on a face counts as
        // within.
        if (direction[axis] == 0) {
            if (origin[axis] < low[axis] || origin[axis] > high[axis]) return std::nullopt;
            continue;
        }
        float a = (low[axis] - origin[axis]) / direction[axis];
        float b = (high[axis] - origin[axis]) / direction[axis];
        // A ray running towards negative coordinates meets the high face first.
        if (a > b) std::swap(a, b);
        if (a > nearest) {
            nearest = a;
            enteredAxis = axis;
        }
        furthest = std::min(furthest, b);
        // As `furthest` began at maxDistance, this also drops boxes that lie beyond the ray's
        // reach.
        if (nearest > furthest) return std::nullopt;
    }
    // A ray that starts inside meets no surface from outside.
    if (enteredAxis < 0 || nearest < 0) return std::nullopt;
    glm::vec3 normal(0);
    normal[enteredAxis] = direction[enteredAxis] > 0 ? -1.0f : 1.0f;
    // The inverse transpose keeps the normal perpendicular to its face when the node is scaled
    // unevenly.
    const glm::vec3 worldNormal = glm::transpose(glm::inverse(glm::mat3(toWorld))) * normal;
    return RaycastHit{.point = ray.origin + ray.direction * nearest,
                      .normal = glm::normalize(worldNormal),
                      .distance = nearest,
                      .collider = Ref<Collider>(const_cast<BoxCollider*>(this))};
}

Bounds BoxCollider::WorldBounds() const {
    const glm::vec3 half = glm::abs(size) * 0.5f;
    return Bounds{center - half, center + half}.Transformed(GetNode().LocalToWorld());
}

// Each matrix column holds a box axis in world space, its length being the scale: column (0, 0, 2)
// with size 3 gives axis (0, 0, 1) and half size 3. An axis scaled to nothing becomes a zero
// vector instead of a division by zero.
ColliderVolume BoxCollider::WorldVolume() const {
    const glm::mat4& toWorld = GetNode().LocalToWorld();
    ColliderVolume volume{.shape = ColliderVolume::Shape::BOX, .center = glm::vec3(toWorld * glm::vec4(center, 1))};
    for (int axis = 0; axis < 3; ++axis) {
        const glm::vec3 column(toWorld[axis]);
        const float scale = glm::length(column);
        volume.axes[axis] = scale > 0 ? column / scale : glm::vec3(0);
        volume.halfSize[axis] = std::abs(size[axis]) * 0.5f * scale;
    }
    return volume;
}

// Appends 36 corners in world space, two triangles for each of six faces, after whatever the list
// already holds.
void BoxCollider::AppendTriangles(std::vector<glm::vec3>& corners) const {
    const glm::mat4& toWorld = GetNode().LocalToWorld();
    const glm::vec3 half = glm::abs(size) * 0.5f;
    const glm::vec3 middle = glm::vec3(toWorld * glm::vec4(center, 1));
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        for (const float side : {-1.0f, 1.0f}) {
            std::array<glm::vec3, 4> quad;
            for (int k = 0; k < 4; ++k) {
                glm::vec3 local = center;
                local[axis] += side * half[axis];
                // The corners run round the face as (-,-), (+,-), (+,+), (-,+) in u and v, so 0
                // and 2 are opposite and their midpoint is the face's centre.
                local[u] += (k == 1 || k == 2 ? 1.0f : -1.0f) * half[u];
                local[v] += (k >= 2 ? 1.0f : -1.0f) * half[v];
                quad[k] = glm::vec3(toWorld * glm::vec4(local, 1));
            }
            // Wound so that the front faces out, whatever the node's placement does to handedness.
            const glm::vec3 outward = (quad[0] + quad[2]) * 0.5f - middle;
            // With an unturned, unscaled node, the face at -x has a cross product along +x but
            // faces -x, so it is flipped. Both orders split the face along the diagonal from 0 to
            // 2.
            const bool flip = glm::dot(glm::cross(quad[1] - quad[0], quad[2] - quad[0]), outward) < 0;
            const std::array<int, 6> order = flip ? std::array{0, 2, 1, 0, 3, 2} : std::array{0, 1, 2, 0, 2, 3};
            for (int k : order) corners.push_back(quad[k]);
        }
    }
}

} // namespace engine
