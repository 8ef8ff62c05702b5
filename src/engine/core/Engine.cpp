#include "engine/core/Engine.h"

#include <array>
#include <stdexcept>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/core/Log.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/Time.h"
#include "engine/core/TimeControl.h"
#include "engine/scene/Content.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/system/FrameClock.h"
#include "engine/system/Input.h"
#include "engine/system/Random.h"
#include "engine/system/Window.h"

namespace engine {
namespace {

#ifdef __GLIBC__
// Blocks at least this large are mapped on their own; the heap keeps up to the second of free room at its top
// between scenes rather than giving it back and asking for it again frame after frame.
constexpr int LARGE_BLOCK_BYTES = 256 * 1024;
constexpr int KEPT_TOP_BYTES = 4 << 20;
#endif

constexpr std::size_t PHASE_COUNT = static_cast<std::size_t>(Phase::FREE) + 1;

Engine* current = nullptr;
std::uint64_t enginesMade = 0;

FrameClock MakeClock(const EngineOptions& options) {
    if (!options.fixedFrameSeconds) return FrameClock();
    return FrameClock::Simulated(options.startTicks.value_or(WallClockTicks()), *options.fixedFrameSeconds);
}

} // namespace

struct Engine::State {
    struct Handler {
        int id;
        // Behind a pointer, so that calling it needs no copy and removing it inside its own call is safe.
        std::unique_ptr<std::function<void()>> run;
        bool removed = false;
    };
    std::array<std::vector<Handler>, PHASE_COUNT> handlers;
    int nextId = 1;
    int running = 0;
    bool quit = false;
    int exitCode = 0;
    bool paused = false;
    FrameClock clock;
    Input input;
    std::unique_ptr<Window> window;
    bool ready = true;

    explicit State(const EngineOptions& options) : clock(MakeClock(options)) {}

    /// Turns the window's records into pause, focus and quit, before the interface reads them.
    void ApplyWindowEvents(Engine& engine) {
        for (const auto& event : input.Events()) {
            switch (event.kind) {
                case InputKind::QUIT: engine.RequestQuit(0); break;
                case InputKind::MINIMISED: engine.Pause(true); break;
                case InputKind::RESTORED: engine.Pause(false); break;
                case InputKind::FOCUS_GAINED: engine.Focus(true); break;
                case InputKind::FOCUS_LOST: engine.Focus(false); break;
                default: break;
            }
        }
    }

