// The pose of one node tree, mixed from weighted samples of clips: what clip players and state machines share.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Ref.h"

namespace engine {

class Clip;
class Component;
class Node;
struct FieldInfo;

/// Binds the tracks of clips to the nodes and fields below a root, once per clip, then mixes samples each frame
/// without allocating. Samples are added in layers: within a layer, values are averaged by weight (a total
/// below 1 leaves the rest to what lies beneath); each layer then overrides the ones before it by its own
/// weight. Beneath everything lies the rest pose, the values found when a target was first bound.
class ClipMixer {
public:
    ClipMixer() = default;
    ClipMixer(const ClipMixer&) = delete;
    ClipMixer& operator=(const ClipMixer&) = delete;

    /// The clip's bindings under `root`, made on first use (a track whose target is missing is logged once).
    /// Returns the index that `Add` takes.
    int Bind(Node& root, const std::shared_ptr<Clip>& clip);
    /// Forgets every binding; the next `Bind` finds its targets again.
    void Clear();

    void Add(int bound, float time, float weight);
    void EndLayer(float layerWeight);
    /// Writes the mixed values of every target that some layer reached, and starts the next mix.
    void Apply();

private:
    enum class Kind : std::uint8_t { POSITION, ROTATION, SCALE, ACTIVE, FIELD };
    enum class Value : std::uint8_t { FLOAT, VEC2, VEC3, VEC4, COLOR, BOOL, INT };

    struct Target {
        Kind kind = Kind::POSITION;
        Value value = Value::VEC3;
        Ref<Node> node;
        Ref<Component> component;
        const FieldInfo* field = nullptr;
        const void* owner = nullptr; // the node of a channel, the component of a field: with the field, its key
        glm::vec4 rest{0};
        glm::quat restRotation{1, 0, 0, 0};
        // This layer
        glm::vec4 sum{0};
        glm::quat rotationSum{0, 0, 0, 0};
        float weight = 0;
        float stepWeight = 0;
        glm::vec4 stepValue{0};
        // The layers so far
        glm::vec4 mixed{0};
        glm::quat mixedRotation{1, 0, 0, 0};
        bool reached = false;
    };

    struct Bound {
        std::shared_ptr<Clip> clip;
        std::vector<int> targets; // per track; -1 when unbound
    };

    int FindTarget(Kind kind, const void* owner, const FieldInfo* field) const;
    int BindTrack(Node& root, const Clip& clip, std::size_t track);
    static bool Stepped(const Target& target);
    static void ReadRest(Target& target);
    static void Write(const Target& target);

    Ref<Node> root;
    std::vector<Bound> bound;
    std::vector<Target> targets;
};

} // namespace engine
