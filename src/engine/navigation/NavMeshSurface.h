// The component that builds a navigation mesh from the scenery below it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Description.h"
#include "engine/scene/Component.h"

namespace engine {

namespace detail {
class NavMeshData;
} // namespace detail

/// How a navigation mesh is cut from its scenery; lengths in world units, the slope in degrees.
struct NavMeshSettings {
    float agentRadius = 0.4f;
    float agentHeight = 1.8f;
    float maxClimb = 0.4f;
    float maxSlope = 40;
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
    int tileSize = 48; // cells along a tile's side
};

/// Builds the navigation mesh from the colliders below its node (triggers aside) when the scene starts, or earlier
/// when a navigation question or an agent needs it, or when asked: those on `layers` are ground wherever they are flat
/// enough and obstacles where they are not; those on `blockingLayers` (water) are never walked on. Agents of
/// `agentRadius` and `agentHeight` keep that far from walls and need that much headroom, and step up `maxClimb` at
/// most. The latest surface built is the mesh in use; when it is switched off or destroyed there is none.
class NavMeshSurface : public Component {
public:
    static void Describe(Description<NavMeshSurface>& type);

    NavMeshSurface();
    ~NavMeshSurface() override;
    NavMeshSurface(const NavMeshSurface&) = delete;
    NavMeshSurface& operator=(const NavMeshSurface&) = delete;

    /// Builds the mesh again from what is there now, and puts it in use; false, logged, when there is nothing to
    /// walk on.
    bool Build();

    std::string Layers() const;
    void SetLayers(std::string names);
    std::string BlockingLayers() const;
    void SetBlockingLayers(std::string names);
    void SetBlockingMask(std::uint32_t mask) { blockingMask = mask; }
    NavMeshSettings Settings() const;
    void SetSettings(const NavMeshSettings& value);
    void SetBuildOnStart(bool value) { buildOnStart = value; }

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float agentRadius;
    float agentHeight;
    float maxClimb;
    float maxSlope;
    float cellSize;
    float cellHeight;
    int tileSize;
    bool buildOnStart = true;
    std::uint32_t layerMask = 1; // the default layer
    std::uint32_t blockingMask = 0;
    std::unique_ptr<detail::NavMeshData> data;
};

} // namespace engine
