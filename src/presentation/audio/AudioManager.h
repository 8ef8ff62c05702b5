// The game's sound: named one-shots, the music and ambience of the scene that is open, the player's three-step mute,
// and the hero's and ambience sounds held while a dialog is up or a scene is changing.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Description.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "presentation/audio/AudioStatus.h"
#include "presentation/audio/CustomBus.h"

namespace engine {
class AudioBankLoader;
class AudioEmitter;
} // namespace engine

namespace brindlemoor {

/// Every sound is an event of the banks by path ("event:/UI/Taps/Tap Reserve"), every bus a "bus:/" path; those
/// paths and the snapshot's parameter name are the contract with the banks.
class AudioManager : public engine::Component {
public:
    using AudioStatus = brindlemoor::AudioStatus;

    /// The named one-shots that every part of the game plays.
    enum class SoundEventName : std::int32_t {
        tap,
        stamp,
        ticket,
        spendCoins,
        winMusic,
        achievementPhoto,
        clothes,
        coins,
        boosters,
        loadingTickets,
        loadingTicketsOut,
        worldChange,
        conversation,
        objectBuilt,
        objectStage,
        removeGreenery,
        beaver,
        chickens,
        fox,
        dust,
        treasure,
        nukeExplosion,
        getPoint,
        materialGathered,
        pipette,
        carLightsOff,
        carCrash,
        carReverse,
        carOpenDoor,
        carCloseDoor,
        fortuneWheel,
        wheelWin,
        wheelLight,
        knock,
        takePhoto,
        getLife,
        closeDialog,
        playButton,
        exitButton,
        notebook,
    };
    static constexpr std::size_t SOUND_COUNT = 40;
    /// The snapshot's parameter that lowers the hero's footsteps while the music is off.
    static constexpr std::string_view FOOTSTEPS_PARAMETER = "FootstepsMusic Off/On";
    static constexpr int MUSIC_ATTEMPTS = 8;
    static constexpr float MUSIC_RETRY_SECONDS = 0.25f;

    static void Describe(engine::Description<AudioManager>& type);

    /// The event path of every named sound, in the order of the names.
    static const std::array<std::string_view, SOUND_COUNT>& sounds();
    static std::string_view GetEventName(SoundEventName sound);

    // Set-up
    void Init();
    /// Follows the model's tick, which a reload of the model drops; once only, however often it is called.
    void BindTick();
    void LoadBusses();
    /// The world scene hands over its emitters and banks.
    void InitWorld(engine::AudioEmitter* music, engine::AudioEmitter* ambience, engine::AudioEmitter* snapshotEmitter,
                   engine::AudioBankLoader* bankLoader);
    /// The level scene hands over its emitters; the world's snapshot stays.
    void InitGame(engine::AudioEmitter* music, engine::AudioEmitter* ambience);

    // Sounds
    void PlayOneShot(SoundEventName sound);
    void PlayOneShot(SoundEventName sound, glm::vec3 position);
    void PlaySoundByName(std::string_view path);
    void PlaySoundByName(std::string_view path, glm::vec3 position);
    void PlayOpenDialog();
    void PlayCloseDialog();

    // Music, surroundings and the player's mute
    void SetMusicPlayback(bool play);
    void OnPauseEnviromental();
    void OnPlayEnviromental();
    /// The sound button: all on, then music off, then all off, then all on again.
    void CycleAudioStatus();
    void CheckAudioStatus(const std::function<void()>& all, const std::function<void()>& musicMuted,
                          const std::function<void()>& none) const;
    /// Stores the status without applying it.
    void SetAudioStatus(AudioStatus status);
    AudioStatus GetAudioStatus() const { return audioStatus; }
    void EnforceAudioStatus();
    void SetMusicMute(bool mute);
    void SetEffectsMute(bool mute);
    void UpdateFootstepParameter();
    void SetAudioPlayback(bool play);
    /// Does nothing.
    void AhoyMehoy() {}

    bool MusicMuted() const { return musicBus && musicBus->Muted(); }
    /// The footstep parameter as last set, or none without a snapshot that has it.
    std::optional<float> FootstepParameter() const { return param; }
    bool IsPaused(CustomBus::BusName bus) const;

protected:
    void OnDestroy() override;

private:
    void OnTick();
    engine::Routine PlayMusicEmitter();
    engine::Routine ReportMuteChange();
    void Play(std::string_view path, std::optional<glm::vec3> position);
    CustomBus* EffectBus(CustomBus::BusName name);

    AudioStatus audioStatus = AudioStatus::ALL;
    std::vector<CustomBus> effectBusses;
    std::optional<CustomBus> musicBus;
    float soundButtonTimerSeconds = 0;
    engine::RoutineHandle settingsChangeEventCoroutine;
    std::vector<engine::RoutineHandle> musicRoutines;
    engine::Ref<engine::AudioEmitter> openDialogSound;
    engine::Ref<engine::AudioEmitter> closeDialogSound;
    engine::Ref<engine::AudioEmitter> musicEmitter;
    engine::Ref<engine::AudioEmitter> ambienceEmitter;
    engine::Ref<engine::AudioEmitter> snapshot;
    std::vector<CustomBus::BusName> pausedBusses;
    /// Set when the snapshot carries the footsteps parameter: its value.
    std::optional<float> param;
};

} // namespace brindlemoor
