// A sphere collider: balls, heads, round things to tap.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A sphere of `radius` around `center` in its node's space; the node's largest scale scales the radius.
class SphereCollider : public Collider {
public:
    static void Describe(Description<SphereCollider>& type);

    const glm::vec3& Center() const { return center; }
    void SetCenter(const glm::vec3& value) { center = value; }
    float Radius() const { return radius; }
    void SetRadius(float value) { radius = value; }

    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const override;
    Bounds WorldBounds() const override;
    ColliderVolume WorldVolume() const override;
    void AppendTriangles(std::vector<glm::vec3>& corners) const override;

private:
    glm::vec3 WorldCenter() const;
    float WorldRadius() const;

    glm::vec3 center{0};
    float radius = 0.5f;
};

} // namespace engine
