/*
 * Keeps one obstacle's cut in the navigation mesh in step with its node and fields. The setters
 * only mark the carving stale; NavigationWorld calls Carve in its frame step and when a mesh is
 * put in use, and there the old cut is replaced if it no longer fits. The reference held in
 * `carved` means something only together with the mesh and build number it came from.
 */
#include "engine/navigation/NavMeshObstacle.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// Less movement than this leaves the carving as it is: an obstacle that jitters costs no rebuilds.
constexpr float MOVE_UNITS = 0.1f;
constexpr float TURN_DEGREES = 3;

// The smaller angle between two headings in degrees, so that crossing the full circle counts as a
// small turn: 359 and 1 differ by 358, and the result is min(358, 2) = 2.
float Turned(float a, float b) {
    const float difference = std::fmod(std::abs(a - b), 360.0f);
    return std::min(difference, 360 - difference);
}

} // namespace

ENGINE_REGISTER(NavMeshObstacle);

void NavMeshObstacle::Describe(Description<NavMeshObstacle>& type) {
    type.Field("shape", &NavMeshObstacle::shape);
    type.Field("center", &NavMeshObstacle::center);
    type.Field("size", &NavMeshObstacle::size);
    type.Field("radius", &NavMeshObstacle::radius);
    type.Field("height", &NavMeshObstacle::height);
}

void NavMeshObstacle::SetShape(ObstacleShape value) {
    shape = value;
    stale = true;
}

void NavMeshObstacle::SetCenter(const glm::vec3& value) {
    center = value;
    stale = true;
}

void NavMeshObstacle::SetSize(const glm::vec3& value) {
    size = value;
    stale = true;
}

void NavMeshObstacle::SetRadius(float value) {
    radius = value;
    stale = true;
}

void NavMeshObstacle::SetHeight(float value) {
    height = value;
    stale = true;
}

void NavMeshObstacle::OnEnable() {
    stale = true;
    detail::NavigationWorld::Get().Join(*this);
}

void NavMeshObstacle::OnDisable() {
    Uncarve();
    detail::NavigationWorld::Get().Leave(*this);
}

void NavMeshObstacle::Uncarve() {
    auto& world = detail::NavigationWorld::Get();
    // The pointer is followed only once it matches the mesh in use. The build number must match
    // too, since a later mesh may lie at the same address and know nothing of this reference.
    if (carved != 0 && carvedInto && carvedInto == world.Data() && carvedBuild == world.Build())
        carvedInto->RemoveObstacle(carved);
    carved = 0;
    carvedInto = nullptr;
    stale = true;
}

void NavMeshObstacle::Carve(detail::NavMeshData* mesh, std::uint64_t build) {
    if (carvedBuild != build) {
        // A mesh built or dropped since: what was carved into the old one is gone with it.
        carved = 0;
        carvedInto = nullptr;
        carvedBuild = build;
        stale = true;
    }
    // Returns only after the reset above, so an obstacle left without a mesh stays stale and
    // carves into the next one.
    if (!mesh) return;
    const Node& node = GetNode();
    const glm::vec3 position = node.TransformPoint(center);
    const float yaw = node.EulerAngles().y;
    // Measured from the placement last carved, not from the last frame, so slow drift adds up: at
    // 0.04 a frame the third frame reaches 0.12 and carves again. A reference of 0, as from a full
    // cache, is tried again at every call.
    if (!stale && carved != 0 && glm::distance(position, carvedPosition) <= MOVE_UNITS &&
        Turned(yaw, carvedYaw) <= TURN_DEGREES)
        return;
    if (carved != 0) mesh->RemoveObstacle(carved);
    const glm::vec3 scale = glm::abs(node.LossyScale());
    detail::CarvedShape carving{.box = shape == ObstacleShape::BOX, .center = position, .yaw = yaw};
    if (carving.box) {
        carving.halfSize = glm::abs(size) * scale * 0.5f;
    } else {
        // A cylinder stays round, so the larger horizontal scale counts: radius 0.5 under scale
        // (2, 1, 3) becomes 1.5.
        carving.radius = std::abs(radius) * std::max(scale.x, scale.z);
        carving.height = std::abs(height) * scale.y;
    }
    carved = mesh->AddObstacle(carving);
    carvedInto = mesh;
    carvedPosition = position;
    carvedYaw = yaw;
    stale = false;
}

} // namespace engine
