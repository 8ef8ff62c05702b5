// State machine files: content/statemachines/**/<name>.xml, written by hand.
//
//     <StateMachine>
//       <Bool name="opened"/>
//       <Float name="Speed" value="0"/>
//       <Int name="Mood"/>
//       <Trigger name="Blink"/>
//       <Layer name="Base" default="Idle">
//         <State name="Idle" clip="clips/chest/Idle.xml" tag="resting"/>
//         <State name="Open" clip="clips/chest/Open.xml" speed="2" onEnter="OnStateEnter(3)" onExit="OnClosed"/>
//         <State name="Walk" blend="Speed" speedParameter="Speed">
//           <Motion clip="clips/avatar/Stroll.xml" threshold="0"/>
//           <Motion clip="clips/avatar/Run.xml" threshold="1"/>
//         </State>
//         <Transition from="Idle" to="Open" duration="0.1">
//           <If parameter="opened"/>
//         </Transition>
//         <Transition from="Open" to="Idle" exitTime="1" duration="0.25">
//           <IfNot parameter="opened"/>
//         </Transition>
//         <Transition from="*" to="Walk">
//           <If parameter="Speed" greater="0.1"/>
//         </Transition>
//       </Layer>
//       <Layer name="Lid" weight="0.5"> ... </Layer>
//     </StateMachine>
//
// Parameters: <Bool>, <Int>, <Float> and <Trigger>, each with a `name` and an optional starting `value`.
// Layer: `name`, `weight` 0..1 (default 1; the first layer always counts fully), `default` state (default: the
// first). Each layer overrides the layers before it by its weight.
// State: `name`, `tag`, `clip` (a clip's resource path) or <Motion> children with `clip` and `threshold` blended
// by the float parameter `blend`, and, with `blendY`, over a grid that also has a `thresholdY` for each motion
// (a clip may stand at several points of the grid); none makes an empty state one second long. `speed` (default 1),
// optionally multiplied by the float parameter `speedParameter`. `onEnter` and `onExit`: calls separated by ';', each
// "Operation" or "Operation(argument)" (a whole number, a number, or a text, quoted or not), made on the node's
// components when the state is entered or left.
// Transition: `from` (a state, or "*" for any state), `to`, `duration` in seconds (a crossfade; default 0),
// `exitTime` in normalised time (the state left must have reached it: below 1 in every loop, from 1 on once),
// `offset` (normalised time at which `to` starts), `toSelf="true"` to let an any-state transition restart its
// own state. Conditions, all of which must hold: <If parameter/> (a bool that is true or a trigger that is set;
// with `greater`, `less`, `equals` or `notEquals` a number compared with an int or float), <IfNot parameter/>
// (a bool that is false). A transition fires when its conditions and exit time hold, and uses up its triggers;
// a layer in a crossfade fires no other.
#include "engine/animation/StateMachineDefinition.h"

#include <algorithm>

#include <pugixml.hpp>

#include "engine/animation/Clip.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Parse.h"
#include "engine/core/XmlText.h"
#include "engine/system/Resources.h"

namespace engine {

int MachineLayer::FindState(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

int StateMachineDefinition::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

int StateMachineDefinition::FindLayer(std::string_view name) const {
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i].name == name) return static_cast<int>(i);
    return -1;
}

class StateMachineReader {
public:
    StateMachineReader(std::string_view text, std::string_view path, const StateMachineDefinition::ClipSource& clips)
        : text(text), path(path), clips(clips) {}

    std::shared_ptr<StateMachineDefinition> Read();

private:
    bool Fail(const pugi::xml_node& element, std::string_view message) {
        LogError("{}:{}: {}", path, xml::LineOf(text, element), message);
        return false;
    }

    bool Number(const pugi::xml_node& element, const char* attribute, float& value) {
        if (!element.attribute(attribute)) return true;
        const auto parsed = parse::Number<float>(element.attribute(attribute).value());
        if (!parsed) return Fail(element, fmt::format("'{}' needs a number", attribute));
        value = *parsed;
        return true;
    }

