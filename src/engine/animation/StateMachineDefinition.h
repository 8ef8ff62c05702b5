// The authored part of a state machine: parameters, layers, states and transitions, read from a file.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/TypeInfo.h"

namespace engine {

class Clip;

enum class ParameterType { BOOL, INT, FLOAT, TRIGGER };

struct StateParameter {
    std::string name;
    ParameterType type = ParameterType::BOOL;
    float initial = 0; // bools and triggers as 0 or 1
};

struct TransitionCondition {
    enum class Test { IS_SET, IS_CLEAR, GREATER, LESS, EQUALS, NOT_EQUALS };
    int parameter = 0;
    Test test = Test::IS_SET;
    float threshold = 0;
};

/// One clip of a state; in a blend, the parameter value at which it plays alone.
struct StateMotion {
    std::shared_ptr<Clip> clip;
    float threshold = 0;
    /// Its place on the second axis of a grid blend.
    float thresholdY = 0;
};

/// An operation called by name on the components of the machine's node: "OnOpened", "OnStateEnter(3)".
struct StateCall {
    std::string function;
    Argument argument;
};

struct MachineState {
    std::string name;
    std::string tag;
    /// None (an empty state, one second long), one clip, or a blend of clips by `blendParameter`, by threshold;
    /// with `blendParameterY` too, a grid blend by both thresholds.
    std::vector<StateMotion> motions;
    int blendParameter = -1;
    int blendParameterY = -1;
    float speed = 1;
    int speedParameter = -1; // multiplies `speed`
    std::vector<StateCall> onEnter;
    std::vector<StateCall> onExit;
};

struct StateTransition {
    int from = -1; // -1: from any state
    int to = 0;
    float duration = 0;            // seconds of crossfade
    std::optional<float> exitTime; // in normalised time of the state left; below 1 it holds in every loop
    float offset = 0;              // normalised time at which the new state starts
    bool toSelf = false;           // an any-state transition may enter the state it starts from
    std::vector<TransitionCondition> conditions;
};

struct MachineLayer {
    std::string name;
    float weight = 1;
    int defaultState = 0;
    std::vector<MachineState> states;
    /// Any-state transitions first, then the others, each group in file order.
    std::vector<StateTransition> transitions;

    int FindState(std::string_view stateName) const;
};

class StateMachineDefinition {
public:
    using ClipSource = std::function<std::shared_ptr<Clip>(std::string_view path)>;

    const std::vector<StateParameter>& Parameters() const { return parameters; }
    const std::vector<MachineLayer>& Layers() const { return layers; }
    int FindParameter(std::string_view name) const;
    int FindLayer(std::string_view name) const;

    /// Reads a state machine file (format in StateMachineDefinition.cpp); logs what is wrong, with file and
    /// line, and returns null. Clips are found by `clips`, the content's own by default.
    static std::shared_ptr<StateMachineDefinition> Parse(std::string_view text, std::string_view path,
                                                         const ClipSource& clips = {});
    static std::shared_ptr<StateMachineDefinition> Load(std::string_view path);
    /// Makes content fields of type `std::shared_ptr<StateMachineDefinition>` load these files; done at
    /// start-up, again after an `Assets::Reset`.
    static void RegisterLoader();

private:
    friend class StateMachineReader;
    std::vector<StateParameter> parameters;
    std::vector<MachineLayer> layers;
};

} // namespace engine
