// The sound of the game: banks of events, buses, and the mix that plays them.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/AudioBus.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/Bank.h"
#include "engine/audio/EventInstance.h"
#include "engine/audio/Mixer.h"

namespace engine {

struct AudioOptions {
    enum class Output {
        AUTOMATIC, // the device, unless the engine runs on a simulated clock
        DEVICE,    // the device; virtual when there is none
        VIRTUAL,   // nowhere, at the pace of the frame clock
    };
    Output output = Output::AUTOMATIC;
    /// Receives every mixed block, for measuring or recording the mix.
    MixTap onMix;
};

enum class BankLoad {
    OVER_FRAMES, // one sound file a frame; its events are silent until they have all of theirs
    IMMEDIATE,   // every sound before `LoadBank` returns
};

/// Plays events from banks on buses, joined to the engine's frame loop after the late update. One exists at a time:
/// the program opens it after the engine, as it opens the window. Without an audio device the game is silent and
/// everything else works as with one: events start, play for their length and end. The engine's pause holds every
/// sound, and its resume lets them go on.
class AudioSystem {
public:
    explicit AudioSystem(AudioOptions options = {});
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    static AudioSystem& Get();
    static bool Exists();

    bool HasDevice() const { return output->HasDevice(); }

    /// Loads `sounds/banks/<name>.xml` and registers its buses and events; a bank that is loaded already is left as it
    /// is. False when the file is missing or malformed (logged). A sound file that is missing or damaged is logged with
    /// the bank's file and line, and its event plays without it.
    bool LoadBank(std::string_view name, BankLoad load = BankLoad::OVER_FRAMES);
    bool IsBankLoaded(std::string_view name) const;
    bool IsAnyBankLoading() const;

    bool HasEvent(std::string_view path) const;
    /// Plays an event once, where given for a 3-D event (else at the listener), and lets it end by itself. False when
    /// it is dropped, as `EventInstance::Start` tells, or when the event is unknown or plays until stopped (a loop, a
    /// snapshot), which is a warning, once.
    bool PlayOneShot(std::string_view path, std::optional<glm::vec3> position = std::nullopt);
    /// An instance to start later; empty when the event is unknown (a warning, once).
    EventInstance CreateInstance(std::string_view path);
    /// An instance of a sound made elsewhere (a film's soundtrack), heard on a bus as an event of that one sound
    /// would be; empty without a sound.
    EventInstance CreateInstance(std::shared_ptr<const SoundFile> sound, std::string_view bus);

    /// The bus of a path beginning with "bus:/", made on first use; an invalid handle for any other path.
    AudioBus GetBus(std::string_view path);

private:
    friend class AudioBus;
    friend class EventInstance;

    struct Bus {
        std::string path;
        int mixerBus = 0;
        float bankVolume = 1;
        float volume = 1;
        bool muted = false;
        bool paused = false;
    };
    struct LoadedEvent;
    struct LoadedBank;
    struct PendingSound;
    struct Instance;
    struct Levels;

    static AudioSystem* Current(std::uint32_t serial);
    void Update();
    void OnPause(bool paused);

    // Banks
    int BusIndex(std::string_view path);
    void LoadSound(const PendingSound& pending);
    bool LoadNextSound();
    LoadedEvent* FindEvent(std::string_view path, bool warn);

    // Instances
    std::uint32_t NewInstance(LoadedEvent& event, bool owned);
    Instance* Find(std::uint32_t slot, std::uint32_t generation);
    const Instance* Find(std::uint32_t slot, std::uint32_t generation) const;
    bool Start(Instance& instance);
    void Stop(Instance& instance, float fadeSeconds);
    bool IsPlaying(const Instance& instance) const;
    void Release(Instance& instance);
    bool SetParameter(Instance& instance, std::string_view name, float value);
    void Refresh(Instance& instance);
    void Finish(Instance& instance);
    Levels LevelsOf(const Instance& instance) const;
    void Free(std::uint32_t slot);
    void ApplyBuses();

    AudioOptions options;
    std::uint32_t serial;
    std::unique_ptr<AudioOutput> output;
    std::unique_ptr<Mixer> mixer;
    std::optional<int> updateHandler;

    std::vector<Bus> buses;
    std::vector<std::unique_ptr<LoadedBank>> banks;
    /// The events of sounds made elsewhere, each gone with its instance.
    std::vector<std::unique_ptr<LoadedEvent>> madeEvents;
    std::map<std::string, LoadedEvent*, std::less<>> events;
    std::map<std::string, std::shared_ptr<const SoundFile>, std::less<>> sounds;
    std::vector<Instance> instances;
    std::vector<std::uint32_t> freeSlots;
    std::set<std::string, std::less<>> warned;

    glm::vec3 listenerPosition{0};
    glm::vec3 listenerRight{1, 0, 0};
};

} // namespace engine
