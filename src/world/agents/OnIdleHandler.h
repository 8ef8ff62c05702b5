// Idle variants: now and then, as a character keeps standing, its idle gives way to another.
#pragma once

#include <string>

#include "engine/animation/StateMachine.h"
#include "engine/scene/Component.h"

namespace brindlemoor {

/// Beside a state machine, attached to one of its idle states (`state`). On every 4th or 5th time in a row that
/// the state is entered (from `delayMin` up to, not including, `delayMax`), it draws a variant from `randomFrom` to
/// `randomTo` (below 0 counting as the plain idle) into `parameter`; the machine's transitions play it.
class OnIdleHandler : public engine::Component, public engine::StateMachineListener {
public:
    static void Describe(engine::Description<OnIdleHandler>& type);

    void OnStateEnter(engine::StateMachine& machine, int layer, const engine::StateInfo& entered) override;

protected:
    /// The variant for this entry, counting it; 0 for the plain idle.
    float Draw(engine::StateMachine& machine, const engine::StateInfo& entered);
    void DrawTarget();

    std::string state = "Idle";
    std::string parameter = "Idle";
    bool parameterAsFloat = true;
    int randomFrom = -2;
    int randomTo = 4;
    int delayMin = 3;
    int delayMax = 5;
    int _delay = 0;
    int _delayTarget = -1;
};

/// Orrin's idle variants, which wait while "IdleAllow" is off (in the world's cinematic moments).
class OnIdleHandlerOrrin : public OnIdleHandler {
public:
    static void Describe(engine::Description<OnIdleHandlerOrrin>& type);

    void OnStateEnter(engine::StateMachine& machine, int layer, const engine::StateInfo& entered) override;

private:
    std::string parameterAllow = "IdleAllow";
};

} // namespace brindlemoor
