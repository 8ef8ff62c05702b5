// Clips: keyed curves on a node tree, and events that call operations by name at given times.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/Curve.h"
#include "engine/core/TypeInfo.h"

namespace engine {

/// What a clip does at its ends.
enum class WrapMode {
    ONCE,          // stops at the end and rewinds
    LOOP,          // starts again
    PING_PONG,     // runs back and forth
    CLAMP_FOREVER, // holds the last pose and keeps playing
};

/// What a track drives on its node.
enum class ClipChannel {
    POSITION, // local, 3 values
    ROTATION, // local Euler angles in degrees, 3 values
    SCALE,    // local, 3 values
    ACTIVE,   // 1 value: active from 0.5 up
    FIELD,    // a described field or property of a component: 1 to 4 values (float, vectors, Color, bool, int)
};

struct ClipTrack {
    /// Slash-separated names from the animated node down; empty for the node itself.
    std::string path;
    ClipChannel channel = ClipChannel::POSITION;
    /// For a field: the registered type of the component (subclasses match) and the field's name.
    std::string type;
    std::string field;
    /// One curve for each value of the channel (x y z, or r g b a).
    std::vector<Curve> curves;
};

/// A call at a time: the operation `function` of every component on the animated node that describes one.
struct ClipEvent {
    float time = 0;
    std::string function;
    Argument argument; // nothing, an int, a float or a text

    /// The integer argument, or 0.
    int Int() const;
    /// The float argument (an int counts), or 0.
    float Float() const;
    /// The text argument, or empty.
    const std::string& Text() const;
};

class Clip {
public:
    Clip() = default;
    Clip(std::string name, float length, WrapMode wrap = WrapMode::ONCE);

    const std::string& Name() const { return name; }
    /// Seconds; at least the time of the last key or event.
    float Length() const { return length; }
    WrapMode Wrap() const { return wrap; }
    const std::vector<ClipTrack>& Tracks() const { return tracks; }
    /// In order of time; events at one time keep the order they were given in.
    const std::vector<ClipEvent>& Events() const { return events; }

    void AddTrack(ClipTrack track);
    void AddEvent(ClipEvent event);

    // Searches run over the events in order and return the first match, or null.
    const ClipEvent* FindEvent(std::string_view function) const;
    const ClipEvent* FindEvent(std::string_view function, int value) const;
    /// With a time t where start <= t <= end.
    const ClipEvent* FindEventBetween(std::string_view function, float start, float end) const;
    /// The time of the first event with this name and integer argument, or -1.
    float EventTime(std::string_view function, int value) const;

    /// Reads a clip file (format in Clip.cpp); logs what is wrong, with file and line, and returns null.
    static std::shared_ptr<Clip> Parse(std::string_view text, std::string_view path);
    /// A clip from the content by resource path ("clips/dialogs/Show.xml"), shared with every other user.
    static std::shared_ptr<Clip> Load(std::string_view path);
    /// Makes content fields of type `std::shared_ptr<Clip>` load clips; done at start-up, again after an
    /// `Assets::Reset`.
    static void RegisterLoader();

private:
    std::string name;
    float length = 0;
    WrapMode wrap = WrapMode::ONCE;
    std::vector<ClipTrack> tracks;
    std::vector<ClipEvent> events;
};

} // namespace engine
