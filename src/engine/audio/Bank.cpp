// Sound banks. A bank is a hand-written XML file, `sounds/banks/<Name>.xml`, loaded by its name:
//
//   <Bank>
//     <Bus path="bus:/MusicBus" volume="0.8"/>
//     <Event path="event:/UI/Taps/Tap Reserve" bus="bus:/EffectsBus" volume="0.8" pitch="0.95 1.05"
//            cooldown="0.05" maxInstances="3" pick="sequence">
//       <Sound file="sounds/ui/tap_1.ogg"/>
//       <Sound file="sounds/ui/tap_2.ogg" volume="0.9"/>
//     </Event>
//     <Event path="event:/Objects/Chicken/Chickens" bus="bus:/AmbienceBus" space="3d" minDistance="2" maxDistance="30">
//       <Sound file="sounds/world/chickens.ogg"/>
//     </Event>
//     <Event path="event:/Music/Farm" bus="bus:/MusicBus" loop="true" stream="true">
//       <Parameter name="Intensity"/>
//       <Layer><Sound file="sounds/music/farm.ogg"/></Layer>
//       <Layer parameter="Intensity" from="0.5" to="1"><Sound file="sounds/music/farm_drums.ogg"/></Layer>
//     </Event>
//     <Snapshot path="snapshot:/World">
//       <Parameter name="FootstepsMusic Off/On">
//         <BusVolume bus="bus:/OrrinBus" curve="0:0.6 1:1"/>
//       </Parameter>
//     </Snapshot>
//   </Bank>
//
// `Bus`: `path` ("bus:/" is the master, which holds every other bus) and `volume`, its level in the mix (1).
// A bus that no bank names still exists once code or an event names it.
//
// `Event`: `path`, which begins with "event:/", and
// - `bus`: where it plays (the master);
// - `volume` and `pitch`: a number, or two between which each start picks at random (1; a pitch of 2 is an octave up);
// - `loop`: plays until stopped, joining its end to its start without a gap (false);
// - `stream`: decoded while it plays rather than when the bank loads, for long music and ambience (false);
// - `space`: "2d", or "3d" for a sound at a place: full within `minDistance` of the listener (1), silent beyond
//   `maxDistance` (20), straight between, and panned towards its side;
// - `cooldown`: seconds after a start during which another start is dropped (0);
// - `maxInstances`: starts beyond this many playing at once are dropped (0, any number);
// - `pick`: "random" or "sequence", how a layer chooses one of its sounds at each start.
// Its `Sound` elements (`file`, an Ogg file from the content root, and `volume`) form one layer. `Layer` elements
// add layers, which start together: each has sounds, a `volume`, a `pick`, and may name a `parameter`, in which case
// it is heard only while that parameter lies within `from`..`to`.
//
// `Parameter`: a value that code sets on a playing event by `name`, within `min`..`max` (0..1), starting at
// `default` (the minimum). Inside it, `Volume` and `Pitch` scale the event's volume and pitch, and `BusVolume`
// scales the volume of its `bus` while the event plays, each by a `curve` of "x:y" points in increasing x, straight
// between them and flat beyond the ends.
//
// `Snapshot`: a path that begins with "snapshot:/", and parameters but no sounds. It plays until stopped and only
// scales buses.
//
// Unknown elements or attributes, malformed numbers and paths that leave the content root make the whole bank
// malformed: it is not loaded, and one error line names its file and line.
#include "engine/audio/Bank.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <set>

#include <fmt/format.h>
#include <pugixml.hpp>

#include "engine/core/Log.h"
#include "engine/core/Parse.h"
#include "engine/core/XmlText.h"

