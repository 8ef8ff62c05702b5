/*
 * Drives Mixer directly with sounds made in memory, with no files or device involved. Time passes
 * only when frames are mixed, so the tests call Left to move on even where they drop its result.
 * Ramp sounds reveal which source frame is being heard, and Constant sounds reveal the gain
 * applied, so positions and levels can be worked out by hand.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/audio/Mixer.h"

namespace engine {
namespace {

// At 1000 frames a second a frame lasts one millisecond, and a sound at this rate advances one
// source frame for each mixed frame.
constexpr int RATE = 1000;
// Changes to a bus are spread over this many frames, so the tests look at samples after the ramp
// to see the settled level.
constexpr int RAMP = Mixer::RAMP_FRAMES;

/// A mono sound whose every sample tells its own position: frame i holds i / frames.
std::shared_ptr<const SoundFile> Ramp(int frames, int rate = RATE) {
    std::vector<float> samples(frames);
    for (int i = 0; i < frames; ++i) samples[i] = static_cast<float>(i) / frames;
    return SoundFile::FromSamples(rate, 1, std::move(samples));
}

std::shared_ptr<const SoundFile> Constant(int frames, float value, int channels = 1) {
    return SoundFile::FromSamples(RATE, channels,
                                  std::vector<float>(static_cast<std::size_t>(frames * channels), value));
}

/// The left channel of `frames` mixed frames.
std::vector<float> Left(Mixer& mixer, int frames) {
    // The mix is interleaved stereo, two floats to a frame, so the left channel sits at the even
    // positions.
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    mixer.Mix(out.data(), frames);
    std::vector<float> left(frames);
    for (int i = 0; i < frames; ++i) left[i] = out[static_cast<std::size_t>(i) * 2];
    return left;
}

TEST(Mixer, PlaysASoundAsItIsAndThenEnds) {
    Mixer mixer(RATE);
    const auto voice = mixer.Play(SoundFile::Open(Ramp(1000)), {.gain = 0.5f});
    const auto left = Left(mixer, 1000);
    for (int i = 0; i < 1000; i += 97) EXPECT_FLOAT_EQ(left[i], 0.5f * i / 1000) << i;
    EXPECT_TRUE(mixer.IsPlaying(voice));
    // Mixing exactly the sound's length leaves the voice playing. The mixer finds the end only
    // when it is asked for one more frame.
    Left(mixer, 1);
    EXPECT_FALSE(mixer.IsPlaying(voice));
    EXPECT_TRUE(mixer.HasEnded(voice));
}

TEST(Mixer, AMutedBusSilencesItsVoicesWhileTheyGoOnPlaying) {
    Mixer mixer(RATE);
    const int bus = mixer.AddBus();
    const auto voice = mixer.Play(SoundFile::Open(Ramp(4000)), {.bus = bus});
    Left(mixer, 1000);
    mixer.SetBusMuted(bus, true);
    const auto muted = Left(mixer, 1000);
    EXPECT_TRUE(std::all_of(muted.begin() + RAMP, muted.end(), [](float sample) { return sample == 0; }));
    EXPECT_TRUE(mixer.IsPlaying(voice));

    mixer.SetBusMuted(bus, false);
    // A thousand frames were heard and a thousand passed muted. With the 1001 frames below, 4001
    // are mixed in all, one more than the sound holds.
    const auto heard = Left(mixer, 1000);
    // The sound went on while muted: it is heard from 2000 on, not from where the mute began.
    EXPECT_NEAR(heard[RAMP + 100], (2000.0f + RAMP + 100) / 4000, 1e-4);
    Left(mixer, 1001);
    EXPECT_FALSE(mixer.IsPlaying(voice));
}

TEST(Mixer, APausedBusHoldsItsVoicesWhereTheyAre) {
    Mixer mixer(RATE);
    const int bus = mixer.AddBus();
    const auto voice = mixer.Play(SoundFile::Open(Ramp(2000)), {.bus = bus});
    Left(mixer, 1000);
    mixer.SetBusPaused(bus, true);
    // The pause lasts 3000 frames while only 1000 of the sound remain, so a voice that kept moving
    // would have ended by now.
    const auto paused = Left(mixer, 3000);
    EXPECT_TRUE(std::all_of(paused.begin() + RAMP, paused.end(), [](float sample) { return sample == 0; }));
    EXPECT_TRUE(mixer.IsPlaying(voice));

    mixer.SetBusPaused(bus, false);
    // It fades out over one ramp before holding, so it resumes a ramp's length on.
    const auto resumed = Left(mixer, 1000 - RAMP);
    // The voice held at frame 1000 + RAMP, and RAMP frames after resuming it is at 1000 + 2 *
    // RAMP. The shortened mix above ends exactly on the sound's last frame, so a single further
    // frame ends the voice.
    EXPECT_NEAR(resumed[RAMP], (1000.0f + 2 * RAMP) / 2000, 1e-4);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    Left(mixer, 1);
    EXPECT_FALSE(mixer.IsPlaying(voice));
}

TEST(Mixer, BusesAndTheMasterScaleTheirVoices) {
    Mixer mixer(RATE);
    const int bus = mixer.AddBus();
    mixer.Play(SoundFile::Open(Constant(5000, 0.5f)), {.bus = bus});
    mixer.Play(SoundFile::Open(Constant(5000, 0.25f)), {});
    mixer.SetBusVolume(bus, 0.5f);
    // The second voice names no bus, so only the first is halved: 0.5 * 0.5 + 0.25 = 0.5. Mixing
    // RAMP + 1 frames makes the last one the first at the settled level. The master then doubles
    // both voices to 1.0, just within full scale.
    EXPECT_FLOAT_EQ(Left(mixer, RAMP + 1).back(), 0.25f + 0.25f);
    mixer.SetBusVolume(Mixer::MASTER, 2);
    EXPECT_FLOAT_EQ(Left(mixer, RAMP + 1).back(), 1.0f);
    mixer.SetBusMuted(Mixer::MASTER, true);
    EXPECT_EQ(Left(mixer, RAMP + 1).back(), 0);
}

TEST(Mixer, ALoopJoinsItsEndToItsStartWithoutAGap) {
    Mixer mixer(RATE);
    mixer.Play(SoundFile::Open(Ramp(100)), {.loop = true});
    const auto left = Left(mixer, 1000);
    // Frame 100 must be source frame 0 again, with no silent or blended frame between.
    for (int i = 0; i < 1000; ++i) ASSERT_FLOAT_EQ(left[i], static_cast<float>(i % 100) / 100) << i;
}

TEST(Mixer, PitchAndRateSetTheSpeed) {
    Mixer mixer(RATE);
    const auto faster = mixer.Play(SoundFile::Open(Ramp(1000)), {.pitch = 2});
    const auto left = Left(mixer, 400);
    // At double pitch, output frame 300 reads source frame 600, which holds 0.6. The 1000 frames
    // last for 500, so the 501st mixed frame ends the voice.
    EXPECT_NEAR(left[300], 0.6f, 1e-5);
    Left(mixer, 101);
    EXPECT_FALSE(mixer.IsPlaying(faster));

    // A sound recorded at half the output's rate lasts twice as long, its frames blended between.
    const auto slower = mixer.Play(SoundFile::Open(Ramp(100, RATE / 2)), {});
    const auto blended = Left(mixer, 199);
    // Each output frame moves half a source frame, so frame 51 falls at 25.5, the mean of 0.25 and
    // 0.26. The sound fills 200 output frames: it is still playing after 199 and over after 201.
    EXPECT_NEAR(blended[51], 25.5f / 100, 1e-5);
    EXPECT_TRUE(mixer.IsPlaying(slower));
    Left(mixer, 2);
    EXPECT_FALSE(mixer.IsPlaying(slower));
}

TEST(Mixer, BalanceKeepsTheMiddleAtFullLevel) {
    struct Case {
        float pan, left, right;
    };
    // Moving to one side only lowers the other: a pan of 0.5 leaves the right channel whole and
    // takes the left to 1 - 0.5.
    for (const auto [pan, left, right] : {Case{0, 1, 1}, Case{-1, 1, 0}, Case{0.5f, 0.5f, 1}}) {
        Mixer mixer(RATE);
        mixer.Play(SoundFile::Open(Constant(100, 0.5f)), {.pan = pan});
        std::vector<float> out(2);
        // One frame is enough, since a new voice starts at its full level with no ramp.
        mixer.Mix(out.data(), 1);
        EXPECT_FLOAT_EQ(out[0], 0.5f * left) << pan;
        EXPECT_FLOAT_EQ(out[1], 0.5f * right) << pan;
    }
}

TEST(Mixer, AStoppedVoiceFadesOutAndEnds) {
    Mixer mixer(RATE);
    const auto voice = mixer.Play(SoundFile::Open(Constant(10000, 0.5f)), {.loop = true});
    Left(mixer, 10);
    mixer.Stop(voice, 1000);
    // A stopped voice is neither playing nor ended until its fade is over. The sound loops, so
    // only the stop can end it.
    EXPECT_FALSE(mixer.IsPlaying(voice));
    EXPECT_FALSE(mixer.HasEnded(voice));
    const auto fading = Left(mixer, 1000);
    // Halfway through the fade of 1000 frames the level is half of 0.5.
    EXPECT_NEAR(fading[500], 0.25f, 1e-3);
    EXPECT_TRUE(mixer.HasEnded(voice));
    EXPECT_EQ(Left(mixer, 1).back(), 0);
}

TEST(Mixer, TheMixNeverLeavesFullScale) {
    Mixer mixer(RATE);
    for (int i = 0; i < 4; ++i) mixer.Play(SoundFile::Open(Constant(100, 0.9f)), {});
    // The four voices add up to 3.6, which the mixer holds to 1.
    EXPECT_FLOAT_EQ(Left(mixer, 1).back(), 1.0f);
}

TEST(Mixer, DropsVoicesBeyondItsLimitAndReusesEndedOnes) {
    Mixer mixer(RATE);
    std::vector<VoiceId> voices;
    for (int i = 0; i < Mixer::MAX_VOICES; ++i) voices.push_back(mixer.Play(SoundFile::Open(Constant(10, 0.01f)), {}));
    EXPECT_TRUE(std::ranges::all_of(voices, [](VoiceId voice) { return bool(voice); }));
    EXPECT_FALSE(mixer.Play(SoundFile::Open(Constant(10, 0.01f)), {}));

    // The sounds are 10 frames long, so the eleventh frame ends them all. Collect then runs before
    // the next Play, which must find a free slot.
    Left(mixer, 11);
    mixer.Collect();
    const auto reused = mixer.Play(SoundFile::Open(Constant(10, 0.01f)), {});
    ASSERT_TRUE(reused);
    // An old id never names the new voice in its slot.
    EXPECT_TRUE(std::ranges::none_of(voices, [&](VoiceId voice) { return voice == reused; }));
    EXPECT_TRUE(std::ranges::none_of(voices, [&](VoiceId voice) { return mixer.IsPlaying(voice); }));
}

} // namespace
} // namespace engine