    bool Parameter(const pugi::xml_node& element, ParameterType type);
    bool Layer(const pugi::xml_node& element);
    bool State(const pugi::xml_node& element, MachineState& state);
    bool Transition(const pugi::xml_node& element, MachineLayer& layer, std::vector<StateTransition>& anyState,
                    std::vector<StateTransition>& others);
    bool Calls(const pugi::xml_node& element, const char* attribute, std::vector<StateCall>& calls);
    std::shared_ptr<Clip> LoadClip(const pugi::xml_node& element);
    int FloatParameter(const pugi::xml_node& element, const char* attribute);

    std::string_view text;
    std::string_view path;
    const StateMachineDefinition::ClipSource& clips;
    std::shared_ptr<StateMachineDefinition> definition;
};

std::shared_ptr<StateMachineDefinition> StateMachineReader::Read() {
    pugi::xml_document document;
    if (!xml::Read(document, text, path)) return nullptr;
    const pugi::xml_node root = document.document_element();
    if (std::string_view(root.name()) != "StateMachine") {
        Fail(root, "a state machine file holds one <StateMachine>");
        return nullptr;
    }
    definition = std::make_shared<StateMachineDefinition>();
    for (const pugi::xml_node& element : root.children()) {
        if (element.type() != pugi::node_element) continue;
        const std::string_view name = element.name();
        bool ok;
        if (name == "Bool")
            ok = Parameter(element, ParameterType::BOOL);
        else if (name == "Int")
            ok = Parameter(element, ParameterType::INT);
        else if (name == "Float")
            ok = Parameter(element, ParameterType::FLOAT);
        else if (name == "Trigger")
            ok = Parameter(element, ParameterType::TRIGGER);
        else if (name == "Layer")
            ok = Layer(element);
        else
            ok = Fail(element, fmt::format("unexpected <{}> in a state machine", name));
        if (!ok) return nullptr;
    }
    if (definition->layers.empty()) {
        Fail(root, "a state machine needs a <Layer>");
        return nullptr;
    }
    return definition;
}

bool StateMachineReader::Parameter(const pugi::xml_node& element, ParameterType type) {
    StateParameter parameter{.name = element.attribute("name").value(), .type = type};
    if (parameter.name.empty()) return Fail(element, "a parameter needs a name");
    if (definition->FindParameter(parameter.name) >= 0)
        return Fail(element, fmt::format("a second parameter '{}'", parameter.name));
    if (element.attribute("value")) {
        const std::string_view value = element.attribute("value").value();
        if (type == ParameterType::BOOL || type == ParameterType::TRIGGER) {
            const auto flag = parse::Bool(value);
            if (!flag) return Fail(element, "'value' needs true or false");
            parameter.initial = *flag ? 1 : 0;
        } else if (type == ParameterType::INT) {
            const auto number = parse::Number<int>(value);
            if (!number) return Fail(element, "'value' needs a whole number");
            parameter.initial = static_cast<float>(*number);
        } else if (!Number(element, "value", parameter.initial)) {
            return false;
        }
    }
    definition->parameters.push_back(std::move(parameter));
    return true;
}

bool StateMachineReader::Layer(const pugi::xml_node& element) {
    MachineLayer layer;
    layer.name = element.attribute("name").value();
    if (!Number(element, "weight", layer.weight)) return false;
    layer.weight = std::clamp(layer.weight, 0.0f, 1.0f);
    for (const pugi::xml_node& child : element.children("State")) {
        MachineState state;
        if (!State(child, state)) return false;
        if (layer.FindState(state.name) >= 0) return Fail(child, fmt::format("a second state '{}'", state.name));
        layer.states.push_back(std::move(state));
    }
    if (layer.states.empty()) return Fail(element, "a layer needs a <State>");
    if (element.attribute("default")) {
        layer.defaultState = layer.FindState(element.attribute("default").value());
        if (layer.defaultState < 0)
            return Fail(element, fmt::format("no state '{}' for the default", element.attribute("default").value()));
    }
    std::vector<StateTransition> anyState;
    std::vector<StateTransition> others;
    for (const pugi::xml_node& child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        const std::string_view name = child.name();
        if (name == "State") continue;
        if (name != "Transition") return Fail(child, fmt::format("unexpected <{}> in a layer", name));
        if (!Transition(child, layer, anyState, others)) return false;
    }
    layer.transitions = std::move(anyState);
    layer.transitions.insert(layer.transitions.end(), std::make_move_iterator(others.begin()),
                             std::make_move_iterator(others.end()));
    definition->layers.push_back(std::move(layer));
    return true;
}

