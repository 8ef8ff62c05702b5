// A sound that belongs to a node.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/EventInstance.h"
#include "engine/core/Description.h"
#include "engine/scene/Component.h"

namespace engine {

/// A named value handed to the emitter's event each time it plays.
struct AudioParameter {
    static void Describe(Description<AudioParameter>& type);

    std::string name;
    float value = 0;
};

/// Plays an event (or a snapshot) from its node: a 3-D event sounds from the node's position, wherever it moves. The
/// sound ends with the emitter: a destroyed node stops it, and so does disabling, unless `stopOnDisable` is off.
class AudioEmitter : public Component {
public:
    static void Describe(Description<AudioEmitter>& type);

    const std::string& Event() const { return event; }
    /// Takes effect at the next `Play`.
    void SetEvent(std::string path) { event = std::move(path); }

    /// Starts the event from the beginning. A playing that ends by itself is left to ring out; a loop is stopped.
    void Play();
    /// Stops, fading over `fadeOut` seconds.
    void Stop();
    bool IsPlaying() const { return instance.IsPlaying(); }

    /// Sets a parameter for the sound that is playing and for every later one.
    void SetParameter(std::string_view name, float value);
    const std::vector<AudioParameter>& Parameters() const { return parameters; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::string event;
    bool playOnEnable = false;
    bool stopOnDisable = true;
    float fadeOut = 0;
    std::vector<AudioParameter> parameters;

    EventInstance instance;
};

} // namespace engine
