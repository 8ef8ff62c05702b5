// The whole engine as a program uses it: the frame loop with drawing, the interface and sound joined to it.
#pragma once

#include <optional>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace engine {

/// One per program (the game, a tool, a test's player). Mounts the built content, makes the engine (with its
/// window unless headless), starts drawing on that window, joins the interface to the engine's input, and opens
/// sound after the engine, as the sound system asks.
class Runtime {
public:
    explicit Runtime(EngineOptions options = {}, AudioOptions audioOptions = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    /// False when the window or the content could not be had; the reason is already logged.
    bool Ready() const { return ready; }
    Engine& GetEngine() { return engine; }
    AudioSystem& Audio() { return *audio; }

    /// Runs frames until quit; 1 when not ready.
    int Run();

private:
    bool contentMounted;
    Engine engine;
    bool ready;
    std::optional<AudioSystem> audio;
};

} // namespace engine