std::shared_ptr<Clip> StateMachineReader::LoadClip(const pugi::xml_node& element) {
    const std::string_view clipPath = element.attribute("clip").value();
    auto clip = clips ? clips(clipPath) : Clip::Load(clipPath);
    if (!clip) Fail(element, fmt::format("missing clip '{}'", clipPath));
    return clip;
}

int StateMachineReader::FloatParameter(const pugi::xml_node& element, const char* attribute) {
    const std::string_view name = element.attribute(attribute).value();
    const int index = definition->FindParameter(name);
    if (index < 0 || definition->parameters[index].type != ParameterType::FLOAT) {
        Fail(element, fmt::format("'{}' needs a float parameter, not '{}'", attribute, name));
        return -2;
    }
    return index;
}

bool StateMachineReader::State(const pugi::xml_node& element, MachineState& state) {
    state.name = element.attribute("name").value();
    if (state.name.empty()) return Fail(element, "a state needs a name");
    state.tag = element.attribute("tag").value();
    if (!Number(element, "speed", state.speed)) return false;
    if (element.attribute("speedParameter")) {
        state.speedParameter = FloatParameter(element, "speedParameter");
        if (state.speedParameter < -1) return false;
    }
    if (element.attribute("clip")) {
        auto clip = LoadClip(element);
        if (!clip) return false;
        state.motions.push_back({.clip = std::move(clip)});
    }
    for (const pugi::xml_node& child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        if (std::string_view(child.name()) != "Motion")
            return Fail(child, fmt::format("unexpected <{}> in a state", child.name()));
        if (element.attribute("clip")) return Fail(child, "a state has either a clip or motions");
        StateMotion motion{.clip = LoadClip(child)};
        if (!motion.clip) return false;
        if (!child.attribute("threshold")) return Fail(child, "a motion needs a threshold");
        if (!Number(child, "threshold", motion.threshold)) return false;
        if (element.attribute("blendY") && !child.attribute("thresholdY"))
            return Fail(child, "a motion of a grid needs a thresholdY");
        if (!Number(child, "thresholdY", motion.thresholdY)) return false;
        state.motions.push_back(std::move(motion));
    }
    if (element.attribute("blend")) {
        state.blendParameter = FloatParameter(element, "blend");
        if (state.blendParameter < -1) return false;
    } else if (state.motions.size() > 1) {
        return Fail(element, "motions need a 'blend' parameter");
    }
    if (element.attribute("blendY")) {
        state.blendParameterY = FloatParameter(element, "blendY");
        if (state.blendParameterY < -1) return false;
    }
    // Insertion keeps motions of one threshold in their written order.
    for (std::size_t i = 1; i < state.motions.size(); ++i)
        for (std::size_t j = i; j > 0 && state.motions[j].threshold < state.motions[j - 1].threshold; --j)
            std::swap(state.motions[j], state.motions[j - 1]);
    return Calls(element, "onEnter", state.onEnter) && Calls(element, "onExit", state.onExit);
}

bool StateMachineReader::Calls(const pugi::xml_node& element, const char* attribute, std::vector<StateCall>& calls) {
    for (std::string_view part : parse::Split(element.attribute(attribute).value(), ';')) {
        StateCall call;
        const auto open = part.find('(');
        if (open == std::string_view::npos) {
            call.function = std::string(part);
        } else {
            if (part.back() != ')') return Fail(element, fmt::format("'{}' misses its ')'", part));
            call.function = std::string(parse::Trim(part.substr(0, open)));
            std::string_view argument = parse::Trim(part.substr(open + 1, part.size() - open - 2));
            if (const auto whole = parse::Number<int>(argument)) {
                call.argument = *whole;
            } else if (const auto number = parse::Number<float>(argument)) {
                call.argument = *number;
            } else {
                if (argument.size() >= 2 && (argument.front() == '\'' || argument.front() == '"') &&
                    argument.back() == argument.front())
                    argument = argument.substr(1, argument.size() - 2);
                call.argument = std::string(argument);
            }
        }
        if (call.function.empty()) return Fail(element, fmt::format("'{}' needs an operation's name", attribute));
        calls.push_back(std::move(call));
    }
    return true;
}

