// The game's sound in the real shell, with the audio system open on a virtual output and the shipped banks: the
// sound button's three states and their report, the music that a mute keeps stopped, and the hero's bus that a
// dialog holds.
#include <gtest/gtest.h>

#include "app/GamePreferences.h"
#include "app/Model.h"
#include "engine/system/Preferences.h"
#include "presentation/SoundShell.h"

namespace brindlemoor::testing {
namespace {

using Status = AudioManager::AudioStatus;
using Sound = SoundShell;

// The pairs are compared whole, so the number of reports, their order and their text all count.
// The first half waits after each press, and the second half presses faster than the report comes.
TEST_F(Sound, TheButtonStepsThroughItsStatesAndReportsTheLastOnceThePlayerStops) {
    HandOverWorld();
    ASSERT_EQ(Manager().GetAudioStatus(), Status::ALL);
    // The rows follow the order of the button, starting from ALL. Each row is the status reached
    // by one more press, so they cannot be reordered on their own.
    const std::pair<Status, std::vector<std::pair<std::string, std::string>>> presses[] = {
        {Status::MUSIC_MUTED, {{"mute_music", "True"}, {"mute_sounds", "True"}}},
        {Status::NONE, {{"mute_music", "True"}, {"mute_sounds", "False"}}},
        {Status::ALL, {{"mute_music", "False"}, {"mute_sounds", "True"}}},
    };
    // Events are cleared before each press, so a row sees the reports of its own press and none
    // from the row before.
    for (const auto& [status, report] : presses) {
        shell.Events().clear();
        Manager().CycleAudioStatus();
        EXPECT_EQ(Manager().GetAudioStatus(), status);
        shell.RunSeconds(2.5);
        EXPECT_EQ(Reports(), report);
    }
    EXPECT_TRUE(music->IsPlaying());

    // Three presses in a row come back to the start and make one pair of reports, about two ticks later.
    shell.Events().clear();
    // The presses and their pauses take 0.9 seconds, and no report may have gone out by then. The
    // 2.5 seconds that follow let the single pair through: two entries, where a report for each
    // press would give six.
    for (int press = 0; press < 3; ++press) {
        Manager().CycleAudioStatus();
        shell.RunSeconds(0.3);
    }
    EXPECT_EQ(Manager().GetAudioStatus(), Status::ALL);
    EXPECT_TRUE(Reports().empty());
    shell.RunSeconds(2.5);
    EXPECT_EQ(Reports().size(), 2u);
}

// The press comes after the reload has booted again, and the events are cleared just before it, so
// the two reports counted belong to that press and not to the start-up.
TEST_F(Sound, TheButtonStillReportsAfterTheModelIsReloaded) {
    HandOverWorld();
    shell.GetController().Reload();
    ASSERT_TRUE(shell.RunUntil(Shell::Booted));
    shell.Events().clear();
    Manager().CycleAudioStatus();
    shell.RunSeconds(2.5);
    EXPECT_EQ(Reports().size(), 2u);
}

// One press per row walks the cycle from ALL through MUSIC_MUTED and NONE back to ALL. The
// footstep value is 1 in both rows where the music is silent and 0 where it plays.
TEST_F(Sound, EachStatusMutesItsBusesAndTheFootstepsFollowTheMusic) {
    HandOverWorld();
    struct Expected {
        Status status;
        bool musicPlays;
        bool effectsMuted;
        float footsteps;
    };
    for (const Expected expected : {Expected{Status::MUSIC_MUTED, false, false, 1},
                                    Expected{Status::NONE, false, true, 1}, Expected{Status::ALL, true, false, 0}}) {
        Manager().CycleAudioStatus();
        shell.RunSeconds(0.5);
        EXPECT_EQ(music->IsPlaying(), expected.musicPlays);
        EXPECT_FALSE(BusMuted("bus:/MusicBus")) << "muted music is a stopped emitter";
        for (const char* bus : {"bus:/LoadingScreen", "bus:/EffectsBus", "bus:/OrrinBus", "bus:/AmbienceBus"})
            EXPECT_EQ(BusMuted(bus), expected.effectsMuted) << bus;
        // The effects mute is also kept as a number in the preferences and must agree with the
        // buses after every press: 0, then 1, then 0.
        EXPECT_EQ(Prefs().GetInt("EffectsMuted"), expected.effectsMuted ? 1 : 0);
        EXPECT_EQ(Manager().FootstepParameter(), expected.footsteps);
        // The manager's value and the one held by the snapshot emitter are checked separately,
        // because a correct value that never reaches the emitter would change nothing in the
        // sound.
        EXPECT_EQ(snapshot->Parameters().front().value, expected.footsteps);
    }
}

TEST_F(Sound, MutedMusicStaysStoppedWhenALoadingEnds) {
    HandOverWorld();
    Manager().CycleAudioStatus();
    shell.RunSeconds(0.5);
    ASSERT_FALSE(music->IsPlaying());
    // Neither status value of the footsteps is 0.5: they are 0 or 1. Any write made by
    // SetMusicPlayback would therefore show in the last check.
    snapshot->SetParameter(AudioManager::FOOTSTEPS_PARAMETER, 0.5f);
    // Asking for playback is not enough to start the music while the status is MUSIC_MUTED. The
    // second that follows also leaves time for a delayed start to show itself.
    Manager().SetMusicPlayback(true);
    shell.RunSeconds(1);
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_EQ(snapshot->Parameters().front().value, 0.5f) << "the footsteps are left alone";
}

TEST_F(Sound, StoppingTheMusicEndsItsRetriesButNotThePendingReport) {
    // The music's bank still loads, so the first start of the music fails and waits to try again.
    HandOverWorld(false);
    Manager().SetMusicPlayback(true);
    ASSERT_FALSE(music->IsPlaying());
    // Three presses return the status to ALL, so the status itself would let the music play, and
    // they leave a report waiting. Only the stop that follows may keep the music silent.
    Manager().CycleAudioStatus();
    Manager().CycleAudioStatus();
    Manager().CycleAudioStatus();
    Manager().SetMusicPlayback(false);
    shell.RunSeconds(2.5);
    EXPECT_FALSE(music->IsPlaying()) << "a retry started the music after it was stopped";
    EXPECT_EQ(Reports().size(), 2u);
    // Starting the music again succeeds here, which shows that it could play by now and that the
    // silence before came from the stop, not from a bank that was still loading.
    Manager().SetMusicPlayback(true);
    shell.RunSeconds(0.5);
    EXPECT_TRUE(music->IsPlaying());
}

TEST_F(Sound, ADialogHoldsTheHerosBusUntilItGoesAndTheMuteOutlastsIt) {
    HandOverWorld();
    ambience->Play();
    // The pause is begun twice and ended once further down, so a counter of pauses in the manager
    // would fail this test.
    Manager().OnPauseEnviromental();
    Manager().OnPauseEnviromental();
    EXPECT_TRUE(BusMuted("bus:/OrrinBus"));
    EXPECT_FALSE(ambience->IsPlaying());
    // Switching to all on while the dialog is open leaves the hero silent.
    Manager().SetAudioStatus(Status::ALL);
    Manager().EnforceAudioStatus();
    EXPECT_TRUE(BusMuted("bus:/OrrinBus"));
    Manager().OnPlayEnviromental();
    EXPECT_FALSE(BusMuted("bus:/OrrinBus")) << "one end of the pause ends it, however often it began";
    // The ambience gets a moment to start again, while the bus is expected to open inside the call
    // itself.
    shell.RunSeconds(0.2);
    EXPECT_TRUE(ambience->IsPlaying());

    // Now the mute arrives during the pause. The hero's bus is silent while either the dialog or
    // the status NONE asks for it, so ending the pause must not open it.
    Manager().OnPauseEnviromental();
    Manager().SetAudioStatus(Status::NONE);
    Manager().EnforceAudioStatus();
    Manager().OnPlayEnviromental();
    EXPECT_TRUE(BusMuted("bus:/OrrinBus"));
}

TEST_F(Sound, TheSavedStatusComesBackAndOverwritesAStaleEffectsMute) {
    HandOverWorld();
    // Two presses from ALL reach NONE, which is the status the restarted game must come up with.
    Manager().CycleAudioStatus();
    Manager().CycleAudioStatus();
    shell.GetModel().Save();
    audio.reset();
    shell.Close();

    // The preference is set to 1 behind the manager's back. Once the status is ALL and the world
    // is handed over, it must read 0: the status decides the preference, not the other way round.
    Prefs().SetInt("EffectsMuted", 1);
    Prefs().Save();
    shell.Start();
    audio.emplace(engine::AudioOptions{.output = engine::AudioOptions::Output::VIRTUAL});
    engine::Scenes::Load("PreloadScene");
    ASSERT_TRUE(shell.RunUntil(Shell::Booted));
    EXPECT_EQ(Manager().GetAudioStatus(), Status::NONE);

    Manager().SetAudioStatus(Status::ALL);
    HandOverWorld();
    EXPECT_EQ(Prefs().GetInt("EffectsMuted"), 0);
}

TEST_F(Sound, EveryNamedSoundIsAnEventOfTheShippedBanks) {
    EXPECT_EQ(AudioManager::GetEventName(AudioManager::SoundEventName::tap), "event:/UI/Taps/Tap Reserve");
    EXPECT_EQ(AudioManager::GetEventName(AudioManager::SoundEventName::notebook), "event:/UI/NoteBook/noteBook");
    // These banks are loaded with IMMEDIATE because HasEvent is asked straight afterwards, with no
    // frame run in between for a load to finish.
    for (const char* bank : {"Music", "Canyon", "Farm", "Mountain"}) audio->LoadBank(bank, engine::BankLoad::IMMEDIATE);
    for (const std::string_view path : AudioManager::sounds()) EXPECT_TRUE(audio->HasEvent(path)) << path;
}

} // namespace
} // namespace brindlemoor::testing
