/*
 * Plays a definition's states on a node by keeping, for each layer, a current state and, during a
 * crossfade, a next one. Animate drives each frame: it runs queued calls, advances times, fires
 * clip events, ends crossfades, picks transitions, runs the calls just queued and blends the pose.
 * Parameters are shared by the layers and steer transitions, blend weights and state speeds.
 * Entries and exits go through the `pending` queue instead of being called on the spot, while
 * `changes` counts jumps so that loops calling into user code notice when their state has moved
 * on.
 */
#include "engine/animation/StateMachine.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Clip.h"
#include "engine/animation/ClipTime.h"
#include "engine/animation/RootMotion.h"
#include "engine/animation/SmoothDamp.h"
#include "engine/core/Description.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace engine {

ENGINE_REGISTER(StateMachine)

namespace {

// An empty state, or one whose clips have no length, lasts this long.
constexpr float EMPTY_STATE_SECONDS = 1;

const char* KindName(ParameterType type) {
    switch (type) {
        case ParameterType::BOOL: return "bool";
        case ParameterType::INT: return "int";
        case ParameterType::FLOAT: return "float";
        case ParameterType::TRIGGER: return "trigger";
    }
    return "";
}

} // namespace

// Only the definition and the speed are described; parameter values, layers and queued calls are
// run-time state that SetDefinition rebuilds.
void StateMachine::Describe(Description<StateMachine>& type) {
    type.Field("definition", &StateMachine::definition);
    type.Field("speed", &StateMachine::speed);
}

void StateMachine::OnCreate() {
    // The parameter is taken by value, so passing the member itself copies the pointer before it
    // is moved back into the same member.
    if (definition) SetDefinition(definition);
}

void StateMachine::OnEnable() {
    JoinAnimation(*this);
}

void StateMachine::OnDisable() {
    LeaveAnimation();
}

void StateMachine::SetDefinition(std::shared_ptr<StateMachineDefinition> value) {
    definition = std::move(value);
    // Counts as a change so that an event pass running over the old layers stops instead of going
    // on with the new ones.
    ++changes;
    parameters.clear();
    layers.clear();
    // Queued calls hold layer and state indexes of the old definition, so they are dropped; the
    // states left behind get no exit calls.
    pending.clear();
    mixer.Clear();
    // A null definition leaves no parameters and no layers: Animate then returns at once, and
    // layer queries warn and give empty results.
    if (!definition) return;
    // Filled in the definition's order, since an index from FindParameter, a condition or a blend
    // is used directly on this vector.
    for (const StateParameter& parameter : definition->Parameters()) parameters.push_back({.value = parameter.initial});
    const auto& defined = definition->Layers();
    for (std::size_t i = 0; i < defined.size(); ++i) {
        Layer layer;
        layer.weight = defined[i].weight;
        layer.current = {.state = defined[i].defaultState};
        layers.push_back(layer);
        // The entry calls of the default state wait for the next RunCalls, so setting a definition
        // calls no listener itself.
        pending.push_back({static_cast<int>(i), defined[i].defaultState, true});
    }
}

// Parameters

StateMachine::Parameter* StateMachine::Find(std::string_view name, ParameterType type, bool orTrigger) {
    const int index = definition ? definition->FindParameter(name) : -1;
    if (index < 0) {
        LogWarning("StateMachine on '{}' has no parameter '{}'", Name(), name);
        return nullptr;
    }
    const ParameterType actual = definition->Parameters()[index].type;
    if (actual != type && !(orTrigger && actual == ParameterType::TRIGGER)) {
        LogWarning("StateMachine on '{}': '{}' is a {}, not a {}", Name(), name, KindName(actual), KindName(type));
        return nullptr;
    }
    // Points into the vector, so it holds only until SetDefinition refills it.
    return &parameters[index];
}

const StateMachine::Parameter* StateMachine::Find(std::string_view name, ParameterType type) const {
    // Casting const away is sound here because the other overload changes no member; it only looks
    // up and warns.
    return const_cast<StateMachine*>(this)->Find(name, type);
}

void StateMachine::SetBool(std::string_view name, bool value) {
    // Every kind of parameter is stored as a float; flags are 1 or 0, which IS_SET and IS_CLEAR
    // test against zero.
    if (Parameter* p = Find(name, ParameterType::BOOL)) p->value = value ? 1 : 0;
}

bool StateMachine::IsTriggerSet(std::string_view name) const {
    const Parameter* p = Find(name, ParameterType::TRIGGER);
    return p && p->value != 0;
}

