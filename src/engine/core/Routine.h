// Routines: C++20 coroutines stepped by the engine once a frame, each with an owner that ends it.
//
//     engine::Routine Sign::Announce(std::string text) {   // arguments by value: the caller's may be gone
//         label->SetText(std::move(text));
//         co_await engine::Seconds(READING_SECONDS);
//         co_await engine::Until([this] { return !Controller::DialogView().HasDialogs(); });
//         co_await FlyAway();                               // another routine: runs now, resumes us when done
//         auto request = http.Get(address);
//         co_await request;                                 // a web request: until it is answered or cancelled
//     }
//
// A routine starts at once and runs up to its first wait; it may finish inside the call that starts it, and the
// handle then reads as not running. It ends when its owner is destroyed, or (for a component) disabled or its
// node deactivated. An exception ends that routine alone and is logged.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>

#include "engine/core/Object.h"

namespace engine {

namespace detail {
struct RoutinePromise;
}

/// The return type of a routine. Until it is started it owns its (suspended) coroutine.
class [[nodiscard]] Routine {
public:
    using promise_type = detail::RoutinePromise;
    using Handle = std::coroutine_handle<promise_type>;

    explicit Routine(Handle handle) : handle(handle) {}
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    /// Gives the coroutine to its runner; the `Routine` is empty afterwards.
    Handle Release() { return std::exchange(handle, {}); }

private:
    Handle handle;
};

/// Names a started routine. Copyable; reads as not running once the routine has ended or been stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
    /// Stops the routine without resuming it. A routine may stop itself; it then ends at its next wait.
    void Stop();

private:
    friend class RoutineRunner;
    RoutineHandle(std::uint32_t slot, std::uint32_t generation) : slot(slot), generation(generation) {}
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
};

/// Starts a routine owned by any engine object (a node, a component, a long-lived service object).
RoutineHandle StartRoutine(const Object& owner, Routine routine);

// What a routine may wait for.

/// The next frame's routine step.
struct NextFrame {};
/// The end of this frame, after drawing.
struct EndOfFrame {};
/// Scaled seconds; 0 means one frame.
struct Seconds {
    float seconds;
};
/// Seconds that ignore the time scale and pause.
struct SecondsUnscaled {
    float seconds;
};
/// Until the condition holds; tested at once, then once a frame.
struct Until {
    std::function<bool()> condition;
};
/// While the condition holds.
struct While {
    std::function<bool()> condition;
};
/// Until another started routine has ended (at once when it is not running).
struct Join {
    RoutineHandle routine;
};

} // namespace engine

#include "engine/core/RoutinePromise.h"
