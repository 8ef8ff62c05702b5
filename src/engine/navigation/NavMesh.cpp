/*
 * Answers walkability questions by running Detour queries on the mesh that `NavigationWorld`
 * currently holds. With no mesh loaded, a sample is empty and a path has no corners. Both queries
 * first snap their points to the nearest polygon the area mask allows; a path then finds a
 * corridor of polygons and pulls it straight into corners.
 */
#include "engine/navigation/NavMesh.h"

#include <cmath>

#include <glm/geometric.hpp>

#include <recastnavigation/DetourNavMeshQuery.h>

#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavigationWorld.h"

namespace engine {
namespace {

constexpr int MAX_PATH = 512;
constexpr int MAX_CORNERS = 256;

} // namespace

// Starts at the second corner, so a path with no corners or just one has length 0.
float NavMeshPath::Length() const {
    float length = 0;
    for (std::size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
    return length;
}

namespace NavMesh {

bool Exists() {
    return detail::NavigationWorld::Get().Data() != nullptr;
}

std::uint64_t Version() {
    return detail::NavigationWorld::Get().Version();
}

std::optional<NavMeshHit> SamplePosition(const glm::vec3& point, float maxDistance, std::uint32_t areaMask) {
    detail::NavMeshData* data = detail::NavigationWorld::Get().Data();
    // Written as a negated comparison so that a NaN distance is rejected along with negative ones.
    if (!data || !(maxDistance >= 0) || !std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z))
        return std::nullopt;
    const dtQueryFilter filter = detail::FilterFor(areaMask);
    // The cap keeps the search box finite when the caller passes infinity for "any distance".
    const glm::vec3 reach(std::min(maxDistance, 1e6f));
    dtPolyRef ref = 0;
    glm::vec3 nearest(0);
    data->Query().findNearestPoly(&point.x, &reach.x, &filter, &ref, &nearest.x);
    if (ref == 0) return std::nullopt;
    const float distance = glm::distance(point, nearest);
    // The search covers a box, whose corners lie beyond the radius: with `maxDistance` 1, a hit
    // offset by 0.9 in both x and z is about 1.27 away and is dropped here.
    if (distance > maxDistance) return std::nullopt;
    return NavMeshHit{nearest, distance};
}

NavMeshPath CalculatePath(const glm::vec3& from, const glm::vec3& to, std::uint32_t areaMask, float reach) {
    NavMeshPath path;
    detail::NavMeshData* data = detail::NavigationWorld::Get().Data();
    if (!data) return path;
    const dtQueryFilter filter = detail::FilterFor(areaMask);
    dtNavMeshQuery& query = data->Query();
    const glm::vec3 extents(reach);
    dtPolyRef startRef = 0;
    dtPolyRef endRef = 0;
    glm::vec3 start(0);
    glm::vec3 end(0);
    query.findNearestPoly(&from.x, &extents.x, &filter, &startRef, &start.x);
    query.findNearestPoly(&to.x, &extents.x, &filter, &endRef, &end.x);
    if (startRef == 0 || endRef == 0) return path;
    dtPolyRef polys[MAX_PATH];
    int count = 0;
    if (dtStatusFailed(query.findPath(startRef, endRef, &start.x, &end.x, &filter, polys, &count, MAX_PATH)) ||
        count == 0)
        return path;
    // When the goal cannot be reached, `findPath` still succeeds with a corridor to the polygon it
    // found closest to it, so the last polygon tells whether the path arrives.
    const bool reaches = polys[count - 1] == endRef;
    // The end must lie on the corridor's last polygon, so a partial path stops at the point there
    // nearest to the goal.
    if (!reaches) query.closestPointOnPoly(polys[count - 1], &end.x, &end.x, nullptr);
    float points[MAX_CORNERS * 3];
    int corners = 0;
    if (dtStatusFailed(
            query.findStraightPath(&start.x, &end.x, polys, count, points, nullptr, nullptr, &corners, MAX_CORNERS)))
        return path;
    for (int i = 0; i < corners; ++i) path.corners.emplace_back(points[3 * i], points[3 * i + 1], points[3 * i + 2]);
    path.status = reaches ? PathStatus::COMPLETE : PathStatus::PARTIAL;
    return path;
}

} // namespace NavMesh
} // namespace engine
