/*
 * Forwards routines to the runner component that OnCreate recorded last in a shared reference.
 */
#include "foundation/utils/CoroutineManager.h"

#include "engine/core/Description.h"
#include "engine/core/Log.h"

namespace Harrowfen::Utils {

ENGINE_REGISTER_AS(CoroutineManager, "Harrowfen.Utils.CoroutineManager");

void CoroutineManager::OnCreate() {
    current = this;
}

engine::RoutineHandle CoroutineManager::StartRoutine(engine::Routine routine) {
    const engine::Routine::Handle handle = routine.Release();
    if (!handle) return {};
    // Takes ownership back at once, so that the return without a runner does not leave the
    // released handle ownerless.
    engine::Routine owned(handle);
    CoroutineManager* runner = instance();
    if (!runner) {
        engine::LogError("A routine was not started: there is no routine runner in the scene");
        return {};
    }
    return runner->Component::StartRoutine(std::move(owned));
}

void CoroutineManager::StopRoutine(const engine::RoutineHandle& handle) {
    // Stopping goes through a copy because the caller's handle is const; that handle is not
    // cleared.
    engine::RoutineHandle copy = handle;
    copy.Stop();
}

void CoroutineManager::StopRoutine(engine::RoutineHandle& handle) {
    handle.Stop();
    handle = {};
}

} // namespace Harrowfen::Utils
