// Two small relays between state machines and the agents: events from a separately animated part, and entries
// into states.
#pragma once

#include <string>

#include "engine/animation/StateMachine.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "world/agents/AgentBase.h"

namespace brindlemoor {

/// On an animated part of a vehicle that has a state machine of its own: passes the part's clip events on to the
/// vehicle agent.
class AnimatorEventProxy : public engine::Component, public IAnimatorEvent {
public:
    static void Describe(engine::Description<AnimatorEventProxy>& type);

    void OnAnimatorEvent(const std::string& id) override;

private:
    engine::Ref<AgentBase> target;
};

/// Whatever wants to hear that its state machine entered a state: the note chest, for one.
class IAnimatorEventHandler {
public:
    virtual void OnStateEnter(int stateNameHash) = 0;

protected:
    ~IAnimatorEventHandler() = default;
};

/// Attached to one state (`state`) of the state machine beside it: on entering that state, with
/// `dispatchStateEnter`, tells the node's handler, with the hash of the state's full path ("Layer.State").
class AnimatorCallback : public engine::Component, public engine::StateMachineListener {
public:
    static void Describe(engine::Description<AnimatorCallback>& type);

    /// The hash by which handlers know a state.
    static int StateHash(std::string_view fullPath);

    void OnStateEnter(engine::StateMachine& machine, int layer, const engine::StateInfo& entered) override;

private:
    std::string state;
    bool dispatchStateEnter = false;
};

} // namespace brindlemoor
