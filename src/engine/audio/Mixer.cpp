/*
 * Mixes sounds into one interleaved stereo float buffer, resampling each to the output rate and
 * smoothing its gain changes. Play puts a reader into a free slot and returns an id, which Find
 * resolves for the later calls. Gain, pan and bus settings are only stored; MixVoice turns them
 * into target gains once per Mix. Mix pulls source frames through each voice's window and marks a
 * voice ended when its source or its stop fade runs out, but the slot stays taken until Collect.
 * Nothing here takes a lock, so callers must keep these calls from overlapping.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

// Frames of a sound held ahead of the play position.
constexpr int WINDOW_FRAMES = 2048;
// Above zero, so that a voice's step stays positive and its position keeps moving forward.
constexpr float MIN_PITCH = 0.05f;
constexpr float MAX_PITCH = 8.0f;
// An id holds the slot in its low 8 bits and the generation above them: generation 3 in slot 5
// gives 3 * 256 + 5 = 773.
constexpr std::uint32_t SLOT_BITS = 8;
static_assert(Mixer::MAX_VOICES <= (1 << SLOT_BITS));

struct Gains {
    float left = 0;
    float right = 0;
    friend bool operator==(Gains, Gains) = default;
};

// Balance rather than an equal-power law: a sound in the middle plays at its full level on both sides.
Gains Balance(float gain, float pan) {
    // Only the side away from the pan is lowered: gain 0.8 at pan 0.25 gives 0.6 on the left and
    // 0.8 on the right.
    pan = std::clamp(pan, -1.0f, 1.0f);
    return {gain * (pan > 0 ? 1 - pan : 1), gain * (pan < 0 ? 1 + pan : 1)};
}

} // namespace

struct Mixer::Voice {
    std::uint32_t generation = 0;
    bool used = false;
    bool ended = false;
    bool stopping = false;
    bool fresh = true; // takes its first gains at once: a sound's onset is its own
    VoiceSettings settings;
    std::unique_ptr<SoundReader> reader;
    int channels = 1;
    double step = 1; // source frames for each output frame

    // The source frames around the play position.
    std::vector<float> window;
    int windowFrames = 0;
    // Counted in source frames from the start of the window, not of the sound; the fraction lies
    // between two frames.
    double position = 0;
    // No more frames will be read, though those left in the window still play.
    bool sourceDone = false;

    Gains gains, target, rampStep;
    int rampLeft = 0;
    int fadeFrames = 0;
    int fadeLeft = 0;

    float Fade() const { return stopping ? static_cast<float>(fadeLeft) / static_cast<float>(fadeFrames) : 1.0f; }

    VoiceId Id(std::size_t slot) const { return {generation << SLOT_BITS | static_cast<std::uint32_t>(slot)}; }

    void SetPitch(float pitch, int outputRate) {
        settings.pitch = std::clamp(pitch, MIN_PITCH, MAX_PITCH);
        // A 44100 Hz source at pitch 2 into a 48000 Hz output moves on 1.8375 source frames for
        // each output frame.
        step = static_cast<double>(reader->Rate()) / outputRate * settings.pitch;
    }

    /// Makes frames up to `last` available, unless the sound ends first.
    void Fill(int last) {
        if (last < windowFrames || sourceDone) return;
        const int keep = static_cast<int>(position);
        if (keep > 0) {
            std::memmove(window.data(), window.data() + static_cast<std::ptrdiff_t>(keep) * channels,
                         sizeof(float) * static_cast<std::size_t>((windowFrames - keep) * channels));
            windowFrames -= keep;
            position -= keep;
            last -= keep;
        }
        bool rewound = false;
        while (last >= windowFrames && !sourceDone) {
            const int space = WINDOW_FRAMES - windowFrames;
            if (space == 0) break;
            const int got = reader->Read(window.data() + static_cast<std::ptrdiff_t>(windowFrames) * channels, space);
            windowFrames += got;
            // A short read is taken as the end of the sound; a full one has used up the space.
            if (got == space) continue;
            // A loop goes on from the first frame at once; a sound that gives nothing even after a rewind is over.
            if (settings.loop && !(rewound && got == 0)) {
                reader->Rewind();
                rewound = got == 0;
            } else {
                sourceDone = true;
            }
        }
    }

    void SetTarget(Gains wanted) {
        if (fresh) {
            gains = target = wanted;
            fresh = false;
            return;
        }
        // MixVoice calls this on every Mix, so an unchanged target must not restart the ramp.
        if (wanted == target) return;
        target = wanted;
        rampLeft = RAMP_FRAMES;
        // Starts from the present gains, even partway through another ramp, so the level does not
        // jump.
        rampStep = {(target.left - gains.left) / RAMP_FRAMES, (target.right - gains.right) / RAMP_FRAMES};
    }

    // Comparing with exactly 0 works because a finished ramp is set to its target, not left at the
    // sum of its steps.
    bool Silent() const { return rampLeft == 0 && gains.left == 0 && gains.right == 0; }
};

Mixer::Mixer(int rate) : rate(rate), buses(1) {
    voices.reserve(MAX_VOICES);
}

// Defined here because destroying the voices needs Voice to be a complete type.
Mixer::~Mixer() = default;

// Buses are never removed, so a returned index stays valid.
int Mixer::AddBus() {
    buses.emplace_back();
    return static_cast<int>(buses.size()) - 1;
}

void Mixer::SetBusVolume(int bus, float volume) {
    buses.at(bus).volume = std::max(0.0f, volume);
}
void Mixer::SetBusMuted(int bus, bool muted) {
    buses.at(bus).muted = muted;
}
void Mixer::SetBusPaused(int bus, bool paused) {
    buses.at(bus).paused = paused;
}

VoiceId Mixer::Play(std::unique_ptr<SoundReader> reader, const VoiceSettings& settings) {
    std::size_t slot = 0;
    while (slot < voices.size() && voices[slot]->used) ++slot;
    if (slot == voices.size()) {
        // With every slot taken the caller gets an empty id, and the reader is destroyed.
        if (voices.size() == MAX_VOICES) return {};
        voices.push_back(std::make_unique<Voice>());
    }
    Voice& voice = *voices[slot];
    const auto generation = voice.generation + 1;
    // Kept across the reset so that a reused slot need not allocate its window again.
    auto window = std::move(voice.window);
    voice = Voice{};
    // Wraps within the 24 bits left by the slot and skips 0, so the id of a playing voice is never
    // 0: the first use of slot 0 gives 256.
    voice.generation = generation & ((1u << (32 - SLOT_BITS)) - 1);
    if (voice.generation == 0) voice.generation = 1;
    voice.used = true;
    voice.settings = settings;
    voice.settings.bus = std::clamp(settings.bus, 0, static_cast<int>(buses.size()) - 1);
    voice.channels = reader->Channels();
    voice.reader = std::move(reader);
    voice.SetPitch(settings.pitch, rate);
    window.resize(static_cast<std::size_t>(WINDOW_FRAMES * SoundFile::MAX_CHANNELS));
    voice.window = std::move(window);
    return voice.Id(slot);
}

Mixer::Voice* Mixer::Find(VoiceId id) {
    const std::size_t slot = id.value & ((1u << SLOT_BITS) - 1);
    if (!id || slot >= voices.size()) return nullptr;
    Voice& voice = *voices[slot];
    // An id from an earlier use of the slot carries another generation and finds nothing.
    return voice.used && voice.Id(slot) == id ? &voice : nullptr;
}

const Mixer::Voice* Mixer::Find(VoiceId id) const {
    return const_cast<Mixer*>(this)->Find(id);
}

void Mixer::SetGain(VoiceId id, float gain) {
    if (auto* voice = Find(id)) voice->settings.gain = std::max(0.0f, gain);
}

void Mixer::SetPan(VoiceId id, float pan) {
    if (auto* voice = Find(id)) voice->settings.pan = pan;
}

void Mixer::SetPitch(VoiceId id, float pitch) {
    if (auto* voice = Find(id)) voice->SetPitch(pitch, rate);
}

void Mixer::Stop(VoiceId id, int fadeFrames) {
    auto* voice = Find(id);
    // A second stop neither restarts nor shortens the fade under way.
    if (!voice || voice->stopping) return;
    voice->stopping = true;
    voice->fadeFrames = voice->fadeLeft = std::max(fadeFrames, RAMP_FRAMES);
}

bool Mixer::IsPlaying(VoiceId id) const {
    const auto* voice = Find(id);
    return voice && !voice->ended && !voice->stopping;
}

bool Mixer::HasEnded(VoiceId id) const {
    const auto* voice = Find(id);
    // An id that is no longer found counts as ended, so the answer stays true after Collect.
    return !voice || voice->ended;
}

// Must run between mixes now and then, or ended voices keep their slots and Play runs out of them.
void Mixer::Collect() {
    for (auto& voice : voices)
        if (voice->used && voice->ended) {
            voice->used = false;
            voice->reader.reset();
        }
}

void Mixer::Mix(float* out, int frames) {
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * 2, 0.0f);
    for (auto& voice : voices)
        if (voice->used && !voice->ended) MixVoice(*voice, out, frames);
    for (std::ptrdiff_t i = 0; i < static_cast<std::ptrdiff_t>(frames) * 2; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void Mixer::MixVoice(Voice& voice, float* out, int frames) {
    const Bus& bus = buses[voice.settings.bus];
    const Bus& master = buses[MASTER];
    const bool paused = bus.paused || master.paused;
    // A muted voice plays on unheard and keeps its place in time, while a paused one stops
    // advancing once its gains reach 0.
    const bool audible = !paused && !bus.muted && !master.muted;
    voice.SetTarget(audible ? Balance(voice.settings.gain * bus.volume * master.volume, voice.settings.pan) : Gains{});

    for (int frame = 0; frame < frames; ++frame) {
        // A paused voice fades out and then holds its place; a stopped one that is already silent is over.
        if (paused && voice.Silent()) {
            if (voice.stopping) voice.ended = true;
            return;
        }
        voice.Fill(static_cast<int>(voice.position) + 1);
        // Taken after Fill, which may shift the window and lower the position with it.
        const int first = static_cast<int>(voice.position);
        if (first >= voice.windowFrames) {
            voice.ended = true;
            return;
        }
        const float between = static_cast<float>(voice.position - first);
        const float* a = voice.window.data() + static_cast<std::ptrdiff_t>(first) * voice.channels;
        // The last frame of a finished sound blends towards 0; in a loop, Fill has already put the
        // first frame after it.
        const bool hasNext = first + 1 < voice.windowFrames;
        const auto sample = [&](int channel) {
            const float next = hasNext ? a[voice.channels + channel] : 0.0f;
            return a[channel] + (next - a[channel]) * between;
        };
        const float left = sample(0);
        const float right = voice.channels > 1 ? sample(1) : left;
        const float fade = voice.Fade();
        out[frame * 2] += left * voice.gains.left * fade;
        out[frame * 2 + 1] += right * voice.gains.right * fade;

        if (voice.rampLeft > 0 && --voice.rampLeft > 0) {
            voice.gains.left += voice.rampStep.left;
            voice.gains.right += voice.rampStep.right;
        } else {
            voice.gains = voice.target;
        }
        // A fade of N frames scales the output from N/N down to 1/N, and then the voice is over.
        if (voice.stopping && --voice.fadeLeft == 0) {
            voice.ended = true;
            return;
        }
        voice.position += voice.step;
    }
}

} // namespace engine
