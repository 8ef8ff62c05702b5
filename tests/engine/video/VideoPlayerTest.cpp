// Films made here by ffmpeg: ten frames a second for a second, each frame one shade brighter than the last, over a
// stereo tone. Key frames every fourth frame, so that going back and far ahead both start again from one.
#include <cmath>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "engine/audio/AudioFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"
#include "support/ChildProcess.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

constexpr int FRAMES = 10;
// Samples per second of the tone, given to the encoder and expected back from the clip.
constexpr int RATE = 22050;
/// Each frame's luma is its number times this.
constexpr int LUMA_STEP = 20;

/// The grey a frame decodes to: its luma taken from video levels to full range.
int GreyOf(int frame) {
    // Video levels run from 16 to 235, so 219 steps are spread over 255. Frame 5 has luma 100 and
    // gives 84 * 255 / 219, rounded to 98; frame 0 lies below 16 and is clamped to black. From
    // frame 1 on, neighbours are about 23 apart, so a tolerance of 6 tells them apart.
    return std::clamp(static_cast<int>(std::lround((frame * LUMA_STEP - 16) * 255.0 / 219.0)), 0, 255);
}

// Encodes the film anew for each test and gathers what a player reports: how often it ended, and
// its errors.
class Film : public testing::AudioFixture {
protected:
    Film() {
        // The filter's N is the frame number, which gives each frame its own shade, and chroma of
        // 128 keeps it grey. The top Theora quality holds the decoded shade close to the one asked
        // for.
        Make("video/test.ogv",
             {"-f", "lavfi", "-i",
              fmt::format("color=c=black:s=64x48:r=10:d=1,format=yuv420p,geq=lum='N*{}':cb=128:cr=128", LUMA_STEP),
              "-f", "lavfi", "-i", fmt::format("sine=frequency=440:sample_rate={}:duration=1", RATE), "-ac", "2",
              "-c:v", "libtheora", "-q:v", "10", "-g", "4", "-c:a", "libvorbis"});
    }

    /// Runs ffmpeg into a file of the content.
    void Make(const std::string& path, std::vector<std::string> arguments) {
        // ffmpeg does not create missing folders, and it takes the last argument as the output, so
        // the path is added after the caller's options.
        std::filesystem::create_directories((folder / path).parent_path());
        arguments.insert(arguments.begin(), {"ffmpeg", "-v", "error", "-y"});
        arguments.push_back((folder / path).string());
        testing::ChildProcess encoder(std::move(arguments));
        // A failure here leaves only this method. When it comes from the constructor, GoogleTest
        // then skips the test body.
        ASSERT_EQ(encoder.Wait(60s), 0) << encoder.Errors();
    }

    std::vector<std::byte> Bytes(const std::string& path) const {
        std::ifstream file(folder / path, std::ios::binary);
        std::vector<char> chars{std::istreambuf_iterator<char>(file), {}};
        std::vector<std::byte> bytes(chars.size());
        std::memcpy(bytes.data(), chars.data(), chars.size());
        return bytes;
    }

    VideoPlayer& MakePlayer(const std::string& clip = "video/test.ogv") {
        auto& player = scene.AddRoot("Film").AddComponent<VideoPlayer>();
        player.SetClip(clip);
        player.OnEnded.Add(&player, std::function<void()>([this] { ++ended; }));
        player.OnError.Add(&player, std::function<void(std::string)>(
                                        [this](std::string reason) { errors.push_back(std::move(reason)); }));
        return player;
    }

    // One channel is enough, since the frames are grey.
    static int CentreGrey(const Picture& picture) { return picture.At(picture.width / 2, picture.height / 2)[0]; }

    Scene scene{"Film"};
    int ended = 0;
    std::vector<std::string> errors;
};

TEST_F(Film, AClipKnowsItsPictureItsPaceAndItsSoundtrack) {
    std::string error;
    const auto clip = VideoClip::Read(Bytes("video/test.ogv"), error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->Width(), 64);
    EXPECT_EQ(clip->Height(), 48);
    EXPECT_DOUBLE_EQ(clip->FrameRate(), 10);
    EXPECT_EQ(clip->FrameCount(), FRAMES);
    EXPECT_DOUBLE_EQ(clip->Seconds(), 1);
    const auto* track = clip->GetSoundtrack();
    ASSERT_TRUE(track);
    EXPECT_EQ(track->rate, RATE);
    EXPECT_EQ(track->channels, 2);
    // Samples of both channels are stored in one list, so a second holds 2 * 22050 = 44100. The
    // tolerance is a twentieth of a second.
    EXPECT_NEAR(static_cast<double>(track->samples.size()) / 2 / RATE, 1.0, 0.05);
}

