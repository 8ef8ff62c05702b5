/*
 * Applies the player's mute status to buses and emitters, and plays one-shot events by name or
 * path. BindTick feeds the model's tick to the sound button's timer, and LoadBusses builds the
 * buses that carry the mute flags. InitWorld and InitGame swap in a scene's emitters and then call
 * EnforceAudioStatus, which applies the stored status through SetMusicMute and SetEffectsMute. The
 * buses must be loaded before that, or there is no flag to set. Pauses are kept apart in
 * pausedBusses, so that an unmute does not end a pause.
 */
#include "presentation/audio/AudioManager.h"

#include <algorithm>

#include "app/Controller.h"
#include "app/GamePreferences.h"
#include "app/Model.h"
#include "engine/audio/AudioBankLoader.h"
#include "engine/audio/AudioEmitter.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/system/Preferences.h"
#include "online/analytics/AnalyticsEvents.h"

namespace brindlemoor {
namespace {

using BusName = CustomBus::BusName;

struct BusPath {
    BusName name;
    std::string_view path;
};
/// The music bus, then the effect buses in the order they are muted.
constexpr BusPath MUSIC_BUS{BusName::MUSIC, "bus:/MusicBus"};
constexpr BusPath EFFECT_BUSES[] = {
    {BusName::LOADING, "bus:/LoadingScreen"},
    {BusName::EFFECTS, "bus:/EffectsBus"},
    {BusName::ORRIN, "bus:/OrrinBus"},
    {BusName::AMBIENCE, "bus:/AmbienceBus"},
};

std::string_view StatusName(AudioStatus status) {
    switch (status) {
        case AudioStatus::ALL: return "ALL";
        case AudioStatus::MUSIC_MUTED: return "MUSIC_MUTED";
        case AudioStatus::NONE: return "NONE";
    }
    return "ALL";
}

std::string_view TrueFalse(bool value) {
    return value ? "True" : "False";
}

engine::AudioBus Bus(std::string_view path) {
    return engine::AudioSystem::Exists() ? engine::AudioSystem::Get().GetBus(path) : engine::AudioBus{};
}

} // namespace

void AudioManager::Describe(engine::Description<AudioManager>& type) {
    type.Field("openDialogSound", &AudioManager::openDialogSound);
    type.Field("closeDialogSound", &AudioManager::closeDialogSound);
    type.Operation("CycleAudioStatus", &AudioManager::CycleAudioStatus);
    type.Operation("PlayOpenDialog", &AudioManager::PlayOpenDialog);
    type.Operation("PlayCloseDialog", &AudioManager::PlayCloseDialog);
}
ENGINE_REGISTER(AudioManager);

// The position of a path is the number of its SoundEventName: tap is 0 and takes the first path,
// beaver is 16 and takes "event:/Bober/Bober". A sound added to one list must go to the same place
// in the other, with SOUND_COUNT raised. Too many paths fail to compile, but too few leave empty
// ones at the end.
const std::array<std::string_view, AudioManager::SOUND_COUNT>& AudioManager::sounds() {
    static constexpr std::array<std::string_view, SOUND_COUNT> paths = {
        "event:/UI/Taps/Tap Reserve",
        "event:/UI/Stamp/Stamp",
        "event:/UI/Ticket (To Do(Tasks))/Ticket",
        "event:/UI/spendCoin-getCoin/spendCoin",
        "event:/Music/Win Music",
        "event:/UI/Achievement/Achievement Photo",
        "event:/Orrin/ClothesChange",
        "event:/UI/Point-Coins/PointCoins",
        "event:/Boostes/Boosters",
        "event:/Loading Screen/Tickets/Tickets",
        "event:/Loading Screen/Tickets/Tickets Out",
        "event:/Loading Screen/World Change/WorldChange",
        "event:/UI/Conversation Bubble/Conversation Bubble",
        "event:/UI/Object Built-Task Completed/Object Built",
        "event:/UI/Object Built-Task Completed/1-2 Stage",
        "event:/UI/removeQuestObjects/removeGreenery",
        "event:/Bober/Bober",
        "event:/Objects/Chicken/Chickens",
        "event:/Fox/Fox",
        "event:/Bombs/Nuke Fairy Dusts",
        "event:/Objects/Treasure/Treasure",
        "event:/Bombs/Nuke Explosions",
        "event:/UI/Point-Coins/Get Poin (In-Game)",
        "event:/UI/MaterialGathered/MaterialGathered",
        "event:/Magic Kapalka/Magic Kapalka",
        "event:/Car Idle-Engine OFF/LightsOff",
        "event:/Car Idle-Engine OFF/CarEngine Start-Crash",
        "event:/Car Idle-Engine OFF/ReverseWIthGearChange",
        "event:/Car Idle-Engine OFF/OpenDoorOnly",
        "event:/Car Idle-Engine OFF/CloseDoorOnly",
        "event:/Fortune Wheel/Fortune Wheel",
        "event:/Fortune Wheel/Win",
        "event:/Fortune Wheel/Lights",
        "event:/Orrin/KnockOnDoors",
        "event:/Orrin/Take Photo",
        "event:/UI/getLife/getLife",
        "event:/UI/Open-Close/Close",
        "event:/UI/playButton/playButton",
        "event:/UI/exitButton/exitButton",
        "event:/UI/NoteBook/noteBook",
    };
    return paths;
}

std::string_view AudioManager::GetEventName(SoundEventName sound) {
    // A negative number turns into a huge index here, so the one comparison below refuses both
    // ends of the range: -1 and 40 both give an empty path.
    const auto index = static_cast<std::size_t>(sound);
    return index < SOUND_COUNT ? sounds()[index] : std::string_view();
}

// Resets the status and the list of pauses but touches no bus; the status reaches the mixer at the
// next EnforceAudioStatus.
void AudioManager::Init() {
    BindTick();
    audioStatus = AudioStatus::ALL;
    pausedBusses.clear();
}

void AudioManager::BindTick() {
    Model* model = Controller::Model();
    if (!model) return;
    // Removing first keeps a single subscription. Two would add 2 to soundButtonTimerSeconds per
    // tick and send the mute reports a tick early.
    model->OnTick.Remove(this, &AudioManager::OnTick);
    model->OnTick.Add(this, &AudioManager::OnTick);
}

// New buses start with the mute flag off whatever the status is, so EnforceAudioStatus has to
// follow. A repeated call replaces the buses instead of adding to them.
void AudioManager::LoadBusses() {
    musicBus.emplace(Bus(MUSIC_BUS.path), MUSIC_BUS.name, false);
    effectBusses.clear();
    for (const BusPath& bus : EFFECT_BUSES) effectBusses.emplace_back(Bus(bus.path), bus.name, false);
}

void AudioManager::OnDestroy() {
    if (!Controller::Instance()) return;
    if (Model* model = Controller::Model()) model->OnTick.Remove(this, &AudioManager::OnTick);
}

void AudioManager::InitWorld(engine::AudioEmitter* music, engine::AudioEmitter* ambience,
                             engine::AudioEmitter* snapshotEmitter, engine::AudioBankLoader* bankLoader) {
    engine::LogInfo("$Audio# InitWorld");
    if (bankLoader) bankLoader->Load();
    musicEmitter = music;
    ambienceEmitter = ambience;
    snapshot = snapshotEmitter;
    // Forgets the value of the former snapshot: if the new one lacks the parameter, param stays
    // empty and UpdateFootstepParameter does nothing.
    param.reset();
    if (snapshotEmitter) {
        for (const auto& parameter : snapshotEmitter->Parameters()) {
            if (parameter.name == FOOTSTEPS_PARAMETER) {
                param = parameter.value;
                break;
            }
        }
    }
    UpdateFootstepParameter();
    // Brings the new emitters in line with the stored status. The ambience emitter below is
    // started even when the effects are muted, because that mute acts on the buses and not on
    // emitters.
    EnforceAudioStatus();
    if (auto* emitter = ambienceEmitter.Get()) emitter->Play();
}

// Leaves snapshot and param as InitWorld set them, so the footstep parameter goes on following the
// music mute while that snapshot emitter exists.
void AudioManager::InitGame(engine::AudioEmitter* music, engine::AudioEmitter* ambience) {
    engine::LogInfo("$Audio# InitGame");
    musicEmitter = music;
    ambienceEmitter = ambience;
    EnforceAudioStatus();
    if (auto* emitter = ambienceEmitter.Get()) emitter->Play();
}

// The named and the by-path calls both end here. The early returns drop the request silently; the
// caller is not told.
void AudioManager::Play(std::string_view path, std::optional<glm::vec3> position) {
    if (!engine::AudioSystem::Exists()) return;
    auto& audio = engine::AudioSystem::Get();
    // A sound asked for while a bank loads is dropped rather than heard late.
    if (audio.IsAnyBankLoading()) return;
    audio.PlayOneShot(path, position);
}

void AudioManager::PlayOneShot(SoundEventName sound) {
    Play(GetEventName(sound), std::nullopt);
}

void AudioManager::PlayOneShot(SoundEventName sound, glm::vec3 position) {
    Play(GetEventName(sound), position);
}

void AudioManager::PlaySoundByName(std::string_view path) {
    Play(path, std::nullopt);
}

void AudioManager::PlaySoundByName(std::string_view path, glm::vec3 position) {
    Play(path, position);
}

void AudioManager::PlayOpenDialog() {
    if (auto* emitter = openDialogSound.Get(); emitter && !emitter->IsPlaying()) emitter->Play();
}

void AudioManager::PlayCloseDialog() {
    if (auto* emitter = closeDialogSound.Get(); emitter && !emitter->IsPlaying()) emitter->Play();
}

void AudioManager::SetMusicPlayback(bool play) {
    engine::LogInfo("$Audio# SetMusicPlayback: {}", TrueFalse(play));
    engine::AudioEmitter* music = musicEmitter.Get();
    engine::LogInfo("$Audio# music emitter: {}", music ? music->Event() : std::string("none"));
    if (!music) return;
    if (play) {
        if (MusicMuted()) return;
        std::erase_if(musicRoutines, [](const engine::RoutineHandle& routine) { return !routine.IsRunning(); });
        if (auto routine = StartRoutine(PlayMusicEmitter())) musicRoutines.push_back(routine);
    } else {
        // A retry still waiting would start the music again behind the stop.
        for (auto& routine : musicRoutines) StopRoutine(routine);
        musicRoutines.clear();
        music->Stop();
    }
    UpdateFootstepParameter();
}

// Asks the emitter to play up to 8 times, 0.25 seconds apart, and so gives up after about 2
// seconds. musicEmitter is read afresh after each wait, because a scene change can replace it
// meanwhile; the loop then goes on with the new one.
engine::Routine AudioManager::PlayMusicEmitter() {
    engine::LogInfo("$Audio# PlayMusicEmitter");
    int tries = 0;
    while (musicEmitter && !musicEmitter->IsPlaying() && tries < MUSIC_ATTEMPTS) {
        musicEmitter->Play();
        ++tries;
        co_await engine::Seconds{MUSIC_RETRY_SECONDS};
    }
    const bool playing = musicEmitter && musicEmitter->IsPlaying();
    engine::LogInfo("$Audio# musicEmitter.IsPlaying(): {}, tries: {}", TrueFalse(playing), playing ? tries : tries + 1);
}

// The value is 1 while the music bus is muted and 0 otherwise. It follows the mute flag and not
// the emitter, so music stopped by SetMusicPlayback(false) alone leaves it at 0.
void AudioManager::UpdateFootstepParameter() {
    engine::LogInfo("$Audio# UpdateFootstepsParameter");
    engine::AudioEmitter* emitter = snapshot.Get();
    if (!emitter || !param) return;
    param = MusicMuted() ? 1.0f : 0.0f;
    emitter->SetParameter(FOOTSTEPS_PARAMETER, *param);
    engine::LogInfo("$Audio# param.Value {}", *param);
}

void AudioManager::EnforceAudioStatus() {
    engine::LogInfo("$Audio# Facebook: EnforceAudioStatus: {}", StatusName(audioStatus));
    SetMusicMute(audioStatus != AudioStatus::ALL);
    SetEffectsMute(audioStatus == AudioStatus::NONE);
}

void AudioManager::SetMusicMute(bool mute) {
    engine::LogInfo("$Audio# Facebook: SetMusicMute: {}", TrueFalse(mute));
    // The flag must change before SetMusicPlayback is called: that refuses to start while
    // MusicMuted is true, so an unmute in the other order would stay silent.
    if (musicBus) musicBus->SetMute(mute);
    // Muted music is a stopped emitter: the music bus itself always plays.
    SetMusicPlayback(!mute);
}

void AudioManager::SetEffectsMute(bool mute) {
    for (CustomBus& bus : effectBusses) {
        // The flag is set before SetPlayback, which reads it. With ORRIN paused, going from NONE
        // to ALL clears its flag here but skips SetPlayback; the later SetPlayback(true) in
        // OnPlayEnviromental makes the bus sound again.
        bus.SetMute(mute);
        // A paused bus that is unmuted stays silent until its pause ends.
        if (mute || std::ranges::find(pausedBusses, bus.Name()) == pausedBusses.end()) bus.SetPlayback(!mute);
    }
    Prefs().SetInt("EffectsMuted", mute ? 1 : 0);
    Prefs().Save();
}

void AudioManager::SetAudioPlayback(bool play) {
    for (CustomBus& bus : effectBusses) bus.SetPlayback(play);
}

CustomBus* AudioManager::EffectBus(BusName name) {
    const auto found = std::ranges::find(effectBusses, name, &CustomBus::Name);
    return found == effectBusses.end() ? nullptr : &*found;
}

bool AudioManager::IsPaused(BusName bus) const {
    return std::ranges::find(pausedBusses, bus) != pausedBusses.end();
}

// Pauses are not counted: a second call finds ORRIN in the list and adds nothing, so one
// OnPlayEnviromental ends them. Ambience is held through its emitter and has no entry in
// pausedBusses.
void AudioManager::OnPauseEnviromental() {
    if (CustomBus* orrin = EffectBus(BusName::ORRIN); orrin && !IsPaused(BusName::ORRIN)) {
        orrin->SetPlayback(false);
        pausedBusses.push_back(BusName::ORRIN);
    }
    if (auto* emitter = ambienceEmitter.Get()) emitter->Stop();
}

void AudioManager::OnPlayEnviromental() {
    if (CustomBus* orrin = EffectBus(BusName::ORRIN)) {
        orrin->SetPlayback(true);
        // Under the player's mute the SetPlayback above leaves the bus silent, but the entry still
        // has to go, or a later unmute would skip this bus.
        std::erase(pausedBusses, BusName::ORRIN);
    }
    if (auto* emitter = ambienceEmitter.Get()) emitter->Play();
}

void AudioManager::CycleAudioStatus() {
    // The remainder closes the circle: 0 gives 1, 1 gives 2, and for NONE 3 % 3 gives 0, which is
    // ALL.
    SetAudioStatus(static_cast<AudioStatus>((static_cast<int>(audioStatus) + 1) % 3));
    EnforceAudioStatus();
    // The timer starts over and the waiting report is stopped, so a burst of presses ends in one
    // pair of reports about the final status.
    soundButtonTimerSeconds = 0;
    StopRoutine(settingsChangeEventCoroutine);
    settingsChangeEventCoroutine = StartRoutine(ReportMuteChange());
}

void AudioManager::CheckAudioStatus(const std::function<void()>& all, const std::function<void()>& musicMuted,
                                    const std::function<void()>& none) const {
    const auto& call = audioStatus == AudioStatus::ALL           ? all
                       : audioStatus == AudioStatus::MUSIC_MUTED ? musicMuted
                                                                 : none;
    if (call) call();
}

void AudioManager::SetAudioStatus(AudioStatus status) {
    audioStatus = status;
    engine::LogInfo("$Audio# Facebook: SetAudioStatus: {}", StatusName(status));
}

void AudioManager::OnTick() {
    soundButtonTimerSeconds += 1;
}

// A press sets the timer to 0 and a tick adds 1: after one tick 1 > 1 is false, after two 2 > 1 is
// true. Without the subscription made in BindTick the wait would not end.
engine::Routine AudioManager::ReportMuteChange() {
    // One pair of reports once the player has left the button alone for two ticks.
    co_await engine::Until([this] { return soundButtonTimerSeconds > 1; });
    SettingsChanges("mute_music", MusicMuted()).Send();
    // True while the effects play.
    SettingsChanges("mute_sounds", Prefs().GetInt("EffectsMuted", 0) == 0).Send();
}

} // namespace brindlemoor
