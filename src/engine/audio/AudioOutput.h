// Where the mix goes: the audio device, or nowhere at the pace of the frame clock.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace engine {

class Mixer;

/// Receives every mixed block (stereo, interleaved), on the thread that mixed it.
using MixTap = std::function<void(std::span<const float>)>;

/// The device pulls the mix from its own thread, in real time. Without a device the output is virtual: the frame
/// loop advances it by the frame's time, so that sounds still begin and end, and a simulated clock gives the same
/// run every time.
class AudioOutput {
public:
    static constexpr int VIRTUAL_RATE = 44100;

    /// Opens the device when `useDevice` is set. When there is none (no driver, no card, a refusal) the output is
    /// virtual, which is logged as one information line.
    explicit AudioOutput(bool useDevice);
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    bool HasDevice() const { return device != 0; }
    int Rate() const { return rate; }

    /// Starts mixing from `mixer`, which must outlive the output.
    void Start(Mixer& mixer, MixTap tap);

    /// Guards the mixer from the device's thread.
    void Lock();
    void Unlock();

    /// Holds the device, or the virtual output, and lets it go again.
    void Pause(bool paused);

    /// Virtual output only: mixes `seconds` of sound.
    void Advance(double seconds);

private:
    static void Callback(void* self, std::uint8_t* stream, int length);
    void MixBlock(float* out, int frames);

    std::uint32_t device = 0;
    bool ownsSubsystem = false;
    int rate = VIRTUAL_RATE;
    bool paused = false;
    double pendingFrames = 0;
    Mixer* mixer = nullptr;
    MixTap tap;
    std::vector<float> scratch;
};

} // namespace engine