bool StateMachineReader::Transition(const pugi::xml_node& element, MachineLayer& layer,
                                    std::vector<StateTransition>& anyState, std::vector<StateTransition>& others) {
    StateTransition transition;
    const std::string_view from = element.attribute("from").value();
    const std::string_view to = element.attribute("to").value();
    if (from != "*") {
        transition.from = layer.FindState(from);
        if (transition.from < 0) return Fail(element, fmt::format("no state '{}' to leave", from));
    }
    transition.to = layer.FindState(to);
    if (transition.to < 0) return Fail(element, fmt::format("no state '{}' to enter", to));
    if (!Number(element, "duration", transition.duration) || !Number(element, "offset", transition.offset))
        return false;
    transition.duration = std::max(0.0f, transition.duration);
    if (element.attribute("exitTime")) {
        float exitTime = 0;
        if (!Number(element, "exitTime", exitTime)) return false;
        transition.exitTime = std::max(0.0f, exitTime);
    }
    if (element.attribute("toSelf")) {
        const auto flag = parse::Bool(element.attribute("toSelf").value());
        if (!flag) return Fail(element, "'toSelf' needs true or false");
        transition.toSelf = *flag;
    }
    for (const pugi::xml_node& child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        const std::string_view name = child.name();
        if (name != "If" && name != "IfNot") return Fail(child, fmt::format("unexpected <{}> in a transition", name));
        const std::string_view parameterName = child.attribute("parameter").value();
        TransitionCondition condition;
        condition.parameter = definition->FindParameter(parameterName);
        if (condition.parameter < 0) return Fail(child, fmt::format("no parameter '{}'", parameterName));
        const ParameterType type = definition->parameters[condition.parameter].type;
        static constexpr std::pair<const char*, TransitionCondition::Test> COMPARISONS[] = {
            {"greater", TransitionCondition::Test::GREATER},
            {"less", TransitionCondition::Test::LESS},
            {"equals", TransitionCondition::Test::EQUALS},
            {"notEquals", TransitionCondition::Test::NOT_EQUALS},
        };
        int comparisons = 0;
        for (const auto& [attribute, test] : COMPARISONS) {
            if (!child.attribute(attribute)) continue;
            ++comparisons;
            condition.test = test;
            if (!Number(child, attribute, condition.threshold)) return false;
        }
        const bool numeric = type == ParameterType::INT || type == ParameterType::FLOAT;
        if (comparisons > 1 || (name == "IfNot" && comparisons > 0)) return Fail(child, "a condition makes one test");
        if (numeric != (comparisons == 1))
            return Fail(child, numeric ? fmt::format("'{}' is a number: compare it", parameterName)
                                       : fmt::format("'{}' is a flag: test it alone", parameterName));
        if (name == "IfNot") {
            if (type != ParameterType::BOOL) return Fail(child, "<IfNot> tests a bool");
            condition.test = TransitionCondition::Test::IS_CLEAR;
        }
        transition.conditions.push_back(condition);
    }
    (transition.from < 0 ? anyState : others).push_back(std::move(transition));
    return true;
}

namespace {
// Content fields of type shared_ptr<StateMachineDefinition> load through this from start-up on.
[[maybe_unused]] const bool loaderRegistered = (StateMachineDefinition::RegisterLoader(), true);
} // namespace

std::shared_ptr<StateMachineDefinition> StateMachineDefinition::Parse(std::string_view text, std::string_view path,
                                                                      const ClipSource& clips) {
    return StateMachineReader(text, path, clips).Read();
}

std::shared_ptr<StateMachineDefinition> StateMachineDefinition::Load(std::string_view path) {
    return Assets::Load<StateMachineDefinition>(path);
}

void StateMachineDefinition::RegisterLoader() {
    Assets::Register<StateMachineDefinition>([](const std::string& path) -> std::shared_ptr<StateMachineDefinition> {
        const auto text = resources::ReadText(path, true);
        if (!text) return nullptr;
        return Parse(*text, path);
    });
}

} // namespace engine
