/*
 * Gathers the triangles of the colliders below the node, has NavMeshData build a mesh from them,
 * and owns the result. NavigationWorld holds only a plain pointer to that mesh, so it is told
 * whenever the mesh is replaced or the surface is switched on or off. The mesh outlives being
 * switched off and is put back in use without another build.
 */
#include "engine/navigation/NavMeshSurface.h"

#include "engine/core/Log.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavigationWorld.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Node.h"

namespace engine {

ENGINE_REGISTER(NavMeshSurface);

void NavMeshSurface::Describe(Description<NavMeshSurface>& type) {
    type.Property("layers", &NavMeshSurface::Layers, &NavMeshSurface::SetLayers);
    type.Property("blockingLayers", &NavMeshSurface::BlockingLayers, &NavMeshSurface::SetBlockingLayers);
    type.Field("agentRadius", &NavMeshSurface::agentRadius);
    type.Field("agentHeight", &NavMeshSurface::agentHeight);
    type.Field("maxClimb", &NavMeshSurface::maxClimb);
    type.Field("maxSlope", &NavMeshSurface::maxSlope);
    type.Field("cellSize", &NavMeshSurface::cellSize);
    type.Field("cellHeight", &NavMeshSurface::cellHeight);
    type.Field("tileSize", &NavMeshSurface::tileSize);
    type.Field("buildOnStart", &NavMeshSurface::buildOnStart);
}

// The setting fields have no initial values of their own; they take the defaults of
// NavMeshSettings here, which keeps those in one place.
NavMeshSurface::NavMeshSurface() {
    SetSettings({});
}

// Defined here because deleting the mesh through its unique_ptr needs the full NavMeshData, which
// the header only declares.
NavMeshSurface::~NavMeshSurface() = default;

NavMeshSettings NavMeshSurface::Settings() const {
    return {.agentRadius = agentRadius,
            .agentHeight = agentHeight,
            .maxClimb = maxClimb,
            .maxSlope = maxSlope,
            .cellSize = cellSize,
            .cellHeight = cellHeight,
            .tileSize = tileSize};
}

// Changes the fields only; a mesh already built keeps its old settings until the next Build.
void NavMeshSurface::SetSettings(const NavMeshSettings& value) {
    agentRadius = value.agentRadius;
    agentHeight = value.agentHeight;
    maxClimb = value.maxClimb;
    maxSlope = value.maxSlope;
    cellSize = value.cellSize;
    cellHeight = value.cellHeight;
    tileSize = value.tileSize;
}

// Layers are stored as a bit mask but read and written as names, which is why Describe goes
// through these accessors.
std::string NavMeshSurface::Layers() const {
    return Physics::NamesOf(layerMask);
}

void NavMeshSurface::SetLayers(std::string names) {
    layerMask = Physics::MaskOf(names);
}

std::string NavMeshSurface::BlockingLayers() const {
    return Physics::NamesOf(blockingMask);
}

void NavMeshSurface::SetBlockingLayers(std::string names) {
    blockingMask = Physics::MaskOf(names);
}

void NavMeshSurface::OnStart() {
    // The mesh may exist already if something asked for it before the start; it is not built
    // twice.
    if (buildOnStart && !data) Build();
}

void NavMeshSurface::OnEnable() {
    if (data)
        detail::NavigationWorld::Get().Use(*this, *data);
    else if (buildOnStart)
        detail::NavigationWorld::Get().Await(*this);
}

void NavMeshSurface::OnDisable() {
    // Has an effect only if this surface's mesh is the one in use, so switching off an older
    // surface leaves a newer one's mesh in place.
    detail::NavigationWorld::Get().Forget(*this);
}

bool NavMeshSurface::Build() {
    // From the tree, not from the colliders that count so far: at the start of a scene a collider below may not
    // have been switched on yet when a question makes the mesh.
    std::vector<Collider*> colliders;
    GetNode().GetComponentsInChildren(colliders);
    detail::NavMeshGeometry geometry;
    for (Collider* collider : colliders) {
        if (collider->IsTrigger() || !collider->Enabled()) continue;
        const std::uint32_t layer = Physics::LayerBit(collider->GetNode().Layer());
        if ((layer & (layerMask | blockingMask)) == 0) continue;
        // Ground wins when a layer is in both masks. With layerMask 1 and blockingMask 4, a
        // collider on bit 4 goes to blocking, and one on bit 2 was skipped above.
        collider->AppendTriangles((layer & layerMask) != 0 ? geometry.walkable : geometry.blocking);
    }
    // Built aside first: on failure `data` is untouched and an earlier mesh stays in use.
    auto built = detail::NavMeshData::Build(Settings(), std::move(geometry));
    if (!built) {
        LogWarning("$Navigation# '{}' built no navigation mesh", Name());
        return false;
    }
    // The old mesh goes only once the new one is in use, so that nothing points into it meanwhile.
    auto old = std::move(data);
    data = std::move(built);
    // A surface that is switched off keeps its new mesh to itself until OnEnable hands it over.
    // The old mesh is destroyed on return, after the world's pointer has moved on.
    if (IsActiveAndEnabled()) detail::NavigationWorld::Get().Use(*this, *data);
    return true;
}

} // namespace engine
