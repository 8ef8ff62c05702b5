/*
 * Loads banks, keeps the buses and drives the sound once a frame. A bank's events are registered
 * first and its sound files read later from a queue, one a frame unless the caller wants them at
 * once. The frame pass loads a waiting sound, takes the listener's place, ends or refreshes the
 * playings, passes bus levels to the mixer and last advances the virtual output. The device's
 * thread reads the mixer meanwhile, so the pass changes it between the output's Lock and Unlock.
 * Bus handles hold a serial number and an index, and are looked up again on use.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <stdexcept>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystemRecords.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/system/Resources.h"

namespace engine {
namespace {

AudioSystem* current = nullptr;
// Raised before use, so the first system gets 1. Bus handles carry the number, and one kept from
// an earlier system finds no match.
std::uint32_t lastSerial = 0;

constexpr std::string_view MASTER_BUS = "bus:/";

bool UsesDevice(AudioOptions::Output output) {
    switch (output) {
        case AudioOptions::Output::DEVICE: return true;
        case AudioOptions::Output::VIRTUAL: return false;
        case AudioOptions::Output::AUTOMATIC: break;
    }
    // A simulated clock runs faster or slower than the device would, so its sounds follow the frames instead.
    return !(Engine::Exists() && Engine::Get().Options().fixedFrameSeconds);
}

} // namespace

AudioSystem::AudioSystem(AudioOptions options) : options(std::move(options)), serial(++lastSerial) {
    if (current) throw std::logic_error("only one audio system may exist at a time");
    // The output comes first because the device may settle on another rate, which the mixer needs.
    // Plain `options` would name the parameter, already moved from.
    output = std::make_unique<AudioOutput>(UsesDevice(this->options.output));
    mixer = std::make_unique<Mixer>(output->Rate());
    // The master takes index 0 under its own path, so a lookup of "bus:/" finds it and adds no
    // second bus to the mixer.
    buses.push_back({.path = std::string(MASTER_BUS), .mixerBus = Mixer::MASTER});
    output->Start(*mixer, this->options.onMix);
    current = this;
    if (Engine::Exists()) {
        auto& engine = Engine::Get();
        updateHandler = engine.AddPhaseHandler(Phase::LATE_UPDATE, [this] { Update(); });
        engine.onPause.Add(this, &AudioSystem::OnPause);
    }
}

AudioSystem::~AudioSystem() {
    if (updateHandler && Engine::Exists()) {
        Engine::Get().RemovePhaseHandler(*updateHandler);
        Engine::Get().onPause.RemoveAll(this);
    }
    // The device's thread stops before the mixer it reads from goes.
    output.reset();
    if (current == this) current = nullptr;
}

AudioSystem& AudioSystem::Get() {
    if (!current) throw std::logic_error("there is no audio system");
    return *current;
}

bool AudioSystem::Exists() {
    return current != nullptr;
}

AudioSystem* AudioSystem::Current(std::uint32_t serial) {
    return current && current->serial == serial ? current : nullptr;
}

void AudioSystem::OnPause(bool paused) {
    output->Pause(paused);
}

// Calling again with IMMEDIATE for a bank still loading over frames reads the rest of its queue
// before returning. A file that fails to parse registers nothing, since buses and events are
// entered after that check.
bool AudioSystem::LoadBank(std::string_view name, BankLoad load) {
    auto found = std::ranges::find_if(banks, [&](const auto& bank) { return bank->name == name; });
    if (found == banks.end()) {
        const std::string file = BankPath(name);
        const auto text = resources::ReadText(file);
        if (!text) return false;
        auto definition = ParseBank(*text, file);
        if (!definition) return false;

        auto bank = std::make_unique<LoadedBank>();
        bank->name = name;
        bank->file = file;
        output->Lock();
        // A later bank that names the same bus replaces this volume; the one set through a bus
        // handle is a separate factor and stays.
        for (const auto& bus : definition->buses) buses[BusIndex(bus.path)].bankVolume = bus.volume;
        ApplyBuses();
        output->Unlock();
        for (auto& eventDefinition : definition->events) {
            if (events.contains(eventDefinition.path)) {
                LogWarning("{}:{}: another bank defines \"{}\" already; this one is left out", file,
                           eventDefinition.line, eventDefinition.path);
                continue;
            }
            auto event = std::make_unique<LoadedEvent>();
            event->definition = std::move(eventDefinition);
            event->bank = bank.get();
            const auto& layers = event->definition.layers;
            // An unseen path makes BusIndex add a bus to the mixer, which the device's thread may
            // be reading.
            output->Lock();
            event->bus = BusIndex(event->definition.bus);
            const auto& parameters = event->definition.parameters;
            // The scales keep pointers to the curves, so they are taken after the definition has
            // moved into the event. The event lives on the heap, and passing its unique_ptr to the
            // bank leaves the curves where they are.
            for (std::size_t p = 0; p < parameters.size(); ++p)
                for (const auto& effect : parameters[p].buses)
                    event->busScales.push_back({BusIndex(effect.bus), static_cast<int>(p), &effect.curve});
            output->Unlock();
            event->sounds.resize(layers.size());
            event->nextInSequence.resize(layers.size());
            for (std::size_t layer = 0; layer < layers.size(); ++layer) {
                event->sounds[layer].resize(layers[layer].sounds.size());
                for (std::size_t sound = 0; sound < layers[layer].sounds.size(); ++sound)
                    bank->queue.push_back({event.get(), layer, sound});
            }
            // An event is refused a start while this count is above zero: with layers of 2 and 3
            // sounds it begins at 5, and LoadSound takes off one per queue entry.
            for (const auto& layer : layers) event->pending += static_cast<int>(layer.sounds.size());
            events.emplace(event->definition.path, event.get());
            bank->events.push_back(std::move(event));
        }
        banks.push_back(std::move(bank));
        found = banks.end() - 1;
    }
    if (load == BankLoad::IMMEDIATE) {
        auto& queue = (*found)->queue;
        while (!queue.empty()) {
            // LoadSound works on a reference to the front entry, so the entry is popped
            // afterwards.
            LoadSound(queue.front());
            queue.pop_front();
        }
    }
    return true;
}

// An empty queue is enough: a bank whose files were missing or damaged counts as loaded too.
bool AudioSystem::IsBankLoaded(std::string_view name) const {
    return std::ranges::any_of(banks, [&](const auto& bank) { return bank->name == name && bank->queue.empty(); });
}

bool AudioSystem::IsAnyBankLoading() const {
    return std::ranges::any_of(banks, [](const auto& bank) { return !bank->queue.empty(); });
}

bool AudioSystem::LoadNextSound() {
    for (auto& bank : banks)
        if (!bank->queue.empty()) {
            LoadSound(bank->queue.front());
            bank->queue.pop_front();
            return true;
        }
    return false;
}

void AudioSystem::LoadSound(const PendingSound& pending) {
    auto& event = *pending.event;
    const auto& definition = event.definition.layers[pending.layer].sounds[pending.sound];
    const bool stream = event.definition.stream;
    // One event may stream a file that another decodes whole; the prefix keeps the two forms apart
    // in the cache.
    const std::string key = (stream ? "stream:" : "") + definition.file;
    auto& slot = event.sounds[pending.layer][pending.sound];
    // Lowered before the file is tried, so a missing or damaged one cannot hold the event back;
    // its slot stays empty and Start skips it.
    --event.pending;
    if (const auto cached = sounds.find(key); cached != sounds.end()) {
        slot = cached->second;
        return;
    }
    auto bytes = resources::Read(definition.file, true);
    if (!bytes) {
        LogError("{}:{}: the sound \"{}\" is missing", event.bank->file, definition.line, definition.file);
        return;
    }
    std::string error;
    slot = stream ? SoundFile::Stream(std::move(*bytes), error) : SoundFile::Decode(std::move(*bytes), error);
    if (!slot) {
        LogError("{}:{}: the sound \"{}\" cannot be played: {}", event.bank->file, definition.line, definition.file,
                 error);
        return;
    }
    sounds.emplace(key, slot);
}

AudioSystem::LoadedEvent* AudioSystem::FindEvent(std::string_view path, bool warn) {
    if (const auto found = events.find(path); found != events.end()) return found->second;
    if (warn && warned.emplace(path).second) LogWarning("$Audio# No loaded bank has the event \"{}\"", path);
    return nullptr;
}

bool AudioSystem::HasEvent(std::string_view path) const {
    return events.contains(path);
}

// Buses are appended and not removed, so an index stays good for the system's life. Events and
// handles store it instead of a pointer, which growth of the vector would break.
int AudioSystem::BusIndex(std::string_view path) {
    for (std::size_t i = 0; i < buses.size(); ++i)
        if (buses[i].path == path) return static_cast<int>(i);
    buses.push_back({.path = std::string(path), .mixerBus = mixer->AddBus()});
    return static_cast<int>(buses.size()) - 1;
}

AudioBus AudioSystem::GetBus(std::string_view path) {
    if (!path.starts_with(MASTER_BUS)) {
        if (warned.emplace(path).second) LogWarning("$Audio# \"{}\" is not a bus path: it begins with \"bus:/\"", path);
        return {};
    }
    output->Lock();
    const int index = BusIndex(path);
    output->Unlock();
    return {serial, index};
}

// Callers hold the output's lock. The scales are worked out afresh from the playings of the
// moment, so a snapshot that ends needs no undoing.
void AudioSystem::ApplyBuses() {
    // Playing snapshots (and events) scale buses through their parameters.
    std::vector<float> scales(buses.size(), 1.0f);
    for (const auto& instance : instances)
        if (instance.event && instance.state == Instance::State::PLAYING)
            for (const auto& scale : instance.event->busScales)
                scales[scale.bus] *= std::max(0.0f, scale.curve->At(instance.parameters[scale.parameter]));
    for (std::size_t i = 0; i < buses.size(); ++i) {
        const auto& bus = buses[i];
        // A bank volume of 0.8, a set volume of 0.5 and a scale of 0.5 give 0.2; two playings that
        // both halve the bus make a scale of 0.25.
        mixer->SetBusVolume(bus.mixerBus, bus.bankVolume * bus.volume * scales[i]);
        mixer->SetBusMuted(bus.mixerBus, bus.muted);
        mixer->SetBusPaused(bus.mixerBus, bus.paused);
    }
}

void AudioSystem::Update() {
    LoadNextSound();
    if (const auto* listener = AudioListener::Current()) {
        listenerPosition = listener->GetNode().Position();
        listenerRight = listener->GetNode().Right();
    } else {
        listenerPosition = glm::vec3(0);
        listenerRight = {1, 0, 0};
    }

    output->Lock();
    for (auto& instance : instances) {
        if (!instance.event) continue;
        const auto ended = [&] {
            return std::ranges::all_of(instance.layers,
                                       [&](const auto& layer) { return mixer->HasEnded(layer.voice); });
        };
        if (instance.state == Instance::State::PLAYING) {
            // all_of is true for an empty list, so a snapshot without layers would end in its
            // first frame but for this test.
            if (!instance.event->definition.snapshot && ended())
                Finish(instance);
            else
                Refresh(instance);
        } else if (instance.state == Instance::State::STOPPING && ended()) {
            // Stop has lowered the event's count already, so Finish, which would lower it again,
            // is not called.
            instance.state = Instance::State::IDLE;
        }
    }
    // Comes after the loop, so that a playing that has just finished no longer scales its buses.
    ApplyBuses();
    mixer->Collect();
    output->Unlock();

    // Playings without an owning handle, one-shots among them, give their slot back here; an owned
    // one keeps its slot when idle and can be started again.
    for (std::uint32_t slot = 0; slot < instances.size(); ++slot)
        if (instances[slot].event && !instances[slot].owned && instances[slot].state == Instance::State::IDLE)
            Free(slot);

    // Mixes with the levels just set. No lock is needed, since the advance does nothing when there
    // is a device.
    output->Advance(Time::UnscaledDeltaTime());
}

// Buses

bool AudioBus::IsValid() const {
    const auto* audio = AudioSystem::Current(system);
    return audio && index >= 0 && index < static_cast<int>(audio->buses.size());
}

const std::string& AudioBus::Path() const {
    // Path returns a reference, so an invalid handle needs a string that outlives the call.
    static const std::string none;
    return IsValid() ? AudioSystem::Current(system)->buses[index].path : none;
}

float AudioBus::Volume() const {
    return IsValid() ? AudioSystem::Current(system)->buses[index].volume : 0;
}
bool AudioBus::IsMuted() const {
    return IsValid() && AudioSystem::Current(system)->buses[index].muted;
}
bool AudioBus::IsPaused() const {
    return IsValid() && AudioSystem::Current(system)->buses[index].paused;
}

// A change to a bus applies at once, so that a mute silences its sounds without waiting for the frame.
template <typename Change>
void AudioBus::Modify(Change&& change) {
    if (!IsValid()) return;
    auto& audio = *AudioSystem::Current(system);
    audio.output->Lock();
    change(audio.buses[index]);
    audio.ApplyBuses();
    audio.output->Unlock();
}

void AudioBus::SetVolume(float volume) {
    Modify([&](auto& bus) { bus.volume = std::max(0.0f, volume); });
}

void AudioBus::SetMuted(bool muted) {
    Modify([&](auto& bus) { bus.muted = muted; });
}

void AudioBus::SetPaused(bool paused) {
    Modify([&](auto& bus) { bus.paused = paused; });
}

} // namespace engine
