// The frame loop. Subsystems join it at a phase; everything else reaches time and chance through it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"

namespace engine {

/// The phases of a frame, in order.
enum class Phase {
    INPUT,        // pointer records, keys, window events
    START,        // start hooks of new components (after every new node's creation hook)
    UPDATE,       // Update of components
    ROUTINES,     // routines, tweens, delayed calls
    ANIMATION,    // state entry and exit, clip events, root motion, look-at
    LATE_UPDATE,  // LateUpdate of components
    LAYOUT,       // interface layout passes
    DRAW,         // cameras, renderers, swap
    END_OF_FRAME, // routines waiting for the end of the frame
    FREE,         // memory of destroyed objects
};

struct EngineOptions {
    /// No window and no drawing: the same run, faster. Otherwise a window (or an offscreen surface under
    /// SDL_VIDEODRIVER=offscreen) is opened.
    bool headless = false;
    /// A simulated clock: every frame lasts exactly this long and nothing sleeps. Unset: real time and frame cap.
    std::optional<double> fixedFrameSeconds;
    /// The seed of the engine's random numbers; unset takes the clock.
    std::optional<std::uint64_t> seed;
    /// Ticks (100 ns from year 1, UTC) at the start of a simulated run; unset takes the real clock.
    std::optional<std::int64_t> startTicks;
    int windowWidth = 540;
    int windowHeight = 960;
};

class Input;
class Window;

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();
    static bool Exists();
    /// Counts the engines made in this run, this one included. A subsystem that joins the frame loop on first use
    /// tells by it that a new engine (a test makes many) has taken the place of the one it joined.
    std::uint64_t Serial() const { return serial; }

    /// Runs frames until quit is requested (SIGTERM and SIGINT request it too); returns the exit code. Pause
    /// hooks run before it returns.
    int Run();
    /// One frame. False once quit has been requested.
    bool Step();
    void RequestQuit(int exitCode = 0);

    /// A subsystem's work in a phase; run in the order added within the phase, after the engine's own work of
    /// that phase (component starts, updates, routines...). One added during its phase first runs next frame.
    /// An exception is logged and ends that call alone. The id removes it.
    int AddPhaseHandler(Phase phase, std::function<void()> handler);
    void RemovePhaseHandler(int id);

    /// Minimise is pause, restore is resume; closing runs pause before exit. The window calls these; they raise
    /// the events and then call OnPause or OnFocus of every active component.
    void Pause(bool paused);
    void Focus(bool focused);
    bool IsPaused() const;
    Event<bool> onPause;
    Event<bool> onFocus;

    const EngineOptions& Options() const { return options; }

    /// False when a window was asked for and could not be opened (the reason is already on stderr).
    bool Ready() const;
    /// The window, or null when headless.
    Window* GetWindow() const;
    /// This frame's input records; a test injects its own here.
    Input& GetInput() const;

private:
    EngineOptions options;
    std::uint64_t serial;
    struct State;
    std::unique_ptr<State> state;
};

} // namespace engine
