// The settings' sound button heard as a player hears it: the mixer's output goes to SDL's disk audio driver, in real
// time, while the game runs, and each of the button's three states is measured in what was written.
#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "app/Controller.h"
#include "engine/Runtime.h"
#include "engine/system/TestSupport.h"
#include "presentation/audio/AudioManager.h"
#include "support/Player.h"

namespace brindlemoor::testing {
namespace {

constexpr std::string_view GEAR = "Header/Bar/Settings";
constexpr std::string_view SOUND = "Dialogs/Holder/DialogSettings/Panel/Body/Page/Settings/Sound/Button";
constexpr int RATE = 44100;
constexpr std::size_t FRAME_BYTES = 2 * sizeof(float);
/// How long each state is held. Right after a press the button's tap rings, on the effects' bus; from a little later
/// until the next press, only the music can be heard, since the open dialog holds the canyon's ambience.
constexpr double HOLD_SECONDS = 2.2;
constexpr double TAP_TO = 0.35;
constexpr double HELD_FROM = 0.8;
constexpr double HELD_TO = 2.0;
constexpr double HEARD = 0.005;
constexpr double SILENT = 1e-4;

class SoundButton : public ::testing::Test {
protected:
    SoundButton() {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    }
    ~SoundButton() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        unsetenv("SDL_DISKAUDIOFILE");
    }

    std::uintmax_t Written() const {
        std::error_code error;
        const auto size = std::filesystem::file_size(output, error);
        return error ? 0 : size;
    }

    /// Plays on in real time, as the disk driver writes in real time.
    void Hold(Player& player, double seconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            player.Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
    }

    /// The level of what was written from a byte offset on, over a span of seconds.
    double Level(std::uintmax_t from, double start, double end) const {
        const std::string bytes = engine::testing::ReadFile(output);
        const auto first = from + static_cast<std::uintmax_t>(start * RATE) * FRAME_BYTES;
        const auto last =
            std::min<std::uintmax_t>(bytes.size(), from + static_cast<std::uintmax_t>(end * RATE) * FRAME_BYTES);
        double sum = 0;
        std::size_t count = 0;
        for (auto offset = first; offset + sizeof(float) <= last; offset += sizeof(float), ++count) {
            float sample = 0;
            std::memcpy(&sample, bytes.data() + offset, sizeof(float));
            sum += double(sample) * sample;
        }
        EXPECT_GT(count, static_cast<std::size_t>((end - start) * RATE)) << "too little was written to measure";
        return count ? std::sqrt(sum / static_cast<double>(count)) : 0;
    }

    engine::testing::TemporaryFolder folder;
    std::filesystem::path output = folder / "mix.raw";
};

TEST_F(SoundButton, ItsThreeStatesAreAllOnMusicOffAndSilence) {
    Player player{{.audioDevice = true}};
    ASSERT_TRUE(player.WaitFor(GEAR));
    ASSERT_TRUE(player.GetRuntime().Audio().HasDevice()) << "SDL's disk audio driver did not open";
    player.Tap(GEAR);
    ASSERT_TRUE(player.WaitFor(SOUND));
    Hold(player, 1);

    std::vector<std::pair<AudioManager::AudioStatus, std::uintmax_t>> states{
        {Controller::AudioManager()->GetAudioStatus(), Written()}};
    Hold(player, HOLD_SECONDS);
    for (int press = 0; press < 3; ++press) {
        player.Tap(SOUND);
        states.emplace_back(Controller::AudioManager()->GetAudioStatus(), Written());
        Hold(player, HOLD_SECONDS);
    }
    player.Close();

    using Status = AudioManager::AudioStatus;
    ASSERT_EQ(states.size(), 4u);
    EXPECT_EQ(states[0].first, Status::ALL);
    EXPECT_EQ(states[1].first, Status::MUSIC_MUTED);
    EXPECT_EQ(states[2].first, Status::NONE);
    EXPECT_EQ(states[3].first, Status::ALL);
    struct Heard {
        double tap;
        double held;
    };
    std::vector<Heard> heard;
    for (const auto& [status, offset] : states)
        heard.push_back({Level(offset, 0, TAP_TO), Level(offset, HELD_FROM, HELD_TO)});
    // All on: the music plays.
    EXPECT_GT(heard[0].held, HEARD);
    // Music off: the tap of the press is heard, then nothing.
    EXPECT_GT(heard[1].tap, HEARD);
    EXPECT_LT(heard[1].held, SILENT);
    // Nothing: not even the tap.
    EXPECT_LT(heard[2].tap, SILENT);
    EXPECT_LT(heard[2].held, SILENT);
    // All on again: the tap, and the music back.
    EXPECT_GT(heard[3].tap, HEARD);
    EXPECT_GT(heard[3].held, HEARD);
}

} // namespace
} // namespace brindlemoor::testing
