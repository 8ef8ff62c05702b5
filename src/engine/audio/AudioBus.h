// A mixer bus reached by its path.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

/// Names a bus of the audio system ("bus:/MusicBus"; "bus:/" is the master). Muting silences its sounds at once without
/// stopping them; pausing holds them where they are. A bus outlives every handle to it; a handle from an audio system
/// that has closed, or one that names no bus, does nothing.
class AudioBus {
public:
    AudioBus() = default;

    bool IsValid() const;
    const std::string& Path() const;

    /// The code's own level for the bus, on top of the bank's (1).
    void SetVolume(float volume);
    float Volume() const;
    void SetMuted(bool muted);
    bool IsMuted() const;
    void SetPaused(bool paused);
    bool IsPaused() const;

private:
    friend class AudioSystem;
    AudioBus(std::uint32_t system, int index) : system(system), index(index) {}

    /// Changes the bus's settings with `change` under the mixer's lock and hands them to the mixer.
    template <typename Change>
    void Modify(Change&& change);

    std::uint32_t system = 0;
    int index = -1;
};

} // namespace engine
