// What the navigation keeps between frames: the mesh in use, and the agents and obstacles that count. Internal
// to the navigation's own files.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class NavMeshAgent;
class NavMeshObstacle;
class NavMeshSurface;

namespace detail {

class NavMeshData;

/// Once a frame, after routines and tweens and before the animation, obstacles carve the mesh and then agents
/// move over it, in the order they were switched on.
class NavigationWorld {
public:
    static NavigationWorld& Get();

    /// The mesh in use, or null.
    NavMeshData* Data() const;
    /// Grows with every change of the mesh, so that agents know their polygons went stale.
    std::uint64_t Version() const { return version; }
    /// Grows with every mesh put in use or dropped: obstacles carve each one afresh.
    std::uint64_t Build() const { return build; }

    /// The surface's mesh is the one in use now; its obstacles are carved at once.
    void Use(NavMeshSurface& surface, NavMeshData& data);
    void Forget(const NavMeshSurface& surface);
    void Changed() { ++version; }

    void Join(NavMeshAgent& agent);
    void Leave(NavMeshAgent& agent);
    void Join(NavMeshObstacle& obstacle);
    void Leave(NavMeshObstacle& obstacle);

private:
    void Attach();
    void Step();
    void Carve();

    Ref<NavMeshSurface> surface;
    NavMeshData* data = nullptr;
    std::vector<NavMeshAgent*> agents;
    std::vector<NavMeshObstacle*> obstacles;
    std::uint64_t version = 1;
    std::uint64_t build = 1;
    std::weak_ptr<int> joined;
};

} // namespace detail
} // namespace engine