bool StateMachine::GetBool(std::string_view name) const {
    const Parameter* p = Find(name, ParameterType::BOOL);
    return p && p->value != 0;
}

void StateMachine::SetInt(std::string_view name, int value) {
    // A float holds whole numbers exactly up to 16,777,216; beyond that, neighbouring ints may
    // read back as the same value.
    if (Parameter* p = Find(name, ParameterType::INT)) p->value = static_cast<float>(value);
}

int StateMachine::GetInt(std::string_view name) const {
    const Parameter* p = Find(name, ParameterType::INT);
    return p ? static_cast<int>(p->value) : 0;
}

void StateMachine::SetFloat(std::string_view name, float value) {
    if (Parameter* p = Find(name, ParameterType::FLOAT)) {
        p->value = value;
        // Setting the value outright also drops the damping velocity, or a later damped call would
        // start with the old movement.
        p->velocity = 0;
    }
}

void StateMachine::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    if (Parameter* p = Find(name, ParameterType::FLOAT))
        p->value = SmoothDamp(p->value, value, p->velocity, dampTime, deltaTime);
}

float StateMachine::GetFloat(std::string_view name) const {
    const Parameter* p = Find(name, ParameterType::FLOAT);
    return p ? p->value : 0;
}

void StateMachine::SetTrigger(std::string_view name) {
    if (Parameter* p = Find(name, ParameterType::TRIGGER)) p->value = 1;
}

void StateMachine::ResetTrigger(std::string_view name) {
    if (Parameter* p = Find(name, ParameterType::TRIGGER)) p->value = 0;
}

bool StateMachine::HasParameter(std::string_view name) const {
    // Looks at the name alone, whatever the type, and gives no warning, so it suits probing for an
    // optional parameter.
    return definition && definition->FindParameter(name) >= 0;
}

// Layers

const StateMachine::Layer* StateMachine::LayerAt(int layer) const {
    // Without a definition there are no layers, so a non-null result also proves that `definition`
    // is set; callers rely on this and use it without a check of their own.
    if (layer >= 0 && layer < LayerCount()) return &layers[layer];
    LogWarning("StateMachine on '{}' has no layer {}", Name(), layer);
    return nullptr;
}

int StateMachine::LayerIndex(std::string_view name) const {
    return definition ? definition->FindLayer(name) : -1;
}

void StateMachine::SetLayerWeight(int layer, float weight) {
    // Layer 0 accepts a weight too, but Pose does not use it.
    if (LayerAt(layer)) layers[layer].weight = std::clamp(weight, 0.0f, 1.0f);
}

// States

bool StateMachine::HasState(std::string_view state, int layer) const {
    // Checks the range itself rather than through LayerAt, so that asking about a missing layer
    // gives false without a warning.
    return definition && layer >= 0 && layer < LayerCount() && definition->Layers()[layer].FindState(state) >= 0;
}

void StateMachine::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (!LayerAt(layer)) return;
    // An unknown state returns before anything is changed, so the layer goes on as it was.
    const int state = definition->Layers()[layer].FindState(stateName);
    if (state < 0) {
        LogWarning("StateMachine on '{}' has no state '{}' in layer {}", Name(), stateName, layer);
        return;
    }
    Layer& l = layers[layer];
    // Exits are queued before Enter queues the entry, so listeners hear the old state left first.
    // Playing the state already current queues both calls as well.
    pending.push_back({layer, l.current.state, false});
    // The target of a crossfade had its entry queued when the crossfade began, so it needs an exit
    // of its own when cut short.
    if (l.inTransition) pending.push_back({layer, l.next.state, false});
    l.inTransition = false;
    Enter(layer, state, normalizedTime);
}

// Replaces the current state and queues its entry only: callers must queue the exits first and
// leave no crossfade running. `from` starts equal to `time`, so no stretch of the state counts as
// played before its first advance.
void StateMachine::Enter(int layerIndex, int state, float normalizedTime) {
    layers[layerIndex].current = {.state = state, .time = normalizedTime, .from = normalizedTime};
    pending.push_back({layerIndex, state, true});
    ++changes;
}

