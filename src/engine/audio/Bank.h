// What a sound bank defines: buses, events and snapshots, as read from its XML file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

/// A value picked at random between two bounds each time an event starts.
struct ValueRange {
    float low = 1;
    float high = 1;
};

/// Straight lines between points in increasing x, flat beyond the ends.
struct ParameterCurve {
    std::vector<glm::vec2> points;
    float At(float x) const;
};

/// A bus whose volume a parameter scales while the event plays.
struct BusEffect {
    std::string bus;
    ParameterCurve curve;
};

struct ParameterDefinition {
    std::string name;
    float minimum = 0;
    float maximum = 1;
    float initial = 0;
    std::optional<ParameterCurve> volume; // scales the event's volume
    std::optional<ParameterCurve> pitch;  // scales its pitch
    std::vector<BusEffect> buses;
};

struct SoundDefinition {
    std::string file;
    float volume = 1;
    int line = 0;
};

enum class Pick { RANDOM, SEQUENCE };

/// Sounds of which one plays at each start, alongside the event's other layers. A layer tied to a parameter is
/// heard only while the parameter lies within `from`..`to`.
struct LayerDefinition {
    std::vector<SoundDefinition> sounds;
    float volume = 1;
    Pick pick = Pick::RANDOM;
    int parameter = -1; // an index into the event's parameters; -1 for a layer that is always heard
    float from = 0;
    float to = 0;
};

/// An event plays its layers together; a snapshot has no sounds and only scales buses while it plays.
struct EventDefinition {
    std::string path;
    bool snapshot = false;
    std::string bus = "bus:/";
    ValueRange volume;
    ValueRange pitch;
    bool loop = false;
    bool stream = false;
    bool spatial = false;
    float minDistance = 1;
    float maxDistance = 20;
    float cooldown = 0;
    int maxInstances = 0; // 0: any number
    std::vector<LayerDefinition> layers;
    std::vector<ParameterDefinition> parameters;
    int line = 0;

    /// The index of a parameter, or -1.
    int FindParameter(std::string_view name) const;
};

struct BusDefinition {
    std::string path;
    float volume = 1;
};

struct BankDefinition {
    std::string file;
    std::vector<BusDefinition> buses;
    std::vector<EventDefinition> events;
};

/// The resource path of a bank: "sounds/banks/<name>.xml".
std::string BankPath(std::string_view name);

/// Reads a bank. When it is malformed: nothing, and one error line with the file and line.
std::optional<BankDefinition> ParseBank(std::string_view text, std::string_view file);

} // namespace engine
