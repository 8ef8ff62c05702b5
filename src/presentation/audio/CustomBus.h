// One of the game's five mixer buses, with the player's mute kept apart from the pauses of play.
#pragma once

#include <cstdint>

#include "engine/audio/AudioBus.h"

namespace brindlemoor {

/// The mute is the player's choice; playback is whatever play asks for (a dialog over the hero, a loading). A bus
/// sounds only while both allow it.
class CustomBus {
public:
    /// ORRIN carries the hero's own sounds.
    enum class BusName : std::int32_t { MUSIC = 0, LOADING = 1, ORRIN = 2, EFFECTS = 3, AMBIENCE = 4 };

    CustomBus(engine::AudioBus bus, BusName name, bool muted) : bus(bus), name(name), muted(muted) {}

    BusName Name() const { return name; }
    bool Muted() const { return muted; }
    /// Takes effect at the next `SetPlayback`.
    void SetMute(bool mute) { muted = mute; }
    /// Silences the bus; lets it sound again unless the player muted it, in which case it is left as it is.
    void SetPlayback(bool play);

private:
    engine::AudioBus bus;
    BusName name;
    bool muted;
};

} // namespace brindlemoor
