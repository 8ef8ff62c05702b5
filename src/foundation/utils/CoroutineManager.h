// A scene-wide runner of routines for objects that cannot run routines themselves. The runner created last
// serves; its routines end with its node.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"

namespace Harrowfen::Utils {

class CoroutineManager : public engine::Component {
public:
    /// The runner created last; it stays set when that runner is destroyed, and then reads as null.
    static CoroutineManager* instance() { return current.Get(); }

    /// Starts the routine on the runner. An empty routine starts nothing, and without a live runner nothing is
    /// started either (logged); both give a handle that is not running.
    static engine::RoutineHandle StartRoutine(engine::Routine routine);
    /// Stops the routine; nothing for a handle that is not running.
    static void StopRoutine(const engine::RoutineHandle& handle);
    /// Stops the routine and clears the handle.
    static void StopRoutine(engine::RoutineHandle& handle);

protected:
    void OnCreate() override;

private:
    static inline engine::Ref<CoroutineManager> current;
};

} // namespace Harrowfen::Utils
