// A state machine that plays clips on its node, on interface nodes as on any other.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/animation/Animated.h"
#include "engine/animation/ClipMixer.h"
#include "engine/animation/StateMachineDefinition.h"
#include "engine/core/Time.h"
#include "engine/scene/Component.h"

namespace engine {

template <typename T>
class Description;
class RootMotion;
class StateMachine;

/// What a layer plays. The names point into the machine's definition and hold while it does.
struct StateInfo {
    std::string_view name;
    std::string_view tag;
    /// Lengths of the state played so far: 2.5 is half way through the third loop.
    float normalizedTime = 0;
    /// Seconds of one pass at speed 1.
    float length = 0;
    float speed = 0;
    bool loops = false;

    bool IsName(std::string_view value) const { return !name.empty() && name == value; }
    bool IsTag(std::string_view value) const { return !tag.empty() && tag == value; }
    explicit operator bool() const { return !name.empty(); }
};

/// A component on the machine's node that hears states being entered and left, before the state's own calls.
class StateMachineListener {
public:
    virtual void OnStateEnter(StateMachine& /*machine*/, int /*layer*/, const StateInfo& /*state*/) {}
    virtual void OnStateExit(StateMachine& /*machine*/, int /*layer*/, const StateInfo& /*state*/) {}

protected:
    ~StateMachineListener() = default;
};

/// Runs a state machine definition (`definition`, a file under statemachines/) on its node: parameters,
/// layers, transitions, and the clips of the states, sampled with weights. It advances in the animation phase
/// of the frame, on scaled time times its own speed: first the states' times and the clips' events, then the
/// transitions, then the entry and exit calls, then the pose, and last the root motion of a `RootMotion` beside it.
/// Changes made by calls (`Play`, parameters) take effect at once, and their entry and exit calls run in the next
/// animation phase. A call or event handler may destroy the machine or its node.
class StateMachine : public Component, private detail::Animated {
public:
    static void Describe(Description<StateMachine>& type);

    /// Starts the definition afresh: parameters at their starting values, each layer in its default state.
    void SetDefinition(std::shared_ptr<StateMachineDefinition> value);
    const std::shared_ptr<StateMachineDefinition>& Definition() const { return definition; }

    // Parameters. An unknown name, or one of another type, is a warning.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInt(std::string_view name, int value);
    int GetInt(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    /// Moves the float towards `value` with a critically damped step that reaches it in about `dampTime`, over
    /// `deltaTime` seconds; called once a frame.
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime = Time::DeltaTime());
    float GetFloat(std::string_view name) const;
    /// Sets a trigger, which stays set until a transition uses it up.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    /// Whether the trigger waits to be used up.
    bool IsTriggerSet(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // Layers
    int LayerCount() const { return static_cast<int>(layers.size()); }
    /// The layer's index, or -1.
    int LayerIndex(std::string_view name) const;
    void SetLayerWeight(int layer, float weight);

    // States
    /// Jumps to a state, at a normalised time, ending any transition of the layer.
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0);
    bool HasState(std::string_view state, int layer = 0) const;
    StateInfo CurrentState(int layer = 0) const;
    /// The state a crossfade leads to; empty outside one.
    StateInfo NextState(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;
    /// How far the crossfade has gone, 0..1; 0 outside one.
    float TransitionProgress(int layer = 0) const;

    float Speed() const { return speed; }
    void SetSpeed(float value) { speed = value; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Playing {
        int state = -1;
        double time = 0; // normalised
        double from = 0; // before this frame's advance
        bool fresh = true;
    };
    struct Layer {
        Playing current;
        Playing next;
        bool inTransition = false;
        float transitionElapsed = 0;
        float transitionDuration = 0;
        float weight = 1;
    };
    struct Pending {
        int layer;
        int state;
        bool enter;
    };
    struct Parameter {
        float value = 0;
        float velocity = 0; // of damping
    };

    void Animate(float deltaTime) override;
    void Advance(int layerIndex, float deltaTime);
    void EndCrossfade(int layerIndex);
    bool Transitions(int layerIndex);
    bool Holds(const StateTransition& transition, const Playing& playing) const;
    void Enter(int layerIndex, int state, float normalizedTime);
    void Pose(float deltaTime);
    void AddState(const Playing& playing, const MachineLayer& layer, float weight, RootMotion* motion);
    bool RunCalls();
    bool FireEvents(int layerIndex, Playing& playing);
    float BlendWeight(const MachineState& state, std::size_t motion) const;
    float StateLength(const MachineState& state) const;
    float StateSpeed(const MachineState& state) const;
    StateInfo Info(int layerIndex, const Playing& playing) const;
    const Layer* LayerAt(int layer) const;
    Parameter* Find(std::string_view name, ParameterType type, bool orTrigger = false);
    const Parameter* Find(std::string_view name, ParameterType type) const;

    std::shared_ptr<StateMachineDefinition> definition;
    float speed = 1;

    std::vector<Parameter> parameters;
    std::vector<Layer> layers;
    std::vector<Pending> pending;
    std::uint32_t changes = 0; // counts jumps and transitions, so that a handler's change ends a pass
    ClipMixer mixer;
};

} // namespace engine
