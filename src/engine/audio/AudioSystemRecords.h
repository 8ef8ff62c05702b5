// The audio system's own records, shared by its sources and by no one else.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Ref.h"
#include "engine/scene/Node.h"

namespace engine {

struct AudioSystem::PendingSound {
    LoadedEvent* event = nullptr;
    std::size_t layer = 0;
    std::size_t sound = 0;
};

struct AudioSystem::LoadedEvent {
    /// A bus that a parameter scales while the event plays.
    struct BusScale {
        int bus = 0;
        int parameter = 0;
        const ParameterCurve* curve = nullptr;
    };

    EventDefinition definition;
    const LoadedBank* bank = nullptr;
    int bus = 0;
    std::vector<std::vector<std::shared_ptr<const SoundFile>>> sounds; // by layer; null where a file failed
    std::vector<std::size_t> nextInSequence;                           // by layer
    std::vector<BusScale> busScales;
    int pending = 0; // sounds still to load
    int playing = 0;
    std::optional<double> lastStart;
};

struct AudioSystem::LoadedBank {
    std::string name;
    std::string file;
    std::vector<std::unique_ptr<LoadedEvent>> events;
    std::deque<PendingSound> queue;
};

struct AudioSystem::Instance {
    enum class State { IDLE, PLAYING, STOPPING };
    struct Layer {
        VoiceId voice;
        float volume = 1; // the layer's and its chosen sound's
    };

    std::uint32_t generation = 0;
    LoadedEvent* event = nullptr; // null in a free slot
    State state = State::IDLE;
    bool owned = true;
    std::vector<float> parameters;
    std::vector<Layer> layers;
    float volume = 1; // picked at the start
    float pitch = 1;
    std::optional<glm::vec3> position;
    Ref<Node> follow;
};

/// What an instance's voices should be playing at, from its parameters and place.
struct AudioSystem::Levels {
    std::vector<float> gains; // by layer
    float pan = 0;
    float pitch = 1;
};

} // namespace engine
