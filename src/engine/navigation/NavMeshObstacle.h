// Something that stands in the way of agents while it is switched on: a resting animal, a cart, a fallen tree.
#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/Description.h"
#include "engine/scene/Component.h"

namespace engine {

namespace detail {
class NavMeshData;
class NavigationWorld;
} // namespace detail

enum class ObstacleShape : std::uint8_t {
    BOX,      // `size` around `center`, turned with its node about the vertical
    CYLINDER, // `radius` round `center`, standing `height` tall from it
};
ENGINE_ENUM(ObstacleShape, BOX, CYLINDER)

/// Cuts its shape out of the navigation mesh while it is active and enabled; agents then find their way round it.
/// The mesh changes before the agents move, in the frame in which the obstacle is switched on, off, or moved
/// further than a tenth of a unit (or turned more than a few degrees). Its node's scale scales the shape.
class NavMeshObstacle : public Component {
public:
    static void Describe(Description<NavMeshObstacle>& type);

    ObstacleShape Shape() const { return shape; }
    void SetShape(ObstacleShape value);
    const glm::vec3& Center() const { return center; }
    void SetCenter(const glm::vec3& value);
    const glm::vec3& Size() const { return size; }
    void SetSize(const glm::vec3& value);
    float Radius() const { return radius; }
    void SetRadius(float value);
    float Height() const { return height; }
    void SetHeight(float value);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::NavigationWorld;
    /// Carves itself into the mesh of build `build`, again when it has moved; nothing without a mesh.
    void Carve(detail::NavMeshData* mesh, std::uint64_t build);
    void Uncarve();

    ObstacleShape shape = ObstacleShape::BOX;
    glm::vec3 center{0};
    glm::vec3 size{1};
    float radius = 0.5f;
    float height = 2;

    detail::NavMeshData* carvedInto = nullptr;
    std::uint64_t carvedBuild = 0;
    std::uint32_t carved = 0; // the cache's reference, 0 when none
    bool stale = true;
    glm::vec3 carvedPosition{0};
    float carvedYaw = 0;
};

} // namespace engine