namespace engine {
namespace {

struct BankError {
    std::ptrdiff_t offset;
    std::string message;
};

[[noreturn]] void Fail(const pugi::xml_node& node, std::string message) {
    throw BankError{node.offset_debug(), std::move(message)};
}

void CheckAttributes(const pugi::xml_node& node, std::initializer_list<std::string_view> allowed) {
    for (const auto& attribute : node.attributes())
        if (std::ranges::find(allowed, std::string_view(attribute.name())) == allowed.end())
            Fail(node, fmt::format("<{}> has no attribute \"{}\"", node.name(), attribute.name()));
}

std::string_view Text(const pugi::xml_attribute& attribute) {
    return attribute.value();
}

float Number(const pugi::xml_node& node, std::string_view text, std::string_view what) {
    const auto value = parse::Number<float>(text);
    if (!value || !std::isfinite(*value)) Fail(node, fmt::format("{} \"{}\" is not a number", what, text));
    return *value;
}

float Number(const pugi::xml_node& node, const char* name, float fallback) {
    const auto attribute = node.attribute(name);
    return attribute ? Number(node, Text(attribute), name) : fallback;
}

float NotNegative(const pugi::xml_node& node, const char* name, float fallback) {
    const float value = Number(node, name, fallback);
    if (value < 0) Fail(node, fmt::format("{} is below 0", name));
    return value;
}

bool Flag(const pugi::xml_node& node, const char* name) {
    const auto attribute = node.attribute(name);
    if (!attribute) return false;
    const auto value = parse::Bool(Text(attribute));
    if (!value) Fail(node, fmt::format("{} is \"{}\", not true or false", name, Text(attribute)));
    return *value;
}

ValueRange Range(const pugi::xml_node& node, const char* name, bool positive) {
    const auto attribute = node.attribute(name);
    if (!attribute) return {};
    const auto words = parse::Words(Text(attribute));
    if (words.empty() || words.size() > 2) Fail(node, fmt::format("{} is one number or two", name));
    const ValueRange range{Number(node, words.front(), name), Number(node, words.back(), name)};
    if (range.low > range.high) Fail(node, fmt::format("{} runs from high to low", name));
    if (positive ? range.low <= 0 : range.low < 0)
        Fail(node, fmt::format("{} is {}", name, positive ? "not above 0" : "below 0"));
    return range;
}

ParameterCurve ReadCurve(const pugi::xml_node& node) {
    const auto attribute = node.attribute("curve");
    if (!attribute) Fail(node, fmt::format("<{}> has no curve", node.name()));
    ParameterCurve curve;
    for (const auto word : parse::Words(Text(attribute))) {
        const auto colon = word.find(':');
        if (colon == std::string_view::npos) Fail(node, fmt::format("curve point \"{}\" is not x:y", word));
        const glm::vec2 point{Number(node, word.substr(0, colon), "curve x"),
                              Number(node, word.substr(colon + 1), "curve y")};
        if (!curve.points.empty() && point.x <= curve.points.back().x) Fail(node, "curve points go back in x");
        curve.points.push_back(point);
    }
    if (curve.points.empty()) Fail(node, "the curve has no points");
    return curve;
}

std::string Path(const pugi::xml_node& node, const char* name, std::string_view prefix, bool prefixAlone) {
    const auto attribute = node.attribute(name);
    if (!attribute) Fail(node, fmt::format("<{}> has no {}", node.name(), name));
    std::string path = attribute.value();
    if (!path.starts_with(prefix) || (!prefixAlone && path.size() == prefix.size()))
        Fail(node, fmt::format("{} \"{}\" does not begin with \"{}\"", name, path, prefix));
    return path;
}

// A sound's file is a path from the content root that stays inside it.
bool IsContentPath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find(':') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        const auto end = std::min(path.find('/', start), path.size());
        const auto part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

Pick ReadPick(const pugi::xml_node& node, Pick fallback) {
    const auto attribute = node.attribute("pick");
    if (!attribute) return fallback;
    if (Text(attribute) == "random") return Pick::RANDOM;
    if (Text(attribute) == "sequence") return Pick::SEQUENCE;
    Fail(node, fmt::format("pick is \"{}\", not random or sequence", Text(attribute)));
}

SoundDefinition ReadSound(const pugi::xml_node& node, std::string_view text) {
    CheckAttributes(node, {"file", "volume"});
    SoundDefinition sound;
    sound.file = node.attribute("file").value();
    if (!IsContentPath(sound.file) || !sound.file.ends_with(".ogg"))
        Fail(node, fmt::format("file \"{}\" is not an Ogg file inside the content", sound.file));
    sound.volume = NotNegative(node, "volume", 1);
    sound.line = xml::LineOf(text, node);
    return sound;
}

ParameterDefinition ReadParameter(const pugi::xml_node& node) {
    CheckAttributes(node, {"name", "min", "max", "default"});
    ParameterDefinition parameter;
    parameter.name = node.attribute("name").value();
    if (parameter.name.empty()) Fail(node, "<Parameter> has no name");
    parameter.minimum = Number(node, "min", 0);
    parameter.maximum = Number(node, "max", 1);
    if (parameter.minimum >= parameter.maximum) Fail(node, "min is not below max");
    parameter.initial = Number(node, "default", parameter.minimum);
    if (parameter.initial < parameter.minimum || parameter.initial > parameter.maximum)
        Fail(node, "default lies outside min..max");
    for (const auto& child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        const std::string_view name = child.name();
        if (name == "Volume" || name == "Pitch") {
            CheckAttributes(child, {"curve"});
            auto& slot = name == "Volume" ? parameter.volume : parameter.pitch;
            if (slot) Fail(child, fmt::format("a second <{}>", name));
            slot = ReadCurve(child);
        } else if (name == "BusVolume") {
            CheckAttributes(child, {"bus", "curve"});
            parameter.buses.push_back({Path(child, "bus", "bus:/", true), ReadCurve(child)});
        } else {
            Fail(child, fmt::format("<Parameter> cannot hold <{}>", name));
        }
    }
    return parameter;
}

LayerDefinition ReadLayer(const pugi::xml_node& node, std::string_view text, const EventDefinition& event, Pick pick) {
    CheckAttributes(node, {"volume", "pick", "parameter", "from", "to"});
    LayerDefinition layer;
    layer.volume = NotNegative(node, "volume", 1);
    layer.pick = ReadPick(node, pick);
    if (const auto name = node.attribute("parameter")) {
        layer.parameter = event.FindParameter(name.value());
        if (layer.parameter < 0) Fail(node, fmt::format("no parameter \"{}\" comes before it", name.value()));
        if (!node.attribute("from") || !node.attribute("to")) Fail(node, "a layer with a parameter has from and to");
        layer.from = Number(node, "from", 0);
        layer.to = Number(node, "to", 0);
        if (layer.from > layer.to) Fail(node, "from is above to");
    } else if (node.attribute("from") || node.attribute("to")) {
        Fail(node, "from and to need a parameter");
    }
    for (const auto& child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        if (std::string_view(child.name()) != "Sound")
            Fail(child, fmt::format("<Layer> cannot hold <{}>", child.name()));
        layer.sounds.push_back(ReadSound(child, text));
    }
    if (layer.sounds.empty()) Fail(node, "the layer has no sounds");
    return layer;
}

EventDefinition ReadEvent(const pugi::xml_node& node, std::string_view text, bool snapshot) {
    EventDefinition event;
    event.snapshot = snapshot;
    event.line = xml::LineOf(text, node);
    if (snapshot) {
        CheckAttributes(node, {"path"});
        event.path = Path(node, "path", "snapshot:/", false);
    } else {
        CheckAttributes(node, {"path", "bus", "volume", "pitch", "loop", "stream", "space", "minDistance",
                               "maxDistance", "cooldown", "maxInstances", "pick"});
        event.path = Path(node, "path", "event:/", false);
        if (node.attribute("bus")) event.bus = Path(node, "bus", "bus:/", true);
        event.volume = Range(node, "volume", false);
        event.pitch = Range(node, "pitch", true);
        event.loop = Flag(node, "loop");
        event.stream = Flag(node, "stream");
        if (const auto space = node.attribute("space")) {
            if (Text(space) != "2d" && Text(space) != "3d")
                Fail(node, fmt::format("space is \"{}\", not 2d or 3d", Text(space)));
            event.spatial = Text(space) == "3d";
        }
        event.minDistance = NotNegative(node, "minDistance", event.minDistance);
        event.maxDistance = Number(node, "maxDistance", event.maxDistance);
        if (event.maxDistance <= event.minDistance) Fail(node, "maxDistance is not beyond minDistance");
        event.cooldown = NotNegative(node, "cooldown", 0);
        const float instances = NotNegative(node, "maxInstances", 0);
        if (instances != std::floor(instances)) Fail(node, "maxInstances is not a whole number");
        event.maxInstances = static_cast<int>(instances);
    }
    const Pick pick = snapshot ? Pick::RANDOM : ReadPick(node, Pick::RANDOM);

    LayerDefinition direct;
    direct.pick = pick;
    for (const auto& child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        const std::string_view name = child.name();
        if (name == "Parameter") {
            auto parameter = ReadParameter(child);
            if (event.FindParameter(parameter.name) >= 0)
                Fail(child, fmt::format("a second parameter \"{}\"", parameter.name));
            event.parameters.push_back(std::move(parameter));
        } else if (name == "Sound" && !snapshot) {
            direct.sounds.push_back(ReadSound(child, text));
        } else if (name == "Layer" && !snapshot) {
            event.layers.push_back(ReadLayer(child, text, event, pick));
        } else {
            Fail(child, fmt::format("<{}> cannot hold <{}>", node.name(), name));
        }
    }
    if (!direct.sounds.empty()) event.layers.insert(event.layers.begin(), std::move(direct));
    if (!snapshot && event.layers.empty()) Fail(node, "the event has no sounds");
    return event;
}

BankDefinition ReadBank(const pugi::xml_document& document, std::string_view text) {
    const auto root = document.document_element();
    if (std::string_view(root.name()) != "Bank") Fail(root, "the root element is not <Bank>");
    CheckAttributes(root, {});
    BankDefinition bank;
    std::set<std::string, std::less<>> paths;
    for (const auto& child : root.children()) {
        if (child.type() != pugi::node_element) continue;
        const std::string_view name = child.name();
        if (name == "Bus") {
            CheckAttributes(child, {"path", "volume"});
            BusDefinition bus{Path(child, "path", "bus:/", true), NotNegative(child, "volume", 1)};
            if (!paths.insert(bus.path).second) Fail(child, fmt::format("a second bus \"{}\"", bus.path));
            bank.buses.push_back(std::move(bus));
        } else if (name == "Event" || name == "Snapshot") {
            auto event = ReadEvent(child, text, name == "Snapshot");
            if (!paths.insert(event.path).second) Fail(child, fmt::format("a second \"{}\"", event.path));
            bank.events.push_back(std::move(event));
        } else {
            Fail(child, fmt::format("<Bank> cannot hold <{}>", name));
        }
    }
    return bank;
}

} // namespace

float ParameterCurve::At(float x) const {
    if (points.empty()) return 1;
    if (x <= points.front().x) return points.front().y;
    for (std::size_t i = 1; i < points.size(); ++i)
        if (x <= points[i].x) {
            const auto& a = points[i - 1];
            const auto& b = points[i];
            return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
        }
    return points.back().y;
}

int EventDefinition::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

std::string BankPath(std::string_view name) {
    return fmt::format("sounds/banks/{}.xml", name);
}

std::optional<BankDefinition> ParseBank(std::string_view text, std::string_view file) {
    pugi::xml_document document;
    if (!xml::Read(document, text, file)) return std::nullopt;
    try {
        auto bank = ReadBank(document, text);
        bank.file = file;
        return bank;
    } catch (const BankError& error) {
        LogError("{}:{}: {}", file, parse::LineAt(text, error.offset), error.message);
        return std::nullopt;
    }
}

} // namespace engine
