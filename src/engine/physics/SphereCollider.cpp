/*
 * Answers the collider queries for a sphere by formula, and cuts it into triangles only when asked
 * for its surface. Every query derives the world centre and radius from the node at the time of
 * the call, so nothing is cached that a moving node could make stale.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/scene/Node.h"

namespace engine {
namespace {

// How finely the sphere's surface is cut into triangles for building navigation meshes.
constexpr int RINGS = 6;
constexpr int SEGMENTS = 12;

} // namespace

ENGINE_REGISTER(SphereCollider);

void SphereCollider::Describe(Description<SphereCollider>& type) {
    type.Base<Collider>();
    type.Field("center", &SphereCollider::center);
    type.Field("radius", &SphereCollider::radius);
}

glm::vec3 SphereCollider::WorldCenter() const {
    return GetNode().TransformPoint(center);
}

// Absolute values keep the radius from going negative under a mirrored scale: radius 0.5 with
// scale (1, -4, 2) gives 2.
float SphereCollider::WorldRadius() const {
    const glm::vec3 scale = glm::abs(GetNode().LossyScale());
    return std::abs(radius) * std::max({scale.x, scale.y, scale.z});
}

// Solves t² + 2bt + c = 0 for the nearer root, which holds only for a direction of unit length.
// From 5 units away, straight at a sphere of radius 1: c = 24, b = -5, the discriminant is 1 and
// the distance 4.
std::optional<RaycastHit> SphereCollider::Raycast(const Ray& ray, float maxDistance) const {
    const glm::vec3 middle = WorldCenter();
    const float r = WorldRadius();
    const glm::vec3 toOrigin = ray.origin - middle;
    const float c = glm::dot(toOrigin, toOrigin) - r * r;
    if (c < 0) return std::nullopt; // starts inside
    const float b = glm::dot(toOrigin, ray.direction);
    const float discriminant = b * b - c;
    // A positive b means the sphere lies behind the origin. With c not negative, the root is at
    // most -b, so the distance cannot be negative.
    if (b > 0 || discriminant < 0) return std::nullopt;
    const float distance = -b - std::sqrt(discriminant);
    if (distance > maxDistance) return std::nullopt;
    const glm::vec3 point = ray.origin + ray.direction * distance;
    const glm::vec3 outward = point - middle;
    // A sphere of radius 0 has no outward direction to divide out, so its normal faces back along
    // the ray.
    return RaycastHit{.point = point,
                      .normal = r > 0 ? outward / r : -ray.direction,
                      .distance = distance,
                      .collider = Ref<Collider>(const_cast<SphereCollider*>(this))};
}

Bounds SphereCollider::WorldBounds() const {
    const glm::vec3 middle = WorldCenter();
    const glm::vec3 reach(WorldRadius());
    return {middle - reach, middle + reach};
}

ColliderVolume SphereCollider::WorldVolume() const {
    return {.shape = ColliderVolume::Shape::SPHERE, .center = WorldCenter(), .radius = WorldRadius()};
}

void SphereCollider::AppendTriangles(std::vector<glm::vec3>& corners) const {
    const glm::vec3 middle = WorldCenter();
    const float r = WorldRadius();
    const auto at = [&](int ring, int segment) {
        const float polar = glm::pi<float>() * static_cast<float>(ring) / RINGS;
        const float around = glm::two_pi<float>() * static_cast<float>(segment) / SEGMENTS;
        return middle +
               r * glm::vec3(std::sin(polar) * std::cos(around), std::cos(polar), std::sin(polar) * std::sin(around));
    };
    // Swaps two corners when the cross product points towards the centre, so that each triangle
    // faces outward whatever order it came in.
    const auto add = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c) {
        if (glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - middle) < 0) std::swap(b, c);
        corners.insert(corners.end(), {a, b, c});
    };
    for (int ring = 0; ring < RINGS; ++ring)
        for (int segment = 0; segment < SEGMENTS; ++segment) {
            const glm::vec3 a = at(ring, segment);
            const glm::vec3 b = at(ring, segment + 1);
            const glm::vec3 c = at(ring + 1, segment + 1);
            const glm::vec3 d = at(ring + 1, segment);
            // The first and last rings meet at the poles, where two of the four corners coincide
            // and one triangle would be flat. Leaving those out gives 12 × (1 + 4 × 2 + 1) = 120
            // triangles.
            if (ring > 0) add(a, b, c);
            if (ring < RINGS - 1) add(a, c, d);
        }
}

} // namespace engine