    void RunPhase(Phase phase) {
        auto& list = handlers[static_cast<std::size_t>(phase)];
        // Handlers added during the phase wait for the next frame; removed ones are skipped.
        const std::size_t count = list.size();
        ++running;
        for (std::size_t i = 0; i < count && i < list.size(); ++i) {
            if (list[i].removed) continue;
            auto* run = list[i].run.get();
            try {
                (*run)();
            } catch (const std::exception& error) {
                LogError("A frame handler failed: {}", error.what());
            }
        }
        if (--running == 0) std::erase_if(list, [](const Handler& handler) { return handler.removed; });
    }
};

Engine::Engine(EngineOptions options) : options(std::move(options)), serial(++enginesMade) {
    if (current) throw std::logic_error("only one engine may exist at a time");
    current = this;
#ifdef __GLIBC__
    // Large blocks (a model file, the triangles gathered for a walking ground, a band of a picture) come straight
    // from the system and go straight back, rather than from the heap, which would keep their room after them
    // beside everything that a scene built on top meanwhile.
    mallopt(M_MMAP_THRESHOLD, LARGE_BLOCK_BYTES);
    mallopt(M_TRIM_THRESHOLD, KEPT_TOP_BYTES);
#endif
    state = std::make_unique<State>(this->options);
    Time::detail::Reset(this->options.startTicks, this->options.fixedFrameSeconds.has_value());
    RoutineRunner::Get().RestartFrames();
    const auto seed = this->options.seed.value_or(static_cast<std::uint64_t>(WallClockTicks()));
    SharedRandom().Seed(seed);
    EffectsRandom().Seed(~seed);
    if (!this->options.headless) {
        state->window = Window::Open({.size = {this->options.windowWidth, this->options.windowHeight}});
        state->ready = state->window != nullptr;
    }
}

Engine::~Engine() {
    Scenes::UnloadAll();
    // Templates are nodes too: they go with the engine, not after the object table at exit.
    Content::ForgetTemplates();
    RoutineRunner::Get().StopAll();
    auto& world = detail::World::Get();
    world.FreeDestroyed();
    world.pendingStart.clear();
    current = nullptr;
}

Engine& Engine::Get() {
    if (!current) throw std::logic_error("there is no engine");
    return *current;
}

bool Engine::Exists() {
    return current != nullptr;
}

int Engine::AddPhaseHandler(Phase phase, std::function<void()> handler) {
    const int id = state->nextId++;
    state->handlers[static_cast<std::size_t>(phase)].push_back(
        {id, std::make_unique<std::function<void()>>(std::move(handler))});
    return id;
}

void Engine::RemovePhaseHandler(int id) {
    for (auto& list : state->handlers)
        for (auto& handler : list)
            if (handler.id == id) handler.removed = true;
}

void Engine::RequestQuit(int exitCode) {
    state->quit = true;
    state->exitCode = exitCode;
}

bool Engine::Step() {
    if (state->quit) return false;

    state->clock.BeginFrame();
    Time::detail::BeginFrame(state->clock.UnscaledDeltaTime(), state->clock.Now());
    const std::int64_t frame = Time::FrameCount();
    auto& world = detail::World::Get();

    state->input.Pump();
    state->ApplyWindowEvents(*this);
    state->RunPhase(Phase::INPUT);

    // Components enabled during this phase start next frame.
    const std::size_t starting = world.pendingStart.size();
    for (std::size_t i = 0; i < starting; ++i) {
        auto* component = static_cast<Component*>(Object::Find(world.pendingStart[i]));
        if (component && detail::SceneAccess::EnabledCalled(*component) && !detail::SceneAccess::Started(*component))
            detail::SceneAccess::Start(*component);
    }
    world.pendingStart.erase(world.pendingStart.begin(),
                             world.pendingStart.begin() + static_cast<std::ptrdiff_t>(starting));
    state->RunPhase(Phase::START);

    world.updates.Run([](Component& component) {
        if (detail::SceneAccess::Started(component))
            detail::SceneAccess::CallHook(component, detail::SceneAccess::UpdateHook(), "Update");
    });
    state->RunPhase(Phase::UPDATE);

    RoutineRunner::Get().StepFrame(frame);
    state->RunPhase(Phase::ROUTINES);
    state->RunPhase(Phase::ANIMATION);

    world.lateUpdates.Run([](Component& component) {
        if (detail::SceneAccess::Started(component))
            detail::SceneAccess::CallHook(component, detail::SceneAccess::LateUpdateHook(), "LateUpdate");
    });
    state->RunPhase(Phase::LATE_UPDATE);
    state->RunPhase(Phase::LAYOUT);
    state->RunPhase(Phase::DRAW);
    if (state->window) state->window->Swap();

    RoutineRunner::Get().StepEndOfFrame(frame);
    state->RunPhase(Phase::END_OF_FRAME);

    Scenes::AdvanceLoads();
    world.FreeDestroyed();
    state->RunPhase(Phase::FREE);

    state->clock.SetFrameCap(Time::TargetFrameRate());
    state->clock.WaitForNextFrame(state->input.Minimised());
    return !state->quit;
}

int Engine::Run() {
    if (!state->ready) return 1;
    while (Step()) {
    }
    Pause(true);
    return state->exitCode;
}

bool Engine::Ready() const {
    return state->ready;
}

Window* Engine::GetWindow() const {
    return state->window.get();
}

Input& Engine::GetInput() const {
    return state->input;
}

void Engine::Pause(bool paused) {
    if (state->paused == paused) return;
    state->paused = paused;
    onPause.Raise(paused);
    detail::SceneAccess::ForEachActiveComponent(
        [paused](Component& component) { detail::SceneAccess::CallPause(component, paused, false); });
}

void Engine::Focus(bool focused) {
    onFocus.Raise(focused);
    detail::SceneAccess::ForEachActiveComponent(
        [focused](Component& component) { detail::SceneAccess::CallPause(component, focused, true); });
}

bool Engine::IsPaused() const {
    return state->paused;
}

} // namespace engine
