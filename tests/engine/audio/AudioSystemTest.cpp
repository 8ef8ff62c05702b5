/*
 * Runs AudioSystem through the AudioFixture base, mostly by writing a small bank as XML, starting
 * its events and measuring the level of the next mixed frame. Run and Steps move time forward, so
 * lengths, cooldowns and loading are checked by how far a test has stepped. The exception is the
 * pair of tests that open a real output through SDL, chosen by environment variables that
 * Environment puts back afterwards. Many tests finish by checking the collected problems, so an
 * unexpected log line fails them even when the sound was right.
 */
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "AudioFixture.h"
#include "engine/audio/AudioBankLoader.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"

namespace engine {
namespace {

using testing::TONE_LEVEL;
using testing::TONE_SECONDS;

// An absolute margin on a measured level, not a share of TONE_LEVEL. Silence is checked as exactly
// 0 where a mute or pause must leave nothing behind.
constexpr float LEVEL_TOLERANCE = 0.02f;

// Adds nothing to the fixture; TEST_F names the suite after this class and builds a fresh one for
// each test, so no bank or voice carries over.
class AudioSystemTest : public testing::AudioFixture {};

/// Sets an environment variable for as long as it lives.
class Environment {
public:
    // The old value is copied before setenv runs, because the pointer from getenv may stop being
    // valid once the environment changes.
    Environment(const char* name, const std::string& value) : name(name) {
        if (const char* old = std::getenv(name)) previous = old;
        // The last argument lets setenv replace a value that is already there.
        setenv(name, value.c_str(), 1);
    }
    ~Environment() {
        if (previous)
            setenv(name, previous->c_str(), 1);
        else
            unsetenv(name);
    }

private:
    // Only the pointer is kept, and the destructor uses it again, so the name must outlive this
    // object. The string literals passed here do.
    const char* name;
    // Empty means the variable was not set at all, which the destructor restores with unsetenv. A
    // variable set to an empty string is held as a value and is set back to it.
    std::optional<std::string> previous;
};

// Opening with a driver that does not exist must leave a working system: time still passes for its
// sounds. The two runs add up to 0.1 seconds more than the tone's length, so the tone is caught
// once shortly before its end and once shortly after.
TEST_F(AudioSystemTest, WithoutADeviceTheGameIsSilentAndSoundsStillPlayTheirLength) {
    {
        // The inner scope keeps the bad driver name in place only while the system opens. The
        // infos are cleared first so that the count below covers the lines of this opening alone.
        const Environment driver("SDL_AUDIODRIVER", "no-such-driver");
        infos.clear();
        Open({.output = AudioOptions::Output::DEVICE});
    }
    EXPECT_FALSE(audio->HasDevice());
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_NE(infos[0].find("silent"), std::string::npos) << infos[0];
    LoadBank("Plain", R"(<Bank><Event path="event:/Tone"><Sound file="sounds/sample/tone.ogg"/></Event></Bank>)");
    auto tone = audio->CreateInstance("event:/Tone");
    ASSERT_TRUE(tone.Start());
    Run(TONE_SECONDS - 0.1);
    EXPECT_TRUE(tone.IsPlaying());
    Run(0.2);
    EXPECT_FALSE(tone.IsPlaying());
    EXPECT_EQ(TakeProblems(), std::vector<std::string>{});
}

// Plays through SDL's disk driver, which writes what a device would hear to a file, once with the
// bus open and once muted. Both variables are set outside the loop because each pass opens the
// device again. The muted pass needs the file to start afresh, since samples left by the first
// pass would break its check for exact silence.
TEST_F(AudioSystemTest, TheDeviceHearsAnEventAndNothingFromAMutedBus) {
    const auto file = folder / "mix.raw";
    const Environment driver("SDL_AUDIODRIVER", "disk");
    const Environment output("SDL_DISKAUDIOFILE", file.string());
    // Two channels of floats for 0.3 seconds at 44100 frames a second: 2 * 4 * 44100 * 3 / 10 =
    // 105840 bytes. The division comes last because 3 / 10 on its own would be 0 in integers.
    constexpr std::uintmax_t ENOUGH_BYTES = 2 * sizeof(float) * 44100 * 3 / 10;
    for (const bool muted : {false, true}) {
        Open({.output = AudioOptions::Output::DEVICE});
        ASSERT_TRUE(audio->HasDevice());
        LoadBank(
            "Device",
            R"(<Bank><Event path="event:/Tone" bus="bus:/EffectsBus"><Sound file="sounds/sample/tone.ogg"/></Event></Bank>)");
        audio->GetBus("bus:/EffectsBus").SetMuted(muted);
        ASSERT_TRUE(audio->PlayOneShot("event:/Tone"));
        // The disk driver writes the mix in real time.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        std::error_code error;
        while (std::filesystem::file_size(file, error) < ENOUGH_BYTES && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // The system is torn down before the file is read, so the size that fixes the sample count
        // is not taken while the driver is still writing.
        audio.reset();

        std::ifstream stream(file, std::ios::binary);
        std::vector<float> samples(std::filesystem::file_size(file) / sizeof(float));
        stream.read(reinterpret_cast<char*>(samples.data()),
                    static_cast<std::streamsize>(samples.size() * sizeof(float)));
        // The wait above can also end at its deadline. Without this check a file that is too
        // short, or has no samples, would pass the muted case.
        ASSERT_GE(samples.size() * sizeof(float), ENOUGH_BYTES);
        float loudest = 0;
        for (const float sample : samples) loudest = std::max(loudest, std::abs(sample));
        // The peak of the whole file is compared, so it does not matter how much silence comes
        // before the tone. One nonzero sample is enough to fail the muted pass.
        if (muted)
            EXPECT_EQ(loudest, 0);
        else
            EXPECT_NEAR(loudest, 0.5f, 0.05f);
    }
    EXPECT_EQ(TakeProblems(), std::vector<std::string>{});
}

TEST_F(AudioSystemTest, LayersTakeTheirSoundsInTurnOrAtRandom) {
    Open();
    LoadBank("Picks", R"(<Bank>
  <Event path="event:/Turns" pick="sequence">
    <Sound file="sounds/sample/tone.ogg"/>
    <Sound file="sounds/sample/chime.ogg"/>
  </Event>
  <Event path="event:/Either">
    <Sound file="sounds/sample/tone.ogg"/>
    <Sound file="sounds/sample/chime.ogg"/>
  </Event>
</Bank>)");
    // By a third of a second the chime has all but faded, while the tone holds.
    const auto playsTheTone = [&](std::string_view path) {
        // Each call plays one sound, measures it 0.3 seconds in, then runs on for as long again so
        // that its remains do not add to the next call's level.
        EXPECT_TRUE(audio->PlayOneShot(path));
        Run(0.3);
        const float level = NextFrameLevel();
        Run(0.3);
        return level > TONE_LEVEL / 2;
    };
    // Three starts of a two-sound sequence show both the order and the return to the first sound
    // after the last.
    EXPECT_TRUE(playsTheTone("event:/Turns"));
    EXPECT_FALSE(playsTheTone("event:/Turns"));
    EXPECT_TRUE(playsTheTone("event:/Turns"));
    // Only a run of twelve equal picks fails here. If both sounds are equally likely and each pick
    // is independent, that happens by chance in 2 of 4096 runs.
    int tones = 0;
    for (int i = 0; i < 12; ++i) tones += playsTheTone("event:/Either") ? 1 : 0;
    EXPECT_GT(tones, 0);
    EXPECT_LT(tones, 12);
}

TEST_F(AudioSystemTest, BanksLoadOverFramesAndDropSoundsUntilTheyHave) {
    Open();
    Write("sounds/banks/Slow.xml", R"(<Bank>
  <Event path="event:/Tone"><Sound file="sounds/sample/tone.ogg"/></Event>
  <Event path="event:/Two"><Sound file="sounds/sample/chime.ogg"/><Sound file="sounds/sample/tone.ogg"/></Event>
</Bank>)");
    // Calls the system's own LoadBank, so the test can look at the bank between frames. The other
    // tests play their events straight after the fixture's LoadBank.
    ASSERT_TRUE(audio->LoadBank("Slow"));
    EXPECT_TRUE(audio->HasEvent("event:/Two"));
    // The event is known from the start, but until the third step is done the bank counts as
    // loading and a start is refused. The state is checked before each step, so the pass with
    // frame 2 still sees the bank unfinished and the checks after the loop see it complete.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_TRUE(audio->IsAnyBankLoading()) << frame;
        EXPECT_FALSE(audio->IsBankLoaded("Slow"));
        EXPECT_FALSE(audio->PlayOneShot("event:/Two"));
        Steps(1);
    }
    EXPECT_FALSE(audio->IsAnyBankLoading());
    EXPECT_TRUE(audio->IsBankLoaded("Slow"));
    EXPECT_TRUE(audio->PlayOneShot("event:/Two"));
    EXPECT_TRUE(audio->LoadBank("Slow")); // loaded already: nothing to do
    EXPECT_FALSE(audio->IsAnyBankLoading());
    // No problem was logged, so the three starts dropped during loading were dropped quietly.
    EXPECT_EQ(TakeProblems(), std::vector<std::string>{});

    // An event without sounds makes the bank invalid, and the other name has no file. Each failure
    // adds one problem, and neither may leave an event or a load in progress behind.
    Write("sounds/banks/Broken.xml", R"(<Bank><Event path="event:/Broken"></Event></Bank>)");
    EXPECT_FALSE(audio->LoadBank("Broken"));
    EXPECT_FALSE(audio->LoadBank("Absent"));
    EXPECT_FALSE(audio->HasEvent("event:/Broken"));
    EXPECT_EQ(TakeProblems().size(), 2u);
    EXPECT_FALSE(audio->IsAnyBankLoading());
}

TEST_F(AudioSystemTest, ASceneNamesItsBanksAndLoadsThemWhenAsked) {
    Open();
    Write("sounds/banks/Farm.xml",
          R"(<Bank><Event path="event:/Hen"><Sound file="sounds/sample/chime.ogg"/></Event></Bank>)");
    Write("sounds/banks/Yard.xml",
          R"(<Bank><Event path="event:/Dog"><Sound file="sounds/sample/tone.ogg"/></Event></Bank>)");
    Write("templates/FarmSounds.xml",
          R"(<Template name="FarmSounds"><AudioBankLoader banks="Farm, Yard"/></Template>)");
    Node* node = Scenes::InstantiateTemplate("FarmSounds", &Scenes::Create("Farm").AddRoot("World"));
    ASSERT_TRUE(node);
    auto* loader = node->GetComponent<AudioBankLoader>();
    ASSERT_TRUE(loader);
    // Creating the node with its loader does not load anything yet; the banks come in only through
    // the call to Load. The list in the template has a space after its comma, which must not
    // become part of the second name.
    EXPECT_FALSE(audio->HasEvent("event:/Hen"));
    loader->Load();
    EXPECT_TRUE(audio->HasEvent("event:/Hen") && audio->HasEvent("event:/Dog"));
    EXPECT_TRUE(audio->IsAnyBankLoading());
    // Two banks with one sound each are complete after two steps, although their events were known
    // right after Load.
    Steps(2);
    EXPECT_TRUE(audio->IsBankLoaded("Farm") && audio->IsBankLoaded("Yard"));
    EXPECT_EQ(TakeProblems(), std::vector<std::string>{});
}

TEST_F(AudioSystemTest, AnUnusableSoundIsLoggedAtItsBankLineAndItsEventPlaysWithoutIt) {
    Open();
    Write("sounds/sample/damaged.ogg", "not a sound");
    LoadBank("Gaps", R"(<Bank>
  <Event path="event:/Gaps">
    <Layer><Sound file="sounds/sample/absent.ogg"/></Layer>
    <Layer><Sound file="sounds/sample/damaged.ogg"/></Layer>
    <Layer><Sound file="sounds/sample/tone.ogg"/></Layer>
  </Event>
</Bank>)");
    const auto problems = TakeProblems();
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_TRUE(problems[0].starts_with("sounds/banks/Gaps.xml:3: ")) << problems[0];
    EXPECT_TRUE(problems[1].starts_with("sounds/banks/Gaps.xml:4: ")) << problems[1];
    EXPECT_TRUE(audio->PlayOneShot("event:/Gaps"));
    // The one usable layer sounds at its full level, so the two failed layers neither stop the
    // event nor weaken it.
    EXPECT_NEAR(NextFrameLevel(), TONE_LEVEL, LEVEL_TOLERANCE);
}

TEST_F(AudioSystemTest, StartsWithinTheCooldownOrBeyondTheLimitAreDropped) {
    Open();
    LoadBank("Limits", R"(<Bank>
  <Event path="event:/Cool" cooldown="0.3"><Sound file="sounds/sample/chime.ogg"/></Event>
  <Event path="event:/Few" maxInstances="2"><Sound file="sounds/sample/tone.ogg"/></Event>
</Bank>)");
    EXPECT_TRUE(audio->PlayOneShot("event:/Cool"));
    EXPECT_FALSE(audio->PlayOneShot("event:/Cool"));
    // The starts fall at 0, 0.25 and 0.35 seconds. The last one succeeds only if the refused start
    // at 0.25 did not begin a new cooldown, as it comes just 0.1 seconds after it.
    Run(0.25);
    EXPECT_FALSE(audio->PlayOneShot("event:/Cool"));
    Run(0.1);
    EXPECT_TRUE(audio->PlayOneShot("event:/Cool"));

    // The one-shot and the held instance fill both places, so a third start is refused. The held
    // instance may still restart, because it gives up its own place first.
    EXPECT_TRUE(audio->PlayOneShot("event:/Few"));
    auto held = audio->CreateInstance("event:/Few");
    EXPECT_TRUE(held.Start());
    EXPECT_FALSE(audio->PlayOneShot("event:/Few"));
    EXPECT_TRUE(held.Start()); // a restart ends its own playing first
    // Stopping frees the place at once: the next start succeeds with no time run in between.
    held.Stop();
    EXPECT_TRUE(audio->PlayOneShot("event:/Few"));
    // After this run the one-shots have ended by themselves, and both places must be free again
    // without anyone stopping them.
    Run(TONE_SECONDS + 0.1);
    EXPECT_TRUE(audio->PlayOneShot("event:/Few"));
    EXPECT_TRUE(audio->PlayOneShot("event:/Few"));
    EXPECT_EQ(TakeProblems(), std::vector<std::string>{});
}

TEST_F(AudioSystemTest, AParameterScalesTheVolumeAndPicksLayers) {
    Open();
    // The event loops, so the layers cannot end during the four measurements.
    LoadBank("Layers", R"(<Bank>
  <Event path="event:/Music" loop="true">
    <Parameter name="Intensity">
      <Volume curve="0:1 1:0.5"/>
    </Parameter>
    <Layer><Sound file="sounds/sample/tone.ogg"/></Layer>
    <Layer parameter="Intensity" from="0.5" to="1" volume="0.5"><Sound file="sounds/sample/tone.ogg"/></Layer>
  </Event>
</Bank>)");
    auto music = audio->CreateInstance("event:/Music");
    ASSERT_TRUE(music.Start());
    // The level is the curve's volume times the sum of the active layers. At 0.25 the curve gives
    // 0.875 and only the first layer sounds. At 1 it gives 0.5, and the second layer adds its
    // half: 0.5 * (1 + 0.5) = 0.75. The final step back to 0.4 gives 0.8, which shows that the
    // second layer falls silent again below 0.5.
    struct Case {
        float intensity, level;
    };
    // The layers play the same tone in step, so their levels add.
    for (const auto [intensity, level] : {Case{0, 1}, Case{0.25f, 0.875f}, Case{1, 0.75f}, Case{0.4f, 0.8f}}) {
        EXPECT_TRUE(music.SetParameter("Intensity", intensity));
        EXPECT_NEAR(NextFrameLevel(), level * TONE_LEVEL, LEVEL_TOLERANCE) << intensity;
    }
    EXPECT_EQ(TakeProblems(), std::vector<std::string>{});
}

TEST_F(AudioSystemTest, ParametersKeepToTheirRangeAndAnUnknownOneIsReportedOnce) {
    Open();
    LoadBank("Speed", R"(<Bank>
  <Event path="event:/Tone">
    <Parameter name="Speed" min="1" max="2"><Pitch curve="1:1 2:2"/></Parameter>
    <Sound file="sounds/sample/tone.ogg"/>
  </Event>
</Bank>)");
    auto tone = audio->CreateInstance("event:/Tone");
    // With no default given, the parameter starts at 1, the low end of its range. Setting 5 is
    // accepted but held to the upper end, 2, and that value is still in force when the tone starts
    // below.
    EXPECT_EQ(tone.Parameter("Speed"), 1.0f);
    EXPECT_TRUE(tone.SetParameter("Speed", 5));
    EXPECT_EQ(tone.Parameter("Speed"), 2.0f);
    EXPECT_FALSE(tone.SetParameter("Tempo", 1));
    EXPECT_FALSE(tone.SetParameter("Tempo", 1));
    EXPECT_EQ(TakeProblems().size(), 1u);

    // At twice the pitch the tone lasts half as long.
    ASSERT_TRUE(tone.Start());
    Run(TONE_SECONDS / 2 - 0.1);
    EXPECT_TRUE(tone.IsPlaying());
    Run(0.2);
    EXPECT_FALSE(tone.IsPlaying());
}

// A snapshot has no sound of its own, so its effect is measured on a looping event that plays on
// the bus it scales. Its parameter starts at 0, where the curve gives 0.25.
TEST_F(AudioSystemTest, ASnapshotScalesItsBusWhileItPlays) {
    Open();
    LoadBank("World", R"(<Bank>
  <Event path="event:/Steps" bus="bus:/OrrinBus" loop="true"><Sound file="sounds/sample/tone.ogg"/></Event>
  <Snapshot path="snapshot:/World">
    <Parameter name="FootstepsMusic Off/On">
      <BusVolume bus="bus:/OrrinBus" curve="0:0.25 1:1"/>
    </Parameter>
  </Snapshot>
</Bank>)");
    auto steps = audio->CreateInstance("event:/Steps");
    ASSERT_TRUE(steps.Start());
    EXPECT_NEAR(NextFrameLevel(), TONE_LEVEL, LEVEL_TOLERANCE);
    auto snapshot = audio->CreateInstance("snapshot:/World");
    ASSERT_TRUE(snapshot.Start());
    EXPECT_TRUE(snapshot.IsPlaying());
    EXPECT_NEAR(NextFrameLevel(), 0.25f * TONE_LEVEL, LEVEL_TOLERANCE);
    snapshot.SetParameter("FootstepsMusic Off/On", 1);
    EXPECT_NEAR(NextFrameLevel(), TONE_LEVEL, LEVEL_TOLERANCE);
    // The parameter goes back to 0, where the bus would be at a quarter, before the snapshot
    // stops. The full level afterwards can then only come from the snapshot having ended.
    snapshot.SetParameter("FootstepsMusic Off/On", 0);
    snapshot.Stop();
    EXPECT_FALSE(snapshot.IsPlaying());
    EXPECT_NEAR(NextFrameLevel(), TONE_LEVEL, LEVEL_TOLERANCE);
}

TEST_F(AudioSystemTest, MutingABusSilencesItAtOnceWhileItsSoundsPlayOn) {
    Open();
    LoadBank("Buses", R"(<Bank>
  <Bus path="bus:/EffectsBus" volume="0.5"/>
  <Event path="event:/Tone" bus="bus:/EffectsBus"><Sound file="sounds/sample/tone.ogg"/></Event>
</Bank>)");
    auto effects = audio->GetBus("bus:/EffectsBus");
    auto tone = audio->CreateInstance("event:/Tone");
    ASSERT_TRUE(tone.Start());
    EXPECT_NEAR(NextFrameLevel(), 0.5f * TONE_LEVEL, LEVEL_TOLERANCE);
    // The volume set in code multiplies the one from the bank instead of replacing it: 0.5 * 2
    // gives the tone's plain level.
    effects.SetVolume(2);
    EXPECT_NEAR(NextFrameLevel(), TONE_LEVEL, LEVEL_TOLERANCE);

    effects.SetMuted(true);
    EXPECT_TRUE(effects.IsMuted());
    EXPECT_EQ(NextFrameLevel(), 0);
    Run(0.25);
    EXPECT_TRUE(tone.IsPlaying());
    effects.SetMuted(false);
    EXPECT_NEAR(NextFrameLevel(), TONE_LEVEL, LEVEL_TOLERANCE);
    // It went on while muted, so it ends on time.
    Run(0.1);
    EXPECT_FALSE(tone.IsPlaying());

    ASSERT_TRUE(tone.Start());
    audio->GetBus("bus:/").SetMuted(true);
    EXPECT_EQ(NextFrameLevel(), 0);
    // A bus path needs its "bus:/" prefix. Asking without it gives a handle that is not valid and
    // logs the single problem counted below.
    EXPECT_FALSE(audio->GetBus("MusicBus").IsValid());
    EXPECT_EQ(TakeProblems().size(), 1u);
}

TEST_F(AudioSystemTest, PausingABusOrTheEngineHoldsItsSoundsWhereTheyAre) {
    Open();
    LoadBank("Buses", R"(<Bank>
  <Event path="event:/Tone" bus="bus:/AmbienceBus"><Sound file="sounds/sample/tone.ogg"/></Event>
</Bank>)");
    auto ambience = audio->GetBus("bus:/AmbienceBus");
    auto tone = audio->CreateInstance("event:/Tone");
    ASSERT_TRUE(tone.Start());
    Run(0.2);

    ambience.SetPaused(true);
    EXPECT_EQ(NextFrameLevel(), 0);
    // One second is longer than the tone, which ends by the last check after about 0.6 seconds of
    // playing. It is still playing here only because the paused bus holds its position.
    Run(1);
    EXPECT_TRUE(tone.IsPlaying());
    ambience.SetPaused(false);
    EXPECT_NEAR(NextFrameLevel(), TONE_LEVEL, LEVEL_TOLERANCE);

    engine.Pause(true);
    // Pausing the engine differs from pausing a bus: no frames are mixed at all, where a paused
    // bus still gives silent ones. The buffer is emptied after the pause so that earlier frames do
    // not count.
    mixed.clear();
    Run(1);
    EXPECT_TRUE(mixed.empty());
    EXPECT_TRUE(tone.IsPlaying());
    engine.Pause(false);
    EXPECT_NEAR(NextFrameLevel(), TONE_LEVEL, LEVEL_TOLERANCE);

    // About 0.3 seconds have played, held twice on the way.
    Run(0.1);
    EXPECT_TRUE(tone.IsPlaying());
    Run(0.2);
    EXPECT_FALSE(tone.IsPlaying());
}

TEST_F(AudioSystemTest, A3DSoundFadesWithDistanceAndLeansToItsSideOfTheListener) {
    Open();
    LoadBank("Places", R"(<Bank>
  <Event path="event:/Hen" space="3d" minDistance="1" maxDistance="11" loop="true">
    <Sound file="sounds/sample/tone.ogg"/>
  </Event>
  <Event path="event:/Peep" space="3d" minDistance="1" maxDistance="11"><Sound file="sounds/sample/tone.ogg"/></Event>
</Bank>)");
    // Volume falls in a straight line from full at distance 1 to nothing at 11, so at distance 6
    // it is (11 - 6) / 10 = 0.5. The side comes from x over distance: for (-3.6, 0, 4.8) that is
    // -0.6, which leaves the left ear at 0.5 and cuts the right to 0.5 * 0.4 = 0.2.
    struct Case {
        glm::vec3 place;
        float left, right;
    };
    const Case cases[] = {
        {{0, 0, 0.5f}, 1, 1},           // close by, ahead
        {{6, 0, 0}, 0, 0.5f},           // halfway out, to the right
        {{-3.6f, 0, 4.8f}, 0.5f, 0.2f}, // halfway out, ahead and to the left
        {{0, 0, -20}, 0, 0},            // out of hearing
    };
    for (const auto& [place, left, right] : cases) {
        // Every case has its own looping instance that lives for one pass. The silent last case
        // only holds if the earlier hens are no longer heard once their handles are gone.
        auto hen = audio->CreateInstance("event:/Hen");
        hen.SetPosition(place);
        ASSERT_TRUE(hen.Start());
        const auto [heardLeft, heardRight] = NextFrameLevels();
        EXPECT_NEAR(heardLeft, left * TONE_LEVEL, LEVEL_TOLERANCE) << place.x << " " << place.z;
        EXPECT_NEAR(heardRight, right * TONE_LEVEL, LEVEL_TOLERANCE) << place.x << " " << place.z;
    }

    // A listener hears from its own node.
    auto& ears = Scenes::Create("Ears").AddRoot("Camera");
    ears.AddComponent<AudioListener>();
    // Listener and sound now share a place six units from where the cases above were heard. Heard
    // from the old place this would be 0 on the left and half on the right; at no distance there
    // is no side, and both ears get the full level.
    ears.SetPosition({6, 0, 0});
    EXPECT_TRUE(audio->PlayOneShot("event:/Peep", glm::vec3(6, 0, 0)));
    const auto [heardLeft, heardRight] = NextFrameLevels();
    EXPECT_NEAR(heardLeft, TONE_LEVEL, LEVEL_TOLERANCE);
    EXPECT_NEAR(heardRight, TONE_LEVEL, LEVEL_TOLERANCE);
}

} // namespace
} // namespace engine
