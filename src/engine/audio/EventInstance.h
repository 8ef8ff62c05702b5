// One playing of a sound event, owned by whoever made it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include <glm/glm.hpp>

namespace engine {

class Node;

/// An instance of an event from `AudioSystem::CreateInstance`. It owns its sound: destroying or reassigning the handle
/// stops it, unless it was released. An empty handle, one whose event is unknown, or one from an audio system that has
/// closed does nothing and never plays.
class EventInstance {
public:
    EventInstance() = default;
    ~EventInstance();
    EventInstance(EventInstance&& other) noexcept;
    EventInstance& operator=(EventInstance&& other) noexcept;
    EventInstance(const EventInstance&) = delete;
    EventInstance& operator=(const EventInstance&) = delete;

    bool IsValid() const;

    /// Plays from the start, ending a playing that is under way. False when the start is dropped: the event's bank is
    /// still loading, its cool-down has not passed, or as many instances as it allows are playing.
    bool Start();
    /// Stops, fading out over `fadeSeconds`. It no longer counts as playing from this call on.
    void Stop(float fadeSeconds = 0);
    /// Started, neither stopped nor at its end. Muted and paused buses do not stop a sound.
    bool IsPlaying() const;

    /// Sets a parameter of the event, kept within its range; it applies to the playing at once and to later ones. False
    /// when the event has no such parameter.
    bool SetParameter(std::string_view name, float value);
    std::optional<float> Parameter(std::string_view name) const;

    /// Where a 3-D event sounds from. Following a node takes its position every frame, until the node is gone.
    void SetPosition(const glm::vec3& position);
    void Follow(Node& node);

    /// Gives up the handle: a sound that ends by itself plays to its end, a looping one or a snapshot stops.
    void Release();

private:
    friend class AudioSystem;
    EventInstance(std::uint32_t slot, std::uint32_t generation) : slot(slot), generation(generation) {}

    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
};

} // namespace engine
