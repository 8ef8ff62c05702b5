// Clip files: content/clips/**/<name>.xml, written by hand.
//
//     <Clip length="0.5" wrap="once">
//       <Track path="Body" channel="scale" interpolation="smooth">
//         <Key t="0" v="0 0 1"/>
//         <Key t="0.3" v="1.1 1.1 1"/>
//         <Key t="0.5" v="1 1 1"/>
//       </Track>
//       <Track path="Body/Shine" field="Image.color">
//         <Key t="0" v="1 1 1 0"/>
//         <Key t="0.5" v="1 1 1 1" in="0 0 0 4" out="0 0 0 0"/>
//       </Track>
//       <Track path="Body/Badge" channel="active">
//         <Key t="0" v="0"/>
//         <Key t="0.25" v="1"/>
//       </Track>
//       <Event t="0.2" call="OnState" int="6"/>
//       <Event t="0.3" call="Screenshake" float="1.5"/>
//       <Event t="0.4" call="OnAnimatorEvent" text="step"/>
//       <Event t="0.5" call="OnShowEnd"/>
//     </Clip>
//
// Clip: `name` (default: the file's name without its extension), `length` in seconds (default: the time of the
// last key or event), `wrap` = once (default), loop, pingpong or clamp.
// Track: `path`, names from the animated node down separated by '/' (default: the node itself); then either
// `channel` = position, rotation (local Euler angles in degrees), scale or active, or `field` = "Type.name", a
// described field or property of the node's component of that type; `interpolation` = linear (default), smooth
// or step. Position, rotation and scale take 3 values, active 1 (and always steps), a field as many as its type
// has (float 1, vectors 2 to 4, Color 4, bool and int 1, which step).
// Key: `t` in seconds and `v`, the values separated by spaces; `in` and `out` may give the key's tangents (values
// per second, as many as `v`) in place of those of the interpolation.
// Event: `t`, `call` (the operation's name) and at most one argument: `int`, `float` or `text`.
//
// A model's animation is a clip too, named by the model's path and the animation's name:
// "models/characters/orrin.glb#Walk".
#include "engine/animation/Clip.h"

#include <algorithm>
#include <optional>

#include <pugixml.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Parse.h"
#include "engine/core/XmlText.h"
#include "engine/render/Model.h"
#include "engine/system/Resources.h"

namespace engine {

int ClipEvent::Int() const {
    if (const int* value = std::get_if<int>(&argument)) return *value;
    return 0;
}

float ClipEvent::Float() const {
    if (const float* value = std::get_if<float>(&argument)) return *value;
    if (const int* value = std::get_if<int>(&argument)) return static_cast<float>(*value);
    return 0;
}

const std::string& ClipEvent::Text() const {
    static const std::string EMPTY;
    if (const std::string* value = std::get_if<std::string>(&argument)) return *value;
    return EMPTY;
}

Clip::Clip(std::string name, float length, WrapMode wrap) : name(std::move(name)), length(length), wrap(wrap) {}

void Clip::AddTrack(ClipTrack track) {
    for (const Curve& curve : track.curves) length = std::max(length, curve.EndTime());
    tracks.push_back(std::move(track));
}

void Clip::AddEvent(ClipEvent event) {
    length = std::max(length, event.time);
    const auto after = std::upper_bound(events.begin(), events.end(), event.time,
                                        [](float time, const ClipEvent& e) { return time < e.time; });
    events.insert(after, std::move(event));
}

const ClipEvent* Clip::FindEvent(std::string_view function) const {
    for (const ClipEvent& event : events)
        if (event.function == function) return &event;
    return nullptr;
}

const ClipEvent* Clip::FindEvent(std::string_view function, int value) const {
    for (const ClipEvent& event : events)
        if (event.function == function && event.Int() == value) return &event;
    return nullptr;
}

const ClipEvent* Clip::FindEventBetween(std::string_view function, float start, float end) const {
    for (const ClipEvent& event : events)
        if (event.function == function && start <= event.time && event.time <= end) return &event;
    return nullptr;
}

float Clip::EventTime(std::string_view function, int value) const {
    const ClipEvent* event = FindEvent(function, value);
    return event ? event->time : -1;
}

namespace {

class Reader {
public:
    Reader(std::string_view text, std::string_view path) : text(text), path(path) {}

    void Error(const pugi::xml_node& element, std::string_view message) {
        LogError("{}:{}: {}", path, xml::LineOf(text, element), message);
        failed = true;
    }

    std::optional<float> Number(const pugi::xml_node& element, const char* attribute) {
        const auto value = parse::Number<float>(element.attribute(attribute).value());
        if (!value) Error(element, fmt::format("'{}' needs a number", attribute));
        return value;
    }

