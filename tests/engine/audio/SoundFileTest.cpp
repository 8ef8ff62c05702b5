/*
 * Plays one test tone through the mixer in two forms, decoded at once and streamed, and expects
 * the same samples from both. ToneBytes supplies the encoded bytes to both tests, and MixLooped
 * turns a sound into the samples that are compared. Input that cannot be read must give no sound
 * and a reason.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/Mixer.h"
#include "engine/audio/SoundFile.h"
#include "engine/system/Resources.h"

namespace engine {
namespace {

std::vector<std::byte> ToneBytes() {
    resources::MountContent();
    auto bytes = resources::Read("sounds/sample/tone.ogg");
    if (!bytes) throw std::runtime_error("the content has not been built");
    return *bytes;
}

std::vector<float> MixLooped(std::shared_ptr<const SoundFile> sound, int frames) {
    Mixer mixer(sound->Rate());
    // The mixer takes the sound's own rate first, since the move leaves this pointer empty.
    mixer.Play(SoundFile::Open(std::move(sound)), {.loop = true});
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    mixer.Mix(out.data(), frames);
    return out;
}

TEST(SoundFile, AStreamedSoundPlaysAndLoopsExactlyAsTheDecodedOne) {
    std::string error;
    const auto decoded = SoundFile::Decode(ToneBytes(), error);
    const auto streamed = SoundFile::Stream(ToneBytes(), error);
    ASSERT_TRUE(decoded && streamed) << error;
    EXPECT_FALSE(decoded->IsStreamed());
    EXPECT_TRUE(streamed->IsStreamed());
    EXPECT_EQ(decoded->Channels(), 1);
    EXPECT_EQ(decoded->Rate(), 44100);
    EXPECT_EQ(decoded->Frames(), 22050);
    EXPECT_EQ(streamed->Frames(), decoded->Frames());

    // Three and a half times round: every join comes out sample for sample the same.
    const int frames = static_cast<int>(decoded->Frames() * 7 / 2);
    // 22050 * 7 / 2 is 77175 frames, so each buffer holds 154350 floats and passes three joins.
    EXPECT_EQ(MixLooped(streamed, frames), MixLooped(decoded, frames));
}

TEST(SoundFile, BytesThatAreNotOggVorbisAreRefusedWithAReason) {
    auto bytes = ToneBytes();
    bytes.resize(100); // part of the first header
    const std::vector<std::byte> text{std::byte{'O'}, std::byte{'g'}, std::byte{'g'}};
    for (const auto& [name, input] : {std::pair{"text", text}, std::pair{"cut short", bytes}}) {
        // Fresh for each input, so the first one's reason cannot pass for the second's.
        std::string error;
        EXPECT_FALSE(SoundFile::Decode(input, error)) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
}

} // namespace
} // namespace engine
