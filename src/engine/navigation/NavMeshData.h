// A built navigation mesh: its tiles, the cache that rebuilds them round obstacles, and the query that searches
// it. Internal to the navigation's own files, whose sources alone include the library.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/navigation/NavMeshSurface.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;
class dtTileCache;

namespace engine::detail {

/// The triangles of the scenery in world space, three corners each: ground that may be walked where it is flat
/// enough, and things that are never walked on (water) yet block.
struct NavMeshGeometry {
    std::vector<glm::vec3> walkable;
    std::vector<glm::vec3> blocking;
};

/// An obstacle as the tile cache carves it: a standing cylinder, or a box turned about the vertical.
struct CarvedShape {
    bool box = false;
    glm::vec3 center{0};   // the box's centre; the cylinder's foot
    glm::vec3 halfSize{0}; // of the box
    float yaw = 0;         // degrees, the box's
    float radius = 0;      // of the cylinder
    float height = 0;      // of the cylinder
};

class NavMeshData {
public:
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    /// Null, logged, when there is nothing to walk on or the library refuses.
    static std::unique_ptr<NavMeshData> Build(const NavMeshSettings& settings, NavMeshGeometry geometry);

    dtNavMesh& Mesh() const { return *navMesh; }
    dtNavMeshQuery& Query() const { return *query; }
    const NavMeshSettings& Settings() const { return settings; }

    /// The cache's reference to the obstacle; 0 when the cache is full (logged).
    std::uint32_t AddObstacle(const CarvedShape& shape);
    void RemoveObstacle(std::uint32_t ref);
    /// Rebuilds the tiles that obstacles changed; true when any changed.
    bool Update();

private:
    NavMeshData() = default;

    struct Tools;
    NavMeshSettings settings;
    std::unique_ptr<Tools> tools;
    dtNavMesh* navMesh = nullptr;
    dtTileCache* tileCache = nullptr;
    dtNavMeshQuery* query = nullptr;
    bool pending = false;
};

/// The query filter that lets through the polygons of the mask's areas (the callers see the library's class).
dtQueryFilter FilterFor(std::uint32_t areaMask);

} // namespace engine::detail