    std::optional<std::vector<float>> Numbers(const pugi::xml_node& element, const char* attribute) {
        std::vector<float> values;
        for (std::string_view word : parse::Words(element.attribute(attribute).value())) {
            const auto value = parse::Number<float>(word);
            if (!value) {
                Error(element, fmt::format("'{}' needs numbers separated by spaces", attribute));
                return std::nullopt;
            }
            values.push_back(*value);
        }
        return values;
    }

    std::string_view text;
    std::string_view path;
    bool failed = false;
};

std::optional<ClipChannel> ChannelNamed(std::string_view name) {
    if (name == "position") return ClipChannel::POSITION;
    if (name == "rotation") return ClipChannel::ROTATION;
    if (name == "scale") return ClipChannel::SCALE;
    if (name == "active") return ClipChannel::ACTIVE;
    return std::nullopt;
}

std::optional<WrapMode> WrapNamed(std::string_view name) {
    if (name.empty() || name == "once") return WrapMode::ONCE;
    if (name == "loop") return WrapMode::LOOP;
    if (name == "pingpong") return WrapMode::PING_PONG;
    if (name == "clamp") return WrapMode::CLAMP_FOREVER;
    return std::nullopt;
}

enum class Interpolation { LINEAR, SMOOTH, STEP };

bool ReadTrack(Reader& reader, const pugi::xml_node& element, Clip& clip) {
    ClipTrack track;
    track.path = element.attribute("path").value();
    if (track.path == ".") track.path.clear();
    const std::string_view channel = element.attribute("channel").value();
    const std::string_view field = element.attribute("field").value();
    std::size_t arity = 0;
    if (!channel.empty() == !field.empty()) {
        reader.Error(element, "a track needs either a channel or a field");
        return false;
    }
    if (!channel.empty()) {
        const auto named = ChannelNamed(channel);
        if (!named) {
            reader.Error(element, fmt::format("unknown channel '{}' (position, rotation, scale, active)", channel));
            return false;
        }
        track.channel = *named;
        arity = track.channel == ClipChannel::ACTIVE ? 1 : 3;
    } else {
        const auto dot = field.rfind('.');
        if (dot == std::string_view::npos || dot == 0 || dot + 1 == field.size()) {
            reader.Error(element, fmt::format("a field is written 'Type.name', not '{}'", field));
            return false;
        }
        track.channel = ClipChannel::FIELD;
        track.type = std::string(field.substr(0, dot));
        track.field = std::string(field.substr(dot + 1));
    }

    const std::string_view interpolationName = element.attribute("interpolation").value();
    Interpolation interpolation = Interpolation::LINEAR;
    if (interpolationName == "smooth") {
        interpolation = Interpolation::SMOOTH;
    } else if (interpolationName == "step" || track.channel == ClipChannel::ACTIVE) {
        interpolation = Interpolation::STEP;
    } else if (!interpolationName.empty() && interpolationName != "linear") {
        reader.Error(element, fmt::format("unknown interpolation '{}' (linear, smooth, step)", interpolationName));
        return false;
    }

    struct Tangents {
        std::optional<std::vector<float>> in;
        std::optional<std::vector<float>> out;
    };
    std::vector<std::vector<Keyframe>> points;
    std::vector<Tangents> given;
    for (const pugi::xml_node& key : element.children()) {
        if (key.type() != pugi::node_element) continue;
        if (std::string_view(key.name()) != "Key") {
            reader.Error(key, fmt::format("unexpected <{}> in a track", key.name()));
            return false;
        }
        const auto time = reader.Number(key, "t");
        const auto values = reader.Numbers(key, "v");
        if (!time || !values) return false;
        if (arity == 0) arity = values->size();
        if (values->size() != arity || arity == 0 || arity > 4) {
            reader.Error(key, arity == 0 || arity > 4 ? "a key holds 1 to 4 values"
                                                      : fmt::format("this track's keys hold {} values", arity));
            return false;
        }
        if (points.empty()) points.resize(arity);
        for (std::size_t i = 0; i < arity; ++i) points[i].push_back({.time = *time, .value = (*values)[i]});
        Tangents tangents;
        for (auto [attribute, slot] : {std::pair{"in", &tangents.in}, std::pair{"out", &tangents.out}}) {
            if (!key.attribute(attribute)) continue;
            *slot = reader.Numbers(key, attribute);
            if (!*slot) return false;
            if ((*slot)->size() != arity) {
                reader.Error(key, fmt::format("'{}' needs {} values, as 'v' has", attribute, arity));
                return false;
            }
        }
        given.push_back(std::move(tangents));
    }
    if (points.empty()) {
        reader.Error(element, "a track needs at least one key");
        return false;
    }

    for (std::size_t i = 0; i < arity; ++i) {
        // The keys are in file order: tangents given by hand belong to the key written with them.
        std::vector<Keyframe> keys =
            interpolation == Interpolation::SMOOTH ? Curve::Smooth(points[i]).Keys() : Curve::Linear(points[i]).Keys();
        if (std::is_sorted(points[i].begin(), points[i].end(),
                           [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; })) {
            for (std::size_t k = 0; k < keys.size(); ++k) {
                if (given[k].in) keys[k].inTangent = (*given[k].in)[i];
                if (given[k].out) keys[k].outTangent = (*given[k].out)[i];
            }
        } else {
            reader.Error(element, "keys must be written in order of time");
            return false;
        }
        track.curves.emplace_back(std::move(keys),
                                  interpolation == Interpolation::STEP ? CurveMode::CONSTANT : CurveMode::SMOOTH);
    }
    clip.AddTrack(std::move(track));
    return true;
}

bool ReadEvent(Reader& reader, const pugi::xml_node& element, Clip& clip) {
    ClipEvent event;
    const auto time = reader.Number(element, "t");
    if (!time) return false;
    event.time = *time;
    event.function = element.attribute("call").value();
    if (event.function.empty()) {
        reader.Error(element, "an event needs 'call', the name of the operation");
        return false;
    }
    int arguments = 0;
    if (element.attribute("int")) {
        const auto value = parse::Number<int>(element.attribute("int").value());
        if (!value) {
            reader.Error(element, "'int' needs a whole number");
            return false;
        }
        event.argument = *value;
        ++arguments;
    }
    if (element.attribute("float")) {
        const auto value = reader.Number(element, "float");
        if (!value) return false;
        event.argument = *value;
        ++arguments;
    }
    if (element.attribute("text")) {
        event.argument = std::string(element.attribute("text").value());
        ++arguments;
    }
    if (arguments > 1) {
        reader.Error(element, "an event takes at most one of 'int', 'float' and 'text'");
        return false;
    }
    clip.AddEvent(std::move(event));
    return true;
}

std::string FileStem(std::string_view path) {
    const auto slash = path.rfind('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const auto dot = name.rfind('.');
    return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

// Content fields of type shared_ptr<Clip> load through this from start-up on.
[[maybe_unused]] const bool loaderRegistered = (Clip::RegisterLoader(), true);

} // namespace

std::shared_ptr<Clip> Clip::Parse(std::string_view text, std::string_view path) {
    Reader reader(text, path);
    pugi::xml_document document;
    if (!xml::Read(document, text, path)) return nullptr;
    const pugi::xml_node root = document.document_element();
    if (std::string_view(root.name()) != "Clip") {
        reader.Error(root, "a clip file holds one <Clip>");
        return nullptr;
    }
    const auto wrap = WrapNamed(root.attribute("wrap").value());
    if (!wrap) {
        reader.Error(root,
                     fmt::format("unknown wrap '{}' (once, loop, pingpong, clamp)", root.attribute("wrap").value()));
        return nullptr;
    }
    auto clip = std::make_shared<Clip>(
        root.attribute("name") ? std::string(root.attribute("name").value()) : FileStem(path), 0.0f, *wrap);
    for (const pugi::xml_node& element : root.children()) {
        if (element.type() != pugi::node_element) continue;
        const std::string_view name = element.name();
        if (name == "Track") {
            if (!ReadTrack(reader, element, *clip)) return nullptr;
        } else if (name == "Event") {
            if (!ReadEvent(reader, element, *clip)) return nullptr;
        } else {
            reader.Error(element, fmt::format("unexpected <{}> in a clip", name));
            return nullptr;
        }
    }
    if (root.attribute("length")) {
        const auto length = reader.Number(root, "length");
        if (!length) return nullptr;
        if (*length < clip->length) {
            reader.Error(root, fmt::format("the length {} is shorter than the last key or event", *length));
            return nullptr;
        }
        clip->length = *length;
    }
    return clip;
}

std::shared_ptr<Clip> Clip::Load(std::string_view path) {
    return Assets::Load<Clip>(path);
}

void Clip::RegisterLoader() {
    Assets::Register<Clip>([](const std::string& path) -> std::shared_ptr<Clip> {
        // "models/characters/orrin.glb#Walk": an animation of a model, which plays on the node the model is made
        // under.
        if (const auto hash = path.find('#'); hash != std::string::npos) {
            const auto model = Model::Load(std::string_view(path).substr(0, hash), false);
            return model ? model->FindClip(std::string_view(path).substr(hash + 1)) : nullptr;
        }
        const auto text = resources::ReadText(path, true);
        if (!text) return nullptr;
        return Parse(*text, path);
    });
}

} // namespace engine
