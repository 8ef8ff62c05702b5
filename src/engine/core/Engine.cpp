#include "engine/core/Engine.h"

#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
#include <stdexcept>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/Time.h"
#include "engine/core/TimeControl.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

constexpr std::size_t PHASE_COUNT = static_cast<std::size_t>(Phase::FREE) + 1;
// A frame longer than this (a breakpoint, a stall) counts as this long, so that nothing jumps.
constexpr double MAX_FRAME_SECONDS = 0.25;

Engine* current = nullptr;
std::atomic<bool> terminationRequested = false;

extern "C" void OnTerminate(int) {
    terminationRequested = true;
}

} // namespace

struct Engine::State {
    struct Handler {
        int id;
        std::function<void()> run;
    };
    std::array<std::vector<Handler>, PHASE_COUNT> handlers;
    int nextId = 1;
    bool quit = false;
    int exitCode = 0;
    bool paused = false;
    std::chrono::steady_clock::time_point frameStart;

    void RunPhase(Phase phase) {
        auto& list = handlers[static_cast<std::size_t>(phase)];
        // Handlers added during the phase wait for the next frame; removed ones are skipped.
        const std::size_t count = list.size();
        for (std::size_t i = 0; i < count && i < list.size(); ++i) {
            if (!list[i].run) continue;
            const auto run = list[i].run;
            try {
                run();
            } catch (const std::exception& error) {
                LogError("A frame handler failed: {}", error.what());
            }
        }
        std::erase_if(list, [](const Handler& handler) { return !handler.run; });
    }
};

Engine::Engine(EngineOptions options) : options(std::move(options)), state(std::make_unique<State>()) {
    if (current) throw std::logic_error("only one engine may exist at a time");
    current = this;
    Time::detail::Reset(this->options.startTicks, this->options.fixedFrameSeconds.has_value());
    Random::Seed(this->options.seed.value_or(static_cast<std::uint64_t>(Time::detail::RealTicks())));
    state->frameStart = std::chrono::steady_clock::now();
}

Engine::~Engine() {
    Scenes::UnloadAll();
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
    state->handlers[static_cast<std::size_t>(phase)].push_back({id, std::move(handler)});
    return id;
}

void Engine::RemovePhaseHandler(int id) {
    for (auto& list : state->handlers)
        for (auto& handler : list)
            if (handler.id == id) handler.run = nullptr;
}

void Engine::RequestQuit(int exitCode) {
    state->quit = true;
    state->exitCode = exitCode;
}

bool Engine::Step() {
    if (terminationRequested.exchange(false)) RequestQuit(0);
    if (state->quit) return false;

    double seconds;
    const auto now = std::chrono::steady_clock::now();
    if (options.fixedFrameSeconds) {
        seconds = *options.fixedFrameSeconds;
    } else {
        seconds = std::min(std::chrono::duration<double>(now - state->frameStart).count(), MAX_FRAME_SECONDS);
    }
    state->frameStart = now;
    Time::detail::BeginFrame(seconds);
    const std::int64_t frame = Time::FrameCount();
    auto& world = detail::World::Get();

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

    RoutineRunner::Get().StepEndOfFrame(frame);
    state->RunPhase(Phase::END_OF_FRAME);

    Scenes::AdvanceLoads();
    world.FreeDestroyed();
    state->RunPhase(Phase::FREE);

    if (!options.fixedFrameSeconds) {
        const auto frameTime = std::chrono::duration<double>(1.0 / Time::TargetFrameRate());
        std::this_thread::sleep_until(now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(frameTime));
    }
    return !state->quit;
}

int Engine::Run() {
    auto previousTerm = std::signal(SIGTERM, OnTerminate);
    auto previousInt = std::signal(SIGINT, OnTerminate);
    while (Step()) {
    }
    Pause(true);
    std::signal(SIGTERM, previousTerm);
    std::signal(SIGINT, previousInt);
    return state->exitCode;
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
