/*
 * Keeps an agent on the navigation mesh through a Detour path corridor and steers it along the
 * corners found there. Public calls that change the corridor first go through Follow, which
 * compares mesh versions and, after a change, places the agent again and replans. Place sets the
 * standing point, Plan lays a path from it, and FindCorners turns that path into points cached
 * until something moves. Step runs the frame in a fixed order: follow the mesh, move, then turn by
 * the resulting velocity.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include <recastnavigation/DetourNavMeshQuery.h>
#include <glm/gtc/quaternion.hpp>
#include <recastnavigation/DetourPathCorridor.h>

#include "engine/core/Time.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// Sizes both the corridor and the polygon array in Plan, so whatever findPath returns fits the
// corridor.
constexpr int MAX_PATH = 256;
constexpr int MAX_CORNERS = 128;
// How far from the mesh a warp or a switched-on agent may stand, and a destination may lie.
constexpr glm::vec3 STANDING_REACH{2, 3, 2};
constexpr glm::vec3 DESTINATION_REACH{5, 5, 5};
// Slower than this, an agent has no heading to turn to.
constexpr float STILL = 1e-3f;

float Horizontal(const glm::vec3& v) {
    return std::sqrt(v.x * v.x + v.z * v.z);
}

} // namespace

// A path needs a standing place: hasPath is set only by Plan, which refuses an agent that is not
// placed. Code that moves the agent or alters the corridor must clear cornersFresh, or steering
// goes on using old corners.
struct NavMeshAgent::Way {
    dtPathCorridor corridor;
    bool placed = false;
    bool hasPath = false;
    // The end after it was brought onto the mesh, not the raw point asked for; Follow replans to
    // this one.
    glm::vec3 target{0};
    std::uint64_t version = 0; // of the mesh the corridor was made on
    std::vector<glm::vec3> corners;
    bool cornersFresh = false;
};

ENGINE_REGISTER(NavMeshAgent);

void NavMeshAgent::Describe(Description<NavMeshAgent>& type) {
    type.Field("speed", &NavMeshAgent::speed);
    type.Field("acceleration", &NavMeshAgent::acceleration);
    type.Field("angularSpeed", &NavMeshAgent::angularSpeed);
    type.Field("stoppingDistance", &NavMeshAgent::stoppingDistance);
    type.Field("autoBraking", &NavMeshAgent::autoBraking);
    type.Field("radius", &NavMeshAgent::radius);
    type.Field("height", &NavMeshAgent::height);
    type.Field("updatePosition", &NavMeshAgent::updatePosition);
    type.Field("updateRotation", &NavMeshAgent::updateRotation);
    type.Field("areaMask", &NavMeshAgent::areaMask);
}

// The corridor gets its buffer here, before a reset or setCorridor can use it.
NavMeshAgent::NavMeshAgent() : way(std::make_unique<Way>()) {
    way->corridor.init(MAX_PATH);
}

// Defined here because the unique_ptr can destroy a Way only where the type is complete.
NavMeshAgent::~NavMeshAgent() = default;

// Clearing placed makes Follow start from the node's position rather than an old nextPosition, and
// version 0 makes a mesh with any other version count as a change.
void NavMeshAgent::OnEnable() {
    way->placed = false;
    way->hasPath = false;
    way->version = 0;
    detail::NavigationWorld::Get().Join(*this);
    Follow();
}

void NavMeshAgent::OnDisable() {
    detail::NavigationWorld::Get().Leave(*this);
    way->placed = false;
    way->hasPath = false;
    way->cornersFresh = false;
    velocity = glm::vec3(0);
}

// Placed may still be set after the mesh has gone, until the next Follow, so the data is checked
// as well.
bool NavMeshAgent::IsOnNavMesh() const {
    return way->placed && detail::NavigationWorld::Get().Data() != nullptr;
}

// Nothing is written until a polygon is found, so a failure leaves the agent's state untouched.
// Success drops the path, because the corridor shrinks to the one polygon stood on.
bool NavMeshAgent::Place(const glm::vec3& position) {
    auto& world = detail::NavigationWorld::Get();
    detail::NavMeshData* data = world.Data();
    if (!data || !std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z)) return false;
    const dtQueryFilter filter = detail::FilterFor(areaMask);
    dtPolyRef ref = 0;
    glm::vec3 nearest(0);
    data->Query().findNearestPoly(&position.x, &STANDING_REACH.x, &filter, &ref, &nearest.x);
    if (ref == 0) return false;
    way->corridor.reset(ref, &nearest.x);
    way->placed = true;
    way->hasPath = false;
    way->cornersFresh = false;
    way->version = world.Version();
    nextPosition = nearest;
    return true;
}

// The path flag and target are copied first, since Place clears hasPath. If the agent cannot
// stand, its path is dropped, and a later mesh change places it again without resuming that path.
// If only the replanning fails, it stands without a path.
void NavMeshAgent::Follow() {
    auto& world = detail::NavigationWorld::Get();
    if (way->version == world.Version()) return;
    const bool hadPath = way->hasPath;
    const glm::vec3 target = way->target;
    const glm::vec3 from = way->placed ? nextPosition : GetNode().Position();
    // Once for each change: an agent off the mesh does not search for it every frame.
    way->version = world.Version();
    if (!Place(from)) {
        way->placed = false;
        way->hasPath = false;
        way->cornersFresh = false;
        return;
    }
    if (hadPath) Plan(target);
}

// Each failure returns before the corridor is touched, which is what keeps the present path. The
// search starts at the corridor's first polygon, as setCorridor needs a path that begins where the
// agent stands.
bool NavMeshAgent::Plan(const glm::vec3& target) {
    detail::NavMeshData* data = detail::NavigationWorld::Get().Data();
    if (!data || !way->placed) return false;
    const dtQueryFilter filter = detail::FilterFor(areaMask);
    dtNavMeshQuery& query = data->Query();
    dtPolyRef endRef = 0;
    glm::vec3 end(0);
    query.findNearestPoly(&target.x, &DESTINATION_REACH.x, &filter, &endRef, &end.x);
    if (endRef == 0) return false;
    dtPolyRef polys[MAX_PATH];
    int count = 0;
    const dtStatus status = query.findPath(way->corridor.getFirstPoly(), endRef, way->corridor.getPos(), &end.x,
                                           &filter, polys, &count, MAX_PATH);
    if (dtStatusFailed(status) || count == 0) return false;
    // A way that cannot reach the end stops where it comes nearest.
    if (polys[count - 1] != endRef) query.closestPointOnPoly(polys[count - 1], &end.x, &end.x, nullptr);
    way->corridor.setCorridor(&end.x, polys, count);
    way->hasPath = true;
    way->target = end;
    way->cornersFresh = false;
    return true;
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
    Follow();
    if (!Place(position)) return false;
    velocity = glm::vec3(0);
    GetNode().SetPosition(nextPosition);
    return true;
}

// Follow comes first so that the search starts from a polygon of the present mesh.
bool NavMeshAgent::SetDestination(const glm::vec3& target) {
    Follow();
    return Plan(target);
}

glm::vec3 NavMeshAgent::Destination() const {
    return way->hasPath ? way->target : nextPosition;
}

void NavMeshAgent::ResetPath() {
    way->hasPath = false;
    way->cornersFresh = false;
    if (way->placed) way->corridor.reset(way->corridor.getFirstPoly(), &nextPosition.x);
}

bool NavMeshAgent::HasPath() const {
    return way->hasPath;
}

// Marked fresh before the early return, so an empty result is cached too. It can be const because
// the changes are made behind the way pointer.
void NavMeshAgent::FindCorners() const {
    if (way->cornersFresh) return;
    way->cornersFresh = true;
    way->corners.clear();
    detail::NavMeshData* data = detail::NavigationWorld::Get().Data();
    if (!way->hasPath || !data) return;
    const dtQueryFilter filter = detail::FilterFor(areaMask);
    float points[MAX_CORNERS * 3];
    unsigned char flags[MAX_CORNERS];
    dtPolyRef polys[MAX_CORNERS];
    const int count = way->corridor.findCorners(points, flags, polys, MAX_CORNERS, &data->Query(), &filter);
    for (int i = 0; i < count; ++i) way->corners.emplace_back(points[3 * i], points[3 * i + 1], points[3 * i + 2]);
}

const std::vector<glm::vec3>& NavMeshAgent::Corners() const {
    FindCorners();
    return way->corners;
}

// With the agent at the origin and corners at (3, 0, 0) and (3, 0, 4), this gives 3 + 4 = 7.
float NavMeshAgent::RemainingDistance() const {
    float distance = 0;
    glm::vec3 from = nextPosition;
    for (const glm::vec3& corner : Corners()) {
        distance += glm::distance(from, corner);
        from = corner;
    }
    return distance;
}

glm::vec3 NavMeshAgent::SteeringTarget() const {
    const auto& corners = Corners();
    return corners.empty() ? nextPosition : corners.front();
}

glm::vec3 NavMeshAgent::DesiredVelocity() const {
    const auto& corners = Corners();
    if (corners.empty()) return glm::vec3(0);
    const float remaining = RemainingDistance();
    // Also keeps the root below from taking a negative number.
    if (remaining <= stoppingDistance) return glm::vec3(0);
    glm::vec3 toward = corners.front() - nextPosition;
    // Height is left to the corridor. A corner straight above or below leaves no length, and the
    // next check avoids dividing by it.
    toward.y = 0;
    const float length = glm::length(toward);
    if (length <= 0) return glm::vec3(0);
    float pace = speed;
    // Slow enough to stop where the path ends.
    if (autoBraking)
        pace = std::min(pace, std::sqrt(2 * std::max(acceleration, 0.0f) * (remaining - stoppingDistance)));
    return toward / length * pace;
}

void NavMeshAgent::Move(const glm::vec3& offset) {
    Follow();
    detail::NavMeshData* data = detail::NavigationWorld::Get().Data();
    if (!way->placed || !data) return;
    const dtQueryFilter filter = detail::FilterFor(areaMask);
    const glm::vec3 before = nextPosition;
    const glm::vec3 wanted = nextPosition + offset;
    way->corridor.movePosition(&wanted.x, &data->Query(), &filter);
    const float* at = way->corridor.getPos();
    nextPosition = {at[0], at[1], at[2]};
    // Without a path the corridor is only where the agent stands.
    if (!way->hasPath) way->corridor.reset(way->corridor.getFirstPoly(), &nextPosition.x);
    way->cornersFresh = false;
    const float deltaTime = Time::DeltaTime();
    // Taken from the distance really covered, so an offset cut short by an edge gives a lower
    // velocity.
    velocity = deltaTime > 0 ? (nextPosition - before) / deltaTime : glm::vec3(0);
    moved = true;
}

void NavMeshAgent::Step(float deltaTime) {
    Follow();
    if (!way->placed) {
        velocity = glm::vec3(0);
        return;
    }
    if (!updatePosition) {
        // The velocity of a Move lasts through one step; a step with no Move since the last one
        // zeroes it.
        if (!std::exchange(moved, false)) velocity = glm::vec3(0);
    } else if (deltaTime > 0) {
        // This refers to the cached list, so cornersFresh may be cleared only after its last use
        // below.
        const auto& corners = Corners();
        const float remaining = RemainingDistance();
        const float left = remaining - stoppingDistance;
        if (!way->hasPath || corners.empty() || left <= 0) {
            velocity = glm::vec3(0);
        } else {
            const glm::vec3 change = DesiredVelocity() - velocity;
            const float most = std::max(acceleration, 0.0f) * deltaTime;
            const float length = glm::length(change);
            // The change of velocity is capped as a vector, so turning costs acceleration too. At
            // 8 and a frame of 0.1 s, an agent at rest reaches 0.8, then 1.6.
            velocity = length > most ? velocity + change / length * most : velocity + change;
            glm::vec3 step = velocity * deltaTime;
            // The last stretch ends exactly where the agent stops.
            if (corners.size() == 1 && Horizontal(step) >= left) {
                // With the last corner 2 away and a stopping distance of 0.5, the step covers 1.5
                // / 2 of the way. Velocity is then recomputed to match the shortened step.
                step = (corners.front() - nextPosition) * (left / remaining);
                velocity = step / deltaTime;
            }
            if (detail::NavMeshData* data = detail::NavigationWorld::Get().Data()) {
                const dtQueryFilter filter = detail::FilterFor(areaMask);
                const glm::vec3 wanted = nextPosition + step;
                way->corridor.movePosition(&wanted.x, &data->Query(), &filter);
                // The corridor may have stopped or slid the step at an edge, so its own position
                // is read back instead of trusting the wanted one.
                const float* at = way->corridor.getPos();
                nextPosition = {at[0], at[1], at[2]};
                way->cornersFresh = false;
            }
        }
        // Runs for a standing agent too, so a node shifted by something else is brought back to
        // the agent.
        if (GetNode().Position() != nextPosition) GetNode().SetPosition(nextPosition);
    }
    if (updateRotation && deltaTime > 0 && Horizontal(velocity) > STILL) {
        // Yaw 0 faces +z and 90 faces +x, hence x before z.
        const float wanted = glm::degrees(std::atan2(velocity.x, velocity.z));
        const float current = GetNode().EulerAngles().y;
        // Takes the shorter way round: from 170 to -170 the difference of -340 becomes 20. At 120
        // degrees a second and 0.1 s, the agent then turns 12 of them.
        float turn = std::remainder(wanted - current, 360.0f);
        const float most = angularSpeed * deltaTime;
        turn = std::clamp(turn, -most, most);
        // The rotation is rebuilt from yaw alone, so any pitch or roll of the node is lost.
        GetNode().SetRotation(glm::angleAxis(glm::radians(current + turn), glm::vec3(0, 1, 0)));
    }
}

} // namespace engine