StateInfo StateMachine::Info(int layerIndex, const Playing& playing) const {
    const MachineState& state = definition->Layers()[layerIndex].states[playing.state];
    // The first motion's clip decides for the whole blend whether the state counts as looping; an
    // empty state does not loop.
    const WrapMode wrap = state.motions.empty() ? WrapMode::ONCE : state.motions.front().clip->Wrap();
    return {.name = state.name,
            .tag = state.tag,
            .normalizedTime = static_cast<float>(playing.time),
            .length = StateLength(state),
            .speed = StateSpeed(state) * speed,
            .loops = wrap == WrapMode::LOOP || wrap == WrapMode::PING_PONG};
}

StateInfo StateMachine::CurrentState(int layer) const {
    const Layer* l = LayerAt(layer);
    return l ? Info(layer, l->current) : StateInfo{};
}

StateInfo StateMachine::NextState(int layer) const {
    const Layer* l = LayerAt(layer);
    return l && l->inTransition ? Info(layer, l->next) : StateInfo{};
}

bool StateMachine::IsInTransition(int layer) const {
    const Layer* l = LayerAt(layer);
    return l && l->inTransition;
}

float StateMachine::TransitionProgress(int layer) const {
    const Layer* l = LayerAt(layer);
    // The test on the duration also keeps the division below from dividing by zero.
    if (!l || !l->inTransition || l->transitionDuration <= 0) return 0;
    return std::clamp(l->transitionElapsed / l->transitionDuration, 0.0f, 1.0f);
}

// The frame

namespace {

/// The share of the grid line at `at` among the distinct lines `lines` (in order) for `value`: the two lines either
/// side of it share it by nearness, and beyond the ends the end line has it all.
float LineShare(const std::vector<float>& lines, float value, float at) {
    // Comparing floats with == works because `at` is a threshold copied unchanged into `lines`.
    if (value <= lines.front()) return at == lines.front() ? 1.0f : 0.0f;
    if (value >= lines.back()) return at == lines.back() ? 1.0f : 0.0f;
    for (std::size_t k = 0; k + 1 < lines.size(); ++k) {
        if (value >= lines[k + 1]) continue;
        const float share = (value - lines[k]) / (lines[k + 1] - lines[k]);
        return at == lines[k] ? 1 - share : at == lines[k + 1] ? share : 0.0f;
    }
    return 0;
}

std::vector<float> Lines(const std::vector<StateMotion>& motions, float StateMotion::* axis) {
    std::vector<float> lines;
    for (const StateMotion& motion : motions) lines.push_back(motion.*axis);
    // std::unique removes only neighbouring duplicates, so the sort has to come first.
    std::ranges::sort(lines);
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return lines;
}

} // namespace

// Gives one motion's part of the state's blend from the current parameter values. It is worked out
// afresh on each call, so a parameter change shows at once in length, events and pose.
float StateMachine::BlendWeight(const MachineState& state, std::size_t motion) const {
    const auto& motions = state.motions;
    // With a single motion or no blend parameter, the first motion takes everything.
    if (motions.size() <= 1 || state.blendParameter < 0) return motion == 0 ? 1 : 0;
    const float value = parameters[state.blendParameter].value;
    if (state.blendParameterY >= 0) {
        // A grid: each motion by its share on both axes, so that a grid with a gap still sums to 1.
        const std::vector<float> xs = Lines(motions, &StateMotion::threshold);
        const std::vector<float> ys = Lines(motions, &StateMotion::thresholdY);
        const float y = parameters[state.blendParameterY].value;
        const auto weight = [&](const StateMotion& m) {
            return LineShare(xs, value, m.threshold) * LineShare(ys, y, m.thresholdY);
        };
        float sum = 0;
        for (const StateMotion& m : motions) sum += weight(m);
        // On a 0/1 by 0/1 grid at (0.25, 0.5), the motion at (0, 0) weighs 0.75 * 0.5 = 0.375. If
        // (1, 1) has no motion, the weights sum to 0.875 and it gets about 0.43. If only empty
        // points are near, the sum is 0 and the first motion takes all.
        return sum > 0 ? weight(motions[motion]) / sum : (motion == 0 ? 1.0f : 0.0f);
    }
    // On one axis the motions must be in rising order of threshold, which the definition's reader
    // ensures by sorting them.
    if (value <= motions.front().threshold) return motion == 0 ? 1 : 0;
    if (value >= motions.back().threshold) return motion == motions.size() - 1 ? 1 : 0;
    for (std::size_t k = 0; k + 1 < motions.size(); ++k) {
        const float low = motions[k].threshold;
        const float high = motions[k + 1].threshold;
        // Two motions with equal thresholds form an empty interval that is skipped here, so the
        // division below does not meet a zero width.
        if (value < low || value >= high) continue;
        // With thresholds 0 and 1 and a value of 0.25, the lower motion gets 0.75 and the upper
        // 0.25.
        const float share = (value - low) / (high - low);
        if (motion == k) return 1 - share;
        if (motion == k + 1) return share;
        return 0;
    }
    return 0;
}

