/*
 * Carries mixed blocks to SDL's device or, without one, into a scratch buffer. Both paths meet in
 * the same block mixer, which also feeds the tap: SDL's thread comes in through the callback, the
 * frame loop through the advance call. The constructor settles the path and the sample rate, so
 * the mixer is built after it and handed over by Start. The lock does nothing on the virtual path,
 * where mixing runs on the caller's thread.
 */
#include "engine/audio/AudioOutput.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <SDL.h>

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int DEVICE_BLOCK_FRAMES = 1024; // about 23 ms at 44.1 kHz
constexpr int VIRTUAL_BLOCK_FRAMES = 1024;
// A virtual output catches up on at most this much after a long frame; the rest is skipped.
constexpr double MAX_ADVANCE_SECONDS = 1.0;

} // namespace

AudioOutput::AudioOutput(bool useDevice) {
    if (!useDevice) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogInfo("$Audio# No sound device ({}): the game runs silent", SDL_GetError());
        return;
    }
    ownsSubsystem = true;
    SDL_AudioSpec wanted{};
    wanted.freq = VIRTUAL_RATE;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = DEVICE_BLOCK_FRAMES;
    wanted.callback = Callback;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // SDL may answer with another rate, which is kept below; format and channel count may not
    // change, so the callback can count on stereo floats.
    device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        LogInfo("$Audio# No sound device ({}): the game runs silent", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsSubsystem = false;
        return;
    }
    rate = obtained.freq;
}

AudioOutput::~AudioOutput() {
    if (device) SDL_CloseAudioDevice(device);
    if (ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::Start(Mixer& source, MixTap newTap) {
    Lock();
    mixer = &source;
    tap = std::move(newTap);
    Unlock();
    // SDL opens a device paused, so the callback cannot run before the mixer is set; a pause asked
    // for earlier still holds.
    if (device && !paused) SDL_PauseAudioDevice(device, 0);
}

void AudioOutput::Lock() {
    if (device) SDL_LockAudioDevice(device);
}

void AudioOutput::Unlock() {
    if (device) SDL_UnlockAudioDevice(device);
}

void AudioOutput::Pause(bool value) {
    paused = value;
    if (device && mixer) SDL_PauseAudioDevice(device, paused ? 1 : 0);
}

void AudioOutput::Advance(double seconds) {
    if (device || paused || !mixer) return;
    // The fraction of a frame is carried over: 0.0101 s at 44100 Hz is 445.41 frames, so 445 are
    // mixed now and 0.41 waits.
    pendingFrames = std::min(pendingFrames + std::max(0.0, seconds) * rate, MAX_ADVANCE_SECONDS * rate);
    auto frames = static_cast<int>(pendingFrames);
    pendingFrames -= frames;
    scratch.resize(VIRTUAL_BLOCK_FRAMES * 2);
    while (frames > 0) {
        const int block = std::min(frames, VIRTUAL_BLOCK_FRAMES);
        MixBlock(scratch.data(), block);
        frames -= block;
    }
}

void AudioOutput::Callback(void* self, std::uint8_t* stream, int length) {
    auto& output = *static_cast<AudioOutput*>(self);
    const int frames = length / static_cast<int>(2 * sizeof(float));
    if (!output.mixer) {
        std::memset(stream, 0, static_cast<std::size_t>(length));
        return;
    }
    output.MixBlock(reinterpret_cast<float*>(stream), frames);
}

void AudioOutput::MixBlock(float* out, int frames) {
    mixer->Mix(out, frames);
    if (tap) tap(std::span<const float>(out, static_cast<std::size_t>(frames) * 2));
}

} // namespace engine
