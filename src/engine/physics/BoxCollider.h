// A box collider: crates, walls, the volumes of trigger areas.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A box of `size` around `center`, both in its node's space, turned and scaled with the node.
class BoxCollider : public Collider {
public:
    static void Describe(Description<BoxCollider>& type);

    const glm::vec3& Center() const { return center; }
    void SetCenter(const glm::vec3& value) { center = value; }
    const glm::vec3& Size() const { return size; }
    void SetSize(const glm::vec3& value) { size = value; }

    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance) const override;
    Bounds WorldBounds() const override;
    ColliderVolume WorldVolume() const override;
    void AppendTriangles(std::vector<glm::vec3>& corners) const override;

private:
    glm::vec3 center{0};
    glm::vec3 size{1};
};

} // namespace engine