TEST_F(Film, BytesWithoutPicturesAreRefusedWithAReason) {
    Make("sounds/tone.ogg", {"-f", "lavfi", "-i", "sine=frequency=440:duration=0.5", "-c:a", "libvorbis"});
    const std::string text = "not a film";
    std::vector<std::byte> words(text.size());
    std::memcpy(words.data(), text.data(), text.size());
    // Three ways to have no pictures: no bytes at all, bytes that are no media file, and a proper
    // Ogg file with sound only.
    for (auto bytes : {std::vector<std::byte>{}, words, Bytes("sounds/tone.ogg")}) {
        std::string error;
        EXPECT_FALSE(VideoClip::Read(bytes, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST_F(Film, TheDecoderShowsEachFramesOwnPictureForwardsBackwardsAndFarAhead) {
    std::string error;
    const auto clip = VideoClip::Read(Bytes("video/test.ogv"), error);
    ASSERT_TRUE(clip) << error;
    VideoDecoder decoder(clip);
    Picture picture;
    // Covers the next frame (1, 2), a jump over a key frame (2 to 7), steps back (7 to 3, 9 to 5)
    // and the same frame twice (9, 9).
    for (const int frame : {1, 2, 7, 3, 9, 9, 5, 6}) {
        ASSERT_TRUE(decoder.DecodeTo(frame, picture)) << frame;
        EXPECT_EQ(decoder.Frame(), frame);
        ASSERT_EQ(picture.width, 64);
        EXPECT_NEAR(CentreGrey(picture), GreyOf(frame), 6) << "frame " << frame;
    }
    // A frame past the end is no failure: asking for 15 leaves the decoder at the last one, 9.
    ASSERT_TRUE(decoder.DecodeTo(FRAMES + 5, picture));
    EXPECT_EQ(decoder.Frame(), FRAMES - 1);
}

TEST_F(Film, APlayerRunsFromItsFrameToTheEndOnUnscaledTimeAndSaysSoOnce) {
    VideoPlayer& player = MakePlayer();
    player.Prepare();
    ASSERT_TRUE(player.IsPrepared());
    EXPECT_EQ(player.Frame(), 0);
    // Moves the picture at once, without playing or running any time.
    player.SetFrame(2);
    EXPECT_NEAR(CentreGrey(player.CurrentPicture()), GreyOf(2), 6);

    Time::SetTimeScale(0); // a paused game does not hold the film
    player.Play();
    Run(0.3);
    // Three tenths at ten frames a second: 2 + 3 = 5. The pause below lasts as long and would
    // otherwise reach frame 8.
    EXPECT_EQ(player.Frame(), 5);
    EXPECT_NEAR(player.Progress(), 0.5, 1e-6);
    player.Pause();
    Run(0.3);
    EXPECT_EQ(player.Frame(), 5);

    player.Play();
    // Half a second of film is left, so this runs well past the end and would reveal a second
    // ending or a restart.
    Run(1);
    // The time scale is global, so it is put back for later tests.
    Time::SetTimeScale(1);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.Frame(), FRAMES - 1);
    // Progress reaches 1 although the last frame is number 9 of 10: it follows the time played,
    // not the start of the frame shown.
    EXPECT_DOUBLE_EQ(player.Progress(), 1);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(errors.empty());
}

TEST_F(Film, ItsSoundtrackIsHeardOnItsBusFromWhereThePicturesStand) {
    Open();
    VideoPlayer& player = MakePlayer();
    player.Prepare();
    player.Play();
    Run(0.2);
    EXPECT_GT(NextFrameLevel(), 0.05f);
    // Silence while muted shows that the sound passes through this bus.
    audio->GetBus("bus:/").SetMuted(true);
    EXPECT_EQ(NextFrameLevel(), 0.0f);
    audio->GetBus("bus:/").SetMuted(false);

    // Two tenths from the end, the tone lasts two tenths.
    player.SetFrame(8);
    // Frame 8 stands at 0.8 s, so this reaches 0.9 s with the tone still sounding, and the next
    // run passes the end at 1 s. Had the sound not moved with the pictures, it would still be
    // heard then.
    Run(0.1);
    EXPECT_GT(NextFrameLevel(), 0.05f);
    Run(0.15);
    EXPECT_EQ(NextFrameLevel(), 0.0f);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(TakeProblems().empty());
}

TEST_F(Film, AFilmThatCannotBeReadIsAnErrorAndNeverPlays) {
    VideoPlayer& player = MakePlayer("video/missing.ogv");
    // Played without Prepare, so Play itself has to find the failure and report it, before any
    // time runs.
    player.Play();
    EXPECT_FALSE(player.IsPrepared());
    EXPECT_FALSE(player.IsPlaying());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("video/missing.ogv"), std::string::npos);
    // With no film there is no frame, which -1 keeps distinct from the first frame, 0.
    EXPECT_EQ(player.Frame(), -1);
}

} // namespace
} // namespace engine