// The length is the weighted mean of the clip lengths: 1.2 s at 0.75 and 0.8 s at 0.25 give 1.1 s.
// It shifts as the blend parameter moves.
float StateMachine::StateLength(const MachineState& state) const {
    float length = 0;
    for (std::size_t i = 0; i < state.motions.size(); ++i)
        length += BlendWeight(state, i) * state.motions[i].clip->Length();
    // The result is above zero, which Advance needs because it divides by it.
    return length > 0 ? length : EMPTY_STATE_SECONDS;
}

// Leaves out the machine's own speed, which Animate has already put into the step; Info multiplies
// it in for callers. Adding it here would count it twice.
float StateMachine::StateSpeed(const MachineState& state) const {
    return state.speed * (state.speedParameter >= 0 ? parameters[state.speedParameter].value : 1);
}

void StateMachine::Animate(float deltaTime) {
    if (!definition) return;
    // Runs what was queued since the last frame, such as by Play or SetDefinition. False means
    // that a call destroyed the machine, so no member may be touched after it.
    if (!RunCalls()) return;
    const float step = deltaTime * speed;
    // All layers move before any event fires, so a handler that asks about another layer sees this
    // frame's time there.
    for (int i = 0; i < LayerCount(); ++i) Advance(i, step);
    // Events come before the transitions that the new times allow, so that a state left at its exit time still
    // fires what lies at its very end.
    const std::uint32_t before = changes;
    for (int i = 0; i < LayerCount() && changes == before; ++i) {
        if (!FireEvents(i, layers[i].current)) return;
        // `changes` is tested before `layers[i]` is read, since a handler may have jumped
        // elsewhere or emptied the layers through SetDefinition.
        if (changes == before && layers[i].inTransition && !FireEvents(i, layers[i].next)) return;
    }
    for (int i = 0; i < LayerCount(); ++i) {
        // Ending the crossfade first lets a layer that finishes one start its next transition in
        // the same frame.
        EndCrossfade(i);
        Transitions(i);
    }
    // Calls queued by the transitions run before the pose, so parameters they set already count in
    // it.
    if (!RunCalls()) return;
    Pose(deltaTime);
}

void StateMachine::Advance(int layerIndex, float deltaTime) {
    Layer& layer = layers[layerIndex];
    const MachineLayer& defined = definition->Layers()[layerIndex];
    const auto advance = [&](Playing& playing) {
        const MachineState& state = defined.states[playing.state];
        // The old time is kept for the rest of the frame: exit times, clip events and root motion
        // all work on the stretch from `from` to `time`.
        playing.from = playing.time;
        // Time is counted in state lengths: a step of 0.5 s in a 2 s state at speed 1 adds 0.25.
        playing.time += static_cast<double>(deltaTime) * StateSpeed(state) / StateLength(state);
    };
    advance(layer.current);
    if (!layer.inTransition) return;
    advance(layer.next);
    // The crossfade runs on the machine's scaled time but not on the speed of either state.
    layer.transitionElapsed += deltaTime;
}

void StateMachine::EndCrossfade(int layerIndex) {
    Layer& layer = layers[layerIndex];
    if (!layer.inTransition || layer.transitionElapsed < layer.transitionDuration) return;
    // Only the exit is queued, as the entry of the next state was queued when the crossfade began.
    pending.push_back({layerIndex, layer.current.state, false});
    // The whole record moves over, including time and `fresh`, so the state plays on without a
    // jump and is not taken for newly entered.
    layer.current = layer.next;
    layer.inTransition = false;
    ++changes;
}

