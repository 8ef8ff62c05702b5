// Something that finds its way over the navigation mesh: an animal that walks itself, or a character whose clips
// carry it while the agent plans the way and sets the pace.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Description.h"
#include "engine/scene/Component.h"

namespace engine {

namespace detail {
class NavigationWorld;
} // namespace detail

/// Stands on the navigation mesh from the moment it is switched on (at its node's position, when that lies on the
/// mesh) or warped there. A destination gives a path at once, which stays until it is reset or replaced; the agent
/// plans again by itself when the mesh changes under it.
///
/// Each frame, after routines and tweens, an agent that updates its position steers along the path at `speed`,
/// gaining or losing at most `acceleration` a second, slowing for the end when it brakes, stopping within
/// `stoppingDistance`; its node follows, turning toward where it goes at `angularSpeed` when it updates its rotation.
/// An agent that does not update its position moves only by `Move` (root motion, say), and its node is placed by
/// whoever moves it; it still plans, and tells the velocity it would like.
class NavMeshAgent : public Component {
public:
    static void Describe(Description<NavMeshAgent>& type);

    NavMeshAgent();
    ~NavMeshAgent() override;
    NavMeshAgent(const NavMeshAgent&) = delete;
    NavMeshAgent& operator=(const NavMeshAgent&) = delete;

    /// Plans the way to the point of the mesh nearest the target (within a few units). False, keeping the present
    /// path, when the agent is not on the mesh or the target is nowhere near it.
    bool SetDestination(const glm::vec3& target);
    /// Where the path ends, or the agent's position without a path.
    glm::vec3 Destination() const;
    void ResetPath();
    bool HasPath() const;
    /// Along the path from the agent to its end; 0 without a path.
    float RemainingDistance() const;
    /// The path's corners still ahead, its end last.
    const std::vector<glm::vec3>& Corners() const;
    /// The next corner; the position without a path.
    glm::vec3 SteeringTarget() const;
    /// Toward the next corner at `speed`, slowing for the end when braking; zero without a path or within
    /// `stoppingDistance` of its end.
    glm::vec3 DesiredVelocity() const;
    /// Of the last step, or of the last `Move` divided by its frame's time.
    const glm::vec3& Velocity() const { return velocity; }

    /// Puts the agent and its node at the point of the mesh nearest `position`, dropping the path; false, leaving
    /// everything as it was, when no point of the mesh lies near.
    bool Warp(const glm::vec3& position);
    bool IsOnNavMesh() const;
    /// Where the agent stands on the mesh.
    const glm::vec3& NextPosition() const { return nextPosition; }
    /// Moves the agent by `offset` over the mesh, sliding along its edges and keeping to its surface; the node
    /// stays where it is.
    void Move(const glm::vec3& offset);

    float Speed() const { return speed; }
    void SetSpeed(float value) { speed = value; }
    float StoppingDistance() const { return stoppingDistance; }
    void SetStoppingDistance(float value) { stoppingDistance = value; }
    void SetAutoBraking(bool value) { autoBraking = value; }
    float Radius() const { return radius; }
    void SetRadius(float value) { radius = value; }
    float Height() const { return height; }
    void SetHeight(float value) { height = value; }
    bool UpdatePosition() const { return updatePosition; }
    void SetUpdatePosition(bool value) { updatePosition = value; }
    bool UpdateRotation() const { return updateRotation; }
    void SetUpdateRotation(bool value) { updateRotation = value; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::NavigationWorld;
    struct Way;

    void Step(float deltaTime);
    /// Stands the agent on the mesh at the point nearest `position`; false when none lies near.
    bool Place(const glm::vec3& position);
    /// Checks that the mesh is the one the agent planned on; after a change it stands again and plans again.
    void Follow();
    bool Plan(const glm::vec3& target);
    void FindCorners() const;

    float speed = 3.5f;
    float acceleration = 8;
    float angularSpeed = 120; // degrees a second
    float stoppingDistance = 0;
    bool autoBraking = true;
    float radius = 0.5f;
    float height = 2;
    bool updatePosition = true;
    bool updateRotation = true;
    std::uint32_t areaMask = 0xFFFF;

    std::unique_ptr<Way> way;
    glm::vec3 nextPosition{0};
    glm::vec3 velocity{0};
    bool moved = false; // by `Move` since the last step
};

} // namespace engine
