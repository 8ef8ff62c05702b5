/*
 * Passes animation signals on to those who act on them. A clip event travels under its own name to
 * the one agent set as target, while a state entry is filtered by name and reaches the first
 * handler found on the node as a hash.
 */
#include "world/agents/AnimatorRelays.h"

#include <cstdint>

#include "engine/animation/StateMachineDefinition.h"
#include "engine/core/Description.h"
#include "engine/scene/Node.h"

namespace brindlemoor {

void AnimatorEventProxy::Describe(engine::Description<AnimatorEventProxy>& type) {
    type.Field("target", &AnimatorEventProxy::target);
    type.Operation("OnAnimatorEvent", &AnimatorEventProxy::OnAnimatorEvent);
}
ENGINE_REGISTER(AnimatorEventProxy);

void AnimatorEventProxy::OnAnimatorEvent(const std::string& id) {
    // An event that comes while no target is set is dropped.
    if (target) target->OnAnimatorEvent(id);
}

void AnimatorCallback::Describe(engine::Description<AnimatorCallback>& type) {
    type.Field("state", &AnimatorCallback::state);
    type.Field("dispatchStateEnter", &AnimatorCallback::dispatchStateEnter);
}
ENGINE_REGISTER(AnimatorCallback);

int AnimatorCallback::StateHash(std::string_view fullPath) {
    // FNV-1a: the same text gives the same hash on every machine and in every run.
    std::uint32_t hash = 2166136261u;
    // The cast keeps bytes above 127 from being sign-extended where char is signed, which would
    // change the hash from one platform to another.
    for (const char c : fullPath) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    // Hashes from 2147483648 up come out negative: the empty path gives 2166136261 - 4294967296 =
    // -2128831035. Handlers should compare for equality only.
    return static_cast<int>(hash);
}

void AnimatorCallback::OnStateEnter(engine::StateMachine& machine, int layer, const engine::StateInfo& entered) {
    if (!dispatchStateEnter || !entered.IsName(state)) return;
    for (const auto& component : GetNode().Components())
        if (auto* handler = dynamic_cast<IAnimatorEventHandler*>(component.get())) {
            const auto& layers = machine.Definition()->Layers();
            // State "Open" on layer "Base" is hashed as "Base.Open", so a handler has to build its
            // own hashes from the same form.
            handler->OnStateEnter(
                StateHash(layers[static_cast<std::size_t>(layer)].name + "." + std::string(entered.name)));
            // Only the first handler among the components is told.
            return;
        }
}

} // namespace brindlemoor