bool StateMachine::Holds(const StateTransition& transition, const Playing& playing) const {
    if (transition.exitTime) {
        const double exit = *transition.exitTime;
        const double now = playing.time;
        if (now < exit) return false;
        if (exit < 1) {
            // Below 1 the exit time comes round in every loop: at or past it in this loop, or passed this frame.
            const bool inLoop = now - std::floor(now) >= exit;
            // Catches a step that jumps over the exit time: with exit 0.9, going from 0.85 to 1.05
            // leaves 0.05 in the new loop, but floor(0.15) = 0 is above floor(-0.05) = -1.
            const bool passed = std::floor(now - exit) > std::floor(playing.from - exit);
            if (!inLoop && !passed) return false;
        }
    }
    // A transition without conditions passes here, so its exit time alone decides, or nothing at
    // all.
    for (const TransitionCondition& condition : transition.conditions) {
        const float value = parameters[condition.parameter].value;
        bool holds = false;
        switch (condition.test) {
            case TransitionCondition::Test::IS_SET: holds = value != 0; break;
            case TransitionCondition::Test::IS_CLEAR: holds = value == 0; break;
            case TransitionCondition::Test::GREATER: holds = value > condition.threshold; break;
            case TransitionCondition::Test::LESS: holds = value < condition.threshold; break;
            // The comparison is exact, so a float on its way to the threshold does not count until
            // it equals it.
            case TransitionCondition::Test::EQUALS: holds = value == condition.threshold; break;
            case TransitionCondition::Test::NOT_EQUALS: holds = value != condition.threshold; break;
        }
        if (!holds) return false;
    }
    return true;
}

bool StateMachine::Transitions(int layerIndex) {
    Layer& layer = layers[layerIndex];
    if (layer.inTransition) return false;
    const int current = layer.current.state;
    // The first transition that holds wins. The reader puts any-state transitions ahead of the
    // others, so they take precedence wherever they stand in the file.
    for (const StateTransition& transition : definition->Layers()[layerIndex].transitions) {
        // A negative `from` stands for any state; such a transition skips its own target unless
        // `toSelf` is set, or it could restart that state frame after frame.
        if (transition.from >= 0 ? transition.from != current : (transition.to == current && !transition.toSelf))
            continue;
        if (!Holds(transition, layer.current)) continue;
        // Triggers are cleared only once the transition fires. Layers share the parameters and are
        // handled in order, so a trigger used by layer 0 is gone when layer 1 is checked in the
        // same frame.
        for (const TransitionCondition& condition : transition.conditions)
            if (definition->Parameters()[condition.parameter].type == ParameterType::TRIGGER)
                parameters[condition.parameter].value = 0;
        if (transition.duration <= 0) {
            // A transition without duration is a plain jump: exit and entry are queued together,
            // and no crossfade starts.
            pending.push_back({layerIndex, current, false});
            Enter(layerIndex, transition.to, transition.offset);
        } else {
            layer.inTransition = true;
            layer.transitionElapsed = 0;
            layer.transitionDuration = transition.duration;
            layer.next = {.state = transition.to, .time = transition.offset, .from = transition.offset};
            // The old state is still fading out, so its exit waits for EndCrossfade, or for a Play
            // that cuts in.
            pending.push_back({layerIndex, transition.to, true});
            ++changes;
        }
        return true;
    }
    return false;
}

bool StateMachine::RunCalls() {
    if (pending.empty()) return true;
    // Tells after each call whether the machine still exists, since user code may destroy it.
    const Ref<StateMachine> self(this);
    // Keeps `state` and the names inside `info` valid while the calls of this entry run.
    const std::shared_ptr<StateMachineDefinition> held = definition; // a call may replace it
    Node& node = GetNode();
    // By index: a call may queue more, which run in this pass too.
    for (std::size_t n = 0; n < pending.size(); ++n) {
        // Copied, because a call that queues more may make the vector move its elements.
        const Pending call = pending[n];
        if (held != definition) break;
        const MachineState& state = held->Layers()[call.layer].states[call.state];
        // If the layer's current state is no longer the one called about, as for the exit after a
        // Play, listeners get its name and length with a normalised time of 0.
        const StateInfo info =
            Info(call.layer, call.layer < LayerCount() && layers[call.layer].current.state == call.state
                                 ? layers[call.layer].current
                                 : Playing{.state = call.state});
        // The size is read again each time round, as a listener may add or remove components.
        for (std::size_t i = 0; self && i < node.Components().size(); ++i) {
            Component* component = node.Components()[i].get();
            auto* listener = dynamic_cast<StateMachineListener*>(component);
            if (!listener || component->IsDestroyed()) continue;
            try {
                if (call.enter)
                    listener->OnStateEnter(*this, call.layer, info);
                else
                    listener->OnStateExit(*this, call.layer, info);
            } catch (const std::exception& error) {
                LogError("State '{}' on '{}': a listener failed: {}", state.name, node.Name(), error.what());
            }
        }
        for (const StateCall& each : call.enter ? state.onEnter : state.onExit) {
            if (!self) break;
            if (!detail::CallOperation(node, each.function, each.argument))
                LogWarning("State '{}' on '{}': no component has the operation '{}'", state.name, node.Name(),
                           each.function);
        }
        // Returns before the queue is cleared, because the queue went with the machine.
        if (!self) return false;
    }
    pending.clear();
    return true;
}

