// Questions asked of the navigation mesh: the nearest point on it, and the way between two points.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

/// A point found on the mesh.
struct NavMeshHit {
    glm::vec3 position{0};
    /// From the point asked about, in world units.
    float distance = 0;
};

enum class PathStatus : std::uint8_t {
    COMPLETE, // reaches the destination
    PARTIAL,  // ends as near the destination as the mesh allows
    INVALID,  // no way: no mesh, or a point not on it
};

/// A way over the mesh: its corners from the start to the end, both included.
struct NavMeshPath {
    PathStatus status = PathStatus::INVALID;
    std::vector<glm::vec3> corners;

    float Length() const;
};

/// The mesh that the latest `NavMeshSurface` built, as changed since by obstacles.
namespace NavMesh {

/// Area masks: bit 0 lets walkable ground through.
constexpr std::uint32_t WALKABLE = 1;
constexpr std::uint32_t ALL_AREAS = 0xFFFF;

/// False until a surface has built a mesh, and after it goes.
bool Exists();
/// The point of the mesh nearest to `point`, when one lies within `maxDistance`.
std::optional<NavMeshHit> SamplePosition(const glm::vec3& point, float maxDistance, std::uint32_t areaMask = ALL_AREAS);
/// The shortest way from a point near the mesh to another; each is first brought onto the mesh from no more than
/// `reach` away.
NavMeshPath CalculatePath(const glm::vec3& from, const glm::vec3& to, std::uint32_t areaMask = ALL_AREAS,
                          float reach = 2);
/// Grows with every change of the mesh: a build, an obstacle switched on, moved or off.
std::uint64_t Version();

} // namespace NavMesh
} // namespace engine
