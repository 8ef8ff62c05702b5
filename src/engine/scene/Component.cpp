/*
 * Keeps a component's hooks, its places in the world's update lists and its routines in step with
 * whether it is effectively active. Changes of the enabled flag and destruction both lead to
 * Refresh, which compares the wanted state with the last one announced. Destroy then leaves the
 * node in the world's sweep list for later.
 */
#include "engine/scene/Component.h"

#include "engine/core/Log.h"
#include "engine/core/RoutineRunner.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace engine {

Component::~Component() {
    auto& world = detail::World::Get();
    if (updateIndex >= 0) world.updates.Remove(*this);
    if (lateUpdateIndex >= 0) world.lateUpdates.Remove(*this);
}

const std::string& Component::Name() const {
    return node->Name();
}

const std::string& Component::TypeName() const {
    static const std::string none;
    return type ? type->Name() : none;
}

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    Refresh();
}

bool Component::IsActiveAndEnabled() const {
    return enabled && !IsDestroyed() && node && node->ActiveInHierarchy();
}

void Component::Refresh() {
    const bool wanted = enabled && created && !IsDestroyed() && node && node->ActiveInHierarchy();
    if (wanted == enabledCalled) return;
    // Recorded before the hook runs, so a hook that calls SetEnabled re-enters Refresh with the
    // new state and does not set off the same hook again.
    enabledCalled = wanted;
    auto& world = detail::World::Get();
    if (wanted) {
        world.updates.Add(*this);
        world.lateUpdates.Add(*this);
        if (!started) world.pendingStart.push_back(Id());
        detail::SceneAccess::CallHook(*this, &Component::OnEnable, "OnEnable");
    } else {
        world.updates.Remove(*this);
        world.lateUpdates.Remove(*this);
        StopAllRoutines();
        detail::SceneAccess::CallHook(*this, &Component::OnDisable, "OnDisable");
    }
}

void Component::DestroyNow() {
    if (IsDestroyed()) return;
    const bool wasEnabled = enabled;
    // With the flag down Refresh takes its disabling path, so OnDisable comes before OnDestroy;
    // the flag is put back afterwards without another Refresh.
    enabled = false;
    Refresh();
    enabled = wasEnabled;
    if (created) detail::SceneAccess::CallHook(*this, &Component::OnDestroy, "OnDestroy");
    MarkDestroyed();
}

void Component::Destroy() {
    if (IsDestroyed() || !node || node->destroying) return;
    DestroyNow();
    // One entry per node is enough, however many of its components are destroyed before the sweep.
    if (!node->sweepPending) {
        node->sweepPending = true;
        detail::World::Get().sweep.push_back(node);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!IsActiveAndEnabled()) {
        LogWarning("A routine of {} on '{}' was not started: the component is not active and enabled", TypeName(),
                   node ? node->Name() : std::string());
        return {};
    }
    return engine::StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
    handle.Stop();
    handle = {};
}

void Component::StopAllRoutines() {
    if (OwnsRoutines()) RoutineRunner::Get().StopOwner(Id());
}

} // namespace engine