void StateMachine::Pose(float deltaTime) {
    // The first layer carries the character; the others move parts of it.
    RootMotion* motion = GetNode().GetComponent<RootMotion>();
    // A disabled RootMotion is treated as if there were none.
    if (motion && !motion->IsActiveAndEnabled()) motion = nullptr;
    if (motion) motion->BeginPose();
    const auto& defined = definition->Layers();
    for (int i = 0; i < LayerCount(); ++i) {
        const Layer& layer = layers[i];
        RootMotion* carrier = i == 0 ? motion : nullptr;
        if (layer.inTransition) {
            const float share = layer.transitionDuration > 0
                                    ? std::clamp(layer.transitionElapsed / layer.transitionDuration, 0.0f, 1.0f)
                                    : 1.0f;
            // The two shares add up to 1, so a crossfade a quarter done poses 0.75 of the old
            // state and 0.25 of the new.
            AddState(layer.current, defined[i], 1 - share, carrier);
            AddState(layer.next, defined[i], share, carrier);
        } else {
            AddState(layer.current, defined[i], 1, carrier);
        }
        // The first layer always counts fully.
        mixer.EndLayer(i == 0 ? 1 : layer.weight);
    }
    mixer.Apply();
    // Scaled as in Animate, so root motion covers the same stretch of time as the states.
    if (motion) motion->EndPose(deltaTime * speed);
}

void StateMachine::AddState(const Playing& playing, const MachineLayer& layer, float weight, RootMotion* motion) {
    const MachineState& state = layer.states[playing.state];
    for (std::size_t i = 0; i < state.motions.size(); ++i) {
        const float share = BlendWeight(state, i) * weight;
        // Motions without weight are passed over, so their clips are neither bound nor sampled.
        if (share <= 0) continue;
        const std::shared_ptr<Clip>& clip = state.motions[i].clip;
        // Each clip turns the shared normalised time into its own seconds: at 0.5, a 1.2 s clip
        // stands at 0.6 s and a 0.8 s clip at 0.4 s, which keeps blended cycles in step.
        const float length = clip->Length();
        mixer.Add(mixer.Bind(GetNode(), clip), detail::WrappedTime(clip->Wrap(), playing.time * length, length), share);
        // Root motion gets the unwrapped times along with the wrap mode, so a step across the
        // loop's end still reads as one forward stretch.
        if (motion) motion->AddClip(*clip, clip->Wrap(), playing.from * length, playing.time * length, share);
    }
}

// Returns false only if a handler destroyed the machine; a mere change of state ends the visit but
// returns true.
bool StateMachine::FireEvents(int layerIndex, Playing& playing) {
    // Taken before the early returns, so the first pass uses it up even when the state has no
    // events.
    const bool fresh = std::exchange(playing.fresh, false);
    const MachineState& state = definition->Layers()[layerIndex].states[playing.state];
    // A blend fires the events of its heaviest clip alone, so that blended cycles do not double them.
    std::size_t heaviest = 0;
    for (std::size_t i = 1; i < state.motions.size(); ++i)
        if (BlendWeight(state, i) > BlendWeight(state, heaviest)) heaviest = i;
    if (state.motions.empty()) return true;
    // An owning copy, so the clip outlives a handler that replaces the definition while its events
    // are being visited.
    const std::shared_ptr<Clip> clip = state.motions[heaviest].clip;
    if (clip->Events().empty()) return true;
    const Ref<StateMachine> self(this);
    const std::uint32_t before = changes;
    Node& node = GetNode();
    const double length = clip->Length();
    bool alive = true;
    detail::VisitEvents(*clip, clip->Wrap(), playing.from * length, playing.time * length, fresh,
                        [&](const ClipEvent& event) {
                            if (!detail::CallOperation(node, event.function, event.argument))
                                LogWarning("Clip '{}' on '{}': no component has the operation '{}'", clip->Name(),
                                           node.Name(), event.function);
                            alive = static_cast<bool>(self);
                            // Stops after a handler that destroys the machine or changes state, so
                            // later events of the state just left do not fire.
                            return alive && changes == before;
                        });
    return alive;
}

} // namespace engine
