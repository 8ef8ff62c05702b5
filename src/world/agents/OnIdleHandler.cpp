/*
 * Counts how often a character's idle state is entered in a row and, at a randomly drawn count,
 * writes a variant's number into a parameter of the state machine. OnStateEnter makes sure that a
 * target count exists, then Draw compares, counts and returns the value to write. `_delay` holds
 * the count, and a `_delayTarget` of -1 means that a target must be drawn before the next
 * comparison.
 */
#include "world/agents/OnIdleHandler.h"

#include <algorithm>

#include "engine/core/Description.h"
#include "engine/system/Random.h"

namespace brindlemoor {

void OnIdleHandler::Describe(engine::Description<OnIdleHandler>& type) {
    type.Field("state", &OnIdleHandler::state);
    type.Field("parameter", &OnIdleHandler::parameter);
    type.Field("parameterAsFloat", &OnIdleHandler::parameterAsFloat);
    type.Field("randomFrom", &OnIdleHandler::randomFrom);
    type.Field("randomTo", &OnIdleHandler::randomTo);
    type.Field("delayMin", &OnIdleHandler::delayMin);
    type.Field("delayMax", &OnIdleHandler::delayMax);
}
ENGINE_REGISTER(OnIdleHandler);

void OnIdleHandler::DrawTarget() {
    _delayTarget = engine::EffectsRandom().Range(delayMin, delayMax);
}

float OnIdleHandler::Draw(engine::StateMachine& machine, const engine::StateInfo& entered) {
    float value = 0;
    // Entered from another state (the one still playing while it fades in), the count starts again.
    if (!machine.CurrentState(0).IsName(entered.name)) {
        _delay = 0;
        _delayTarget = -1;
    } else if (_delay >= _delayTarget) {
        // With -2 to 4, the draws -2, -1 and 0 all end as 0, so three of the seven values keep the
        // plain idle.
        value = static_cast<float>(std::max(0, engine::EffectsRandom().Range(randomFrom, randomTo + 1)));
        _delay = 0;
        _delayTarget = -1;
    }
    // This entry counts as the first of the new row after a reset. With a target of 3, the entries
    // find counts of 0, 1, 2 and 3, and the fourth draws a variant.
    ++_delay;
    return value;
}

void OnIdleHandler::OnStateEnter(engine::StateMachine& machine, int layer, const engine::StateInfo& entered) {
    // Draw compares with the current state of layer 0, so entries on other layers must not be
    // counted.
    if (layer != 0 || !entered.IsName(state)) return;
    // Left at -1, the target would be met by any count, and a variant could come at once.
    if (_delayTarget == -1) DrawTarget();
    const float value = Draw(machine, entered);
    if (parameterAsFloat)
        machine.SetFloat(parameter, value);
    else
        machine.SetInt(parameter, static_cast<int>(value));
}

void OnIdleHandlerOrrin::Describe(engine::Description<OnIdleHandlerOrrin>& type) {
    type.Base<OnIdleHandler>();
    type.Field("parameterAllow", &OnIdleHandlerOrrin::parameterAllow);
}
ENGINE_REGISTER(OnIdleHandlerOrrin);

void OnIdleHandlerOrrin::OnStateEnter(engine::StateMachine& machine, int layer, const engine::StateInfo& entered) {
    if (layer != 0 || !entered.IsName(state)) return;
    // While the permission is off, each entry starts the count afresh. Once it is on again, a
    // target of 3 is met at the third entry, as the last forbidden one left the count at 1.
    if (!machine.GetBool(parameterAllow)) {
        machine.SetFloat(parameter, 0);
        _delay = 0;
        DrawTarget();
    } else if (_delayTarget == -1) {
        DrawTarget();
    }
    // The parameter is written as a float here whatever `parameterAsFloat` says.
    machine.SetFloat(parameter, Draw(machine, entered));
}

} // namespace brindlemoor
