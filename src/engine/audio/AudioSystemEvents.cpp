// Event instances: starting, shaping and ending the playings of events.
#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioSystemRecords.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/system/Random.h"

namespace engine {
namespace {

// Shared by every audio system, so that a handle never matches an instance of a later one.
std::uint32_t lastGeneration = 0;

// Closer than this the direction to the sound is ill-defined and the division by the distance
// would break down, so the pan is left at its default.
constexpr float NEAR_LISTENER = 1e-4f;

// An empty or reversed range gives `low` without drawing a number, so a fixed volume or pitch does
// not shift the random sequence.
float PickValue(const ValueRange& range) {
    return range.low < range.high ? EffectsRandom().Range(range.low, range.high) : range.low;
}

} // namespace

// Gives a slot instead of a pointer, because the vector may move its instances when it grows.
// Parameter values follow the definition's order, so one index serves both lists.
std::uint32_t AudioSystem::NewInstance(LoadedEvent& event, bool owned) {
    std::uint32_t slot;
    if (freeSlots.empty()) {
        slot = static_cast<std::uint32_t>(instances.size());
        instances.emplace_back();
    } else {
        slot = freeSlots.back();
        freeSlots.pop_back();
    }
    auto& instance = instances[slot];
    instance = Instance{};
    // A fresh number for each use of a slot: when slot 3 goes from generation 7 to 12, a handle
    // that holds 3 and 7 finds nothing. Counting starts at 1, and Find takes 0 as no instance.
    instance.generation = ++lastGeneration;
    instance.event = &event;
    instance.owned = owned;
    for (const auto& parameter : event.definition.parameters) instance.parameters.push_back(parameter.initial);
    return slot;
}

void AudioSystem::Free(std::uint32_t slot) {
    const LoadedEvent* event = instances[slot].event;
    // A made event belongs to one instance and goes with it; a bank's event matches nothing here
    // and stays with its bank.
    std::erase_if(madeEvents, [event](const auto& made) { return made.get() == event; });
    instances[slot] = Instance{};
    freeSlots.push_back(slot);
}

AudioSystem::Instance* AudioSystem::Find(std::uint32_t slot, std::uint32_t generation) {
    if (slot >= instances.size() || generation == 0) return nullptr;
    auto& instance = instances[slot];
    return instance.event && instance.generation == generation ? &instance : nullptr;
}

const AudioSystem::Instance* AudioSystem::Find(std::uint32_t slot, std::uint32_t generation) const {
    return const_cast<AudioSystem*>(this)->Find(slot, generation);
}

bool AudioSystem::PlayOneShot(std::string_view path, std::optional<glm::vec3> position) {
    auto* event = FindEvent(path, true);
    if (!event || event->pending > 0) return false;
    // Nothing could ever stop it.
    if (event->definition.loop || event->definition.snapshot) {
        if (warned.emplace(event->definition.path).second)
            LogWarning("$Audio# \"{}\" plays until it is stopped, so it cannot be a one-shot", path);
        return false;
    }
    // No handle owns it, so Update frees the slot once its voices have ended; a refused start
    // frees it at once.
    const auto slot = NewInstance(*event, false);
    instances[slot].position = position;
    if (Start(instances[slot])) return true;
    Free(slot);
    return false;
}

EventInstance AudioSystem::CreateInstance(std::string_view path) {
    auto* event = FindEvent(path, true);
    if (!event) return {};
    const auto slot = NewInstance(*event, true);
    return {slot, instances[slot].generation};
}

EventInstance AudioSystem::CreateInstance(std::shared_ptr<const SoundFile> sound, std::string_view bus) {
    if (!sound) return {};
    // Takes the shape of a bank's event so that Start and Stop need no special case. It is not
    // entered in `events`, so a path lookup cannot find it, and `madeEvents` owns it until Free.
    auto made = std::make_unique<LoadedEvent>();
    made->definition.path = fmt::format("sound on {}", bus);
    made->definition.bus = std::string(bus);
    made->definition.layers.push_back({.sounds = {SoundDefinition{}}});
    made->bus = BusIndex(bus);
    made->sounds = {{std::move(sound)}};
    made->nextInSequence = {0};
    LoadedEvent& event = *madeEvents.emplace_back(std::move(made));
    const auto slot = NewInstance(event, true);
    return {slot, instances[slot].generation};
}

// Computes without touching the mixer, so Start can have the levels before there are voices. The
// gains match the instance's layers one for one.
AudioSystem::Levels AudioSystem::LevelsOf(const Instance& instance) const {
    const auto& definition = instance.event->definition;
    Levels levels;
    float volume = instance.volume;
    levels.pitch = instance.pitch;
    for (std::size_t p = 0; p < definition.parameters.size(); ++p) {
        const auto& parameter = definition.parameters[p];
        if (parameter.volume) volume *= std::max(0.0f, parameter.volume->At(instance.parameters[p]));
        if (parameter.pitch) levels.pitch *= parameter.pitch->At(instance.parameters[p]);
    }
    if (definition.spatial) {
        const glm::vec3 offset = instance.position.value_or(listenerPosition) - listenerPosition;
        const float distance = glm::length(offset);
        const float span = definition.maxDistance - definition.minDistance;
        // Falls in a straight line: with distances 2 to 10, a sound at 4 gets 1 - 2/8 = 0.75;
        // nearer than 2 the clamp gives 1, beyond 10 it gives 0.
        volume *= std::clamp(1 - (distance - definition.minDistance) / span, 0.0f, 1.0f);
        // With a right vector of length 1 this is a cosine: 1 straight to the right, 0 ahead, -1
        // to the left.
        if (distance > NEAR_LISTENER) levels.pan = glm::dot(offset / distance, listenerRight);
    }
    for (std::size_t l = 0; l < instance.layers.size(); ++l) {
        const auto& layer = definition.layers[l];
        // Both ends count as inside. A layer out of range is kept at gain 0 instead of being
        // stopped, so a later parameter change can bring it back.
        const bool heard = layer.parameter < 0 || (instance.parameters[layer.parameter] >= layer.from &&
                                                   instance.parameters[layer.parameter] <= layer.to);
        levels.gains.push_back(heard ? volume * instance.layers[l].volume : 0.0f);
    }
    return levels;
}

bool AudioSystem::Start(Instance& instance) {
    auto& event = *instance.event;
    const auto& definition = event.definition;
    if (event.pending > 0) return false;
    const double now = Time::UnscaledElapsed();
    // The last start belongs to the event, so its instances share the wait: with a cooldown of 0.1
    // s and a start at 5.00, one at 5.05 is refused. The test comes before Stop, so a refusal
    // leaves a playing under way untouched.
    if (definition.cooldown > 0 && event.lastStart && now - *event.lastStart < definition.cooldown) return false;
    // A restart ends the playing under way first, so that it does not count against the limit.
    Stop(instance, 0);
    if (definition.maxInstances > 0 && event.playing >= definition.maxInstances) return false;

    instance.volume = PickValue(definition.volume);
    instance.pitch = PickValue(definition.pitch);
    instance.layers.clear();
    std::vector<std::shared_ptr<const SoundFile>> chosen;
    for (std::size_t l = 0; l < definition.layers.size(); ++l) {
        const auto& layer = definition.layers[l];
        const auto count = layer.sounds.size();
        // The counter belongs to the event, so its instances take turns: three sounds come as 0,
        // 1, 2, 0, whichever instance starts.
        const std::size_t index = layer.pick == Pick::SEQUENCE
                                      ? event.nextInSequence[l]++ % count
                                      : static_cast<std::size_t>(EffectsRandom().Range(0, static_cast<int>(count)));
        instance.layers.push_back({VoiceId{}, layer.volume * layer.sounds[index].volume});
        chosen.push_back(event.sounds[l][index]);
    }
    if (auto* node = instance.follow.Get()) instance.position = node->Position();
    const auto levels = LevelsOf(instance);

    // The voices of one start go in under a single lock, so the device's thread cannot mix a block
    // that has some of the layers and lacks others.
    output->Lock();
    // A snapshot works through its bus scales and starts even without a voice; other events need
    // at least one.
    bool started = definition.snapshot;
    for (std::size_t l = 0; l < chosen.size(); ++l) {
        if (!chosen[l]) continue; // a file that failed to load, logged then
        const VoiceSettings settings{.bus = buses[event.bus].mixerBus,
                                     .gain = levels.gains[l],
                                     .pan = levels.pan,
                                     .pitch = levels.pitch,
                                     .loop = definition.loop};
        instance.layers[l].voice = mixer->Play(SoundFile::Open(chosen[l]), settings);
        if (instance.layers[l].voice)
            started = true;
        else if (warned.emplace("voices").second)
            LogWarning("$Audio# More than {} sounds at once: the newest are dropped", Mixer::MAX_VOICES);
    }
    // A start that got no voice leaves the count and the cooldown as they were, so it does not
    // delay the next try.
    if (started) {
        instance.state = Instance::State::PLAYING;
        ++event.playing;
        event.lastStart = now;
        ApplyBuses();
    }
    output->Unlock();
    return started;
}

void AudioSystem::Stop(Instance& instance, float fadeSeconds) {
    if (instance.state != Instance::State::PLAYING) return;
    // Half a second at 44100 Hz is 22050 frames; a negative fade counts as 0.
    const auto fadeFrames = static_cast<int>(std::max(0.0f, fadeSeconds) * static_cast<float>(mixer->Rate()));
    output->Lock();
    for (const auto& layer : instance.layers) mixer->Stop(layer.voice, fadeFrames);
    // A snapshot goes idle at once; others stay in STOPPING until Update finds their voices ended.
    // The count drops here already, so a fading playing takes no place under the limit.
    instance.state = instance.event->definition.snapshot ? Instance::State::IDLE : Instance::State::STOPPING;
    --instance.event->playing;
    ApplyBuses();
    output->Unlock();
}

// For a playing that ran out by itself. Like Stop it acts on the PLAYING state, so the count
// raised by Start is lowered once. Update applies the buses afterwards.
void AudioSystem::Finish(Instance& instance) {
    instance.state = Instance::State::IDLE;
    --instance.event->playing;
}

// The state catches up in Update, so the mixer is asked as well about sounds that may have ended
// since. A playing that is fading out reads as false.
bool AudioSystem::IsPlaying(const Instance& instance) const {
    if (instance.state != Instance::State::PLAYING) return false;
    if (instance.event->definition.snapshot) return true;
    output->Lock();
    const bool playing =
        std::ranges::any_of(instance.layers, [&](const auto& layer) { return mixer->IsPlaying(layer.voice); });
    output->Unlock();
    return playing;
}

void AudioSystem::Release(Instance& instance) {
    const auto& definition = instance.event->definition;
    // These would not end by themselves, and no handle could stop them later. Other playings run
    // on, and Update frees the slot when they are done.
    if (definition.loop || definition.snapshot) Stop(instance, 0);
    instance.owned = false;
}

bool AudioSystem::SetParameter(Instance& instance, std::string_view name, float value) {
    const auto& definition = instance.event->definition;
    const int index = definition.FindParameter(name);
    if (index < 0) {
        if (warned.emplace(definition.path + "#" + std::string(name)).second)
            LogWarning("$Audio# \"{}\" has no parameter \"{}\"", definition.path, name);
        return false;
    }
    const auto& parameter = definition.parameters[index];
    // With a range of 0 to 1, a value of 1.5 is stored as 1. Outside a playing the value waits for
    // the next start.
    instance.parameters[index] = std::clamp(value, parameter.minimum, parameter.maximum);
    if (instance.state == Instance::State::PLAYING) {
        output->Lock();
        Refresh(instance);
        ApplyBuses();
        output->Unlock();
    }
    return true;
}

// The caller holds the output's lock. When there is no node to follow, the last position stays.
void AudioSystem::Refresh(Instance& instance) {
    if (auto* node = instance.follow.Get()) instance.position = node->Position();
    const auto levels = LevelsOf(instance);
    for (std::size_t l = 0; l < instance.layers.size(); ++l) {
        const VoiceId voice = instance.layers[l].voice;
        mixer->SetGain(voice, levels.gains[l]);
        mixer->SetPan(voice, levels.pan);
        mixer->SetPitch(voice, levels.pitch);
    }
}

// Handles

EventInstance::~EventInstance() {
    // A moved-from or released handle has generation 0, so it finds and stops nothing. The slot is
    // left for Update to free.
    if (auto* instance = AudioSystem::Exists() ? AudioSystem::Get().Find(slot, generation) : nullptr) {
        AudioSystem::Get().Stop(*instance, 0);
        instance->owned = false;
    }
}

EventInstance::EventInstance(EventInstance&& other) noexcept
    : slot(std::exchange(other.slot, 0)), generation(std::exchange(other.generation, 0)) {}

EventInstance& EventInstance::operator=(EventInstance&& other) noexcept {
    if (this != &other) {
        // Takes over the present playing and stops it when destroyed at the end of this block;
        // plain overwriting would leave that instance owned but out of reach.
        EventInstance old(std::move(*this));
        slot = std::exchange(other.slot, 0);
        generation = std::exchange(other.generation, 0);
    }
    return *this;
}

bool EventInstance::IsValid() const {
    return AudioSystem::Exists() && AudioSystem::Get().Find(slot, generation);
}

bool EventInstance::Start() {
    auto* instance = AudioSystem::Exists() ? AudioSystem::Get().Find(slot, generation) : nullptr;
    return instance && AudioSystem::Get().Start(*instance);
}

void EventInstance::Stop(float fadeSeconds) {
    if (auto* instance = AudioSystem::Exists() ? AudioSystem::Get().Find(slot, generation) : nullptr)
        AudioSystem::Get().Stop(*instance, fadeSeconds);
}

bool EventInstance::IsPlaying() const {
    const auto* instance = AudioSystem::Exists() ? AudioSystem::Get().Find(slot, generation) : nullptr;
    return instance && AudioSystem::Get().IsPlaying(*instance);
}

bool EventInstance::SetParameter(std::string_view name, float value) {
    auto* instance = AudioSystem::Exists() ? AudioSystem::Get().Find(slot, generation) : nullptr;
    return instance && AudioSystem::Get().SetParameter(*instance, name, value);
}

std::optional<float> EventInstance::Parameter(std::string_view name) const {
    const auto* instance = AudioSystem::Exists() ? AudioSystem::Get().Find(slot, generation) : nullptr;
    if (!instance) return std::nullopt;
    const int index = instance->event->definition.FindParameter(name);
    if (index < 0) return std::nullopt;
    return instance->parameters[index];
}

void EventInstance::SetPosition(const glm::vec3& position) {
    if (auto* instance = AudioSystem::Exists() ? AudioSystem::Get().Find(slot, generation) : nullptr) {
        instance->position = position;
        // Otherwise the next refresh would put the node's position back over this one.
        instance->follow.Reset();
    }
}

void EventInstance::Follow(Node& node) {
    if (auto* instance = AudioSystem::Exists() ? AudioSystem::Get().Find(slot, generation) : nullptr)
        instance->follow = Ref<Node>(node);
}

void EventInstance::Release() {
    if (auto* instance = AudioSystem::Exists() ? AudioSystem::Get().Find(slot, generation) : nullptr)
        AudioSystem::Get().Release(*instance);
    // Cleared so that the destructor, which stops what it finds, cannot cut short a sound left to
    // play out.
    slot = 0;
    generation = 0;
}

} // namespace engine
