// Mixes playing sounds into one stereo signal.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/SoundFile.h"

namespace engine {

/// Names a voice of the mixer; a default one names none. An ended voice's id never matches again.
struct VoiceId {
    std::uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(VoiceId, VoiceId) = default;
};

struct VoiceSettings {
    int bus = 0;
    float gain = 1;
    float pan = 0;   // -1 left .. 1 right
    float pitch = 1; // playback speed, which moves the pitch with it
    bool loop = false;
};

/// Voices play sounds on buses, all of which sit under the master bus. A bus scales every voice on it; muting it
/// silences them at once while they go on playing, and pausing it holds them where they are. Every change of gain
/// is spread over a few milliseconds, so nothing clicks.
///
/// The mixer does no locking: its owner holds the device's lock around every call, since `Mix` runs on the device's
/// thread. Ended voices keep their sounds until `Collect`, so no memory is freed while mixing.
class Mixer {
public:
    static constexpr int MASTER = 0;
    static constexpr int MAX_VOICES = 64;
    static constexpr int RAMP_FRAMES = 256;

    explicit Mixer(int rate);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    int Rate() const { return rate; }

    /// A new bus under the master; returns its index.
    int AddBus();
    void SetBusVolume(int bus, float volume);
    void SetBusMuted(int bus, bool muted);
    void SetBusPaused(int bus, bool paused);

    /// Starts a voice; none when every voice is in use.
    VoiceId Play(std::unique_ptr<SoundReader> reader, const VoiceSettings& settings);
    void SetGain(VoiceId voice, float gain);
    void SetPan(VoiceId voice, float pan);
    void SetPitch(VoiceId voice, float pitch);
    /// Fades the voice out over `fadeFrames` (a ramp at least), after which it ends.
    void Stop(VoiceId voice, int fadeFrames = 0);

    /// Neither at its end nor stopped. A voice on a muted or paused bus is still playing.
    bool IsPlaying(VoiceId voice) const;
    /// Gone, at its end, or silent after a stop.
    bool HasEnded(VoiceId voice) const;

    /// Frees the sounds of ended voices. Never from the device's thread.
    void Collect();

    /// Writes `frames` stereo frames, interleaved, each sample within -1..1.
    void Mix(float* out, int frames);

private:
    struct Bus {
        float volume = 1;
        bool muted = false;
        bool paused = false;
    };
    struct Voice;

    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    void MixVoice(Voice& voice, float* out, int frames);

    int rate;
    std::vector<Bus> buses;
    std::vector<std::unique_ptr<Voice>> voices;
};

} // namespace engine
