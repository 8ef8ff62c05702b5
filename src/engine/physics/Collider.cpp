#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/physics/Physics.h"

namespace engine {
namespace {

// Lets two boxes that touch along a shared face, or are exactly parallel, still count as overlapping.
constexpr float SEPARATION_SLACK = 1e-5f;

// The point of a box nearest to `point`.
glm::vec3 Nearest(const ColliderVolume& box, const glm::vec3& point) {
    const glm::vec3 local = glm::transpose(box.axes) * (point - box.center);
    return box.center + box.axes * glm::clamp(local, -box.halfSize, box.halfSize);
}

bool SphereTouches(const ColliderVolume& sphere, const ColliderVolume& other) {
    if (other.shape == ColliderVolume::Shape::SPHERE) {
        const float reach = sphere.radius + other.radius;
        const glm::vec3 between = other.center - sphere.center;
        return glm::dot(between, between) <= reach * reach;
    }
    const glm::vec3 between = Nearest(other, sphere.center) - sphere.center;
    return glm::dot(between, between) <= sphere.radius * sphere.radius;
}

// The separating-axis test of two turned boxes: their faces' normals and the products of their edges.
bool BoxesTouch(const ColliderVolume& a, const ColliderVolume& b) {
    const glm::vec3 between = b.center - a.center;
    const auto separates = [&](glm::vec3 axis) {
        const float length = glm::length(axis);
        if (length < SEPARATION_SLACK) return false; // parallel edges give no axis
        axis /= length;
        float reachA = 0;
        float reachB = 0;
        for (int i = 0; i < 3; ++i) {
            reachA += a.halfSize[i] * std::abs(glm::dot(a.axes[i], axis));
            reachB += b.halfSize[i] * std::abs(glm::dot(b.axes[i], axis));
        }
        return std::abs(glm::dot(between, axis)) > reachA + reachB + SEPARATION_SLACK;
    };
    for (int i = 0; i < 3; ++i)
        if (separates(a.axes[i]) || separates(b.axes[i])) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (separates(glm::cross(a.axes[i], b.axes[j]))) return false;
    return true;
}

} // namespace

bool ColliderVolume::Overlaps(const ColliderVolume& other) const {
    if (shape == Shape::SPHERE) return SphereTouches(*this, other);
    if (other.shape == Shape::SPHERE) return SphereTouches(other, *this);
    return BoxesTouch(*this, other);
}

void Collider::Describe(Description<Collider>& type) {
    type.Field("isTrigger", &Collider::isTrigger);
    type.Field("entersTriggers", &Collider::entersTriggers);
}

void Collider::OnEnable() {
    detail::JoinPhysics(*this);
}

void Collider::OnDisable() {
    detail::LeavePhysics(*this);
}

} // namespace engine
