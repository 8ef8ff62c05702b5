// The coroutine side of routines: what `co_await` means inside one. Included by Routine.h, at its end.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace engine {

class Routine;
class HttpRequest;
struct NextFrame;
struct EndOfFrame;
struct Seconds;
struct SecondsUnscaled;
struct Until;
struct While;
struct Join;

namespace detail {

/// Resumes the routine when its wait is over; rethrows inside it what a condition or an awaited routine threw.
struct RoutineWait {
    std::uint32_t slot;
    bool ready;

    bool await_ready() const noexcept { return ready; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const;
};

struct RoutinePromise {
    static constexpr std::uint32_t NO_SLOT = 0xFFFF'FFFFu;

    std::uint32_t slot = NO_SLOT;
    std::exception_ptr exception;

    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { exception = std::current_exception(); }

    RoutineWait await_transform(NextFrame);
    RoutineWait await_transform(EndOfFrame);
    RoutineWait await_transform(Seconds wait);
    RoutineWait await_transform(SecondsUnscaled wait);
    RoutineWait await_transform(Until wait);
    RoutineWait await_transform(While wait);
    RoutineWait await_transform(Join wait);
    /// Another routine: it starts now, owned by the same owner, and this one resumes the moment it ends.
    RoutineWait await_transform(Routine&& routine);
    /// A web request, which must outlive the wait (keep it in the routine): until it is answered or cancelled, which
    /// is at once when it is not running. Its answer is then `request.Response()`.
    RoutineWait await_transform(const HttpRequest& request);
};

} // namespace detail

// Routine.h includes this file at its end, where `Routine` is complete.
inline Routine detail::RoutinePromise::get_return_object() {
    return Routine(Routine::Handle::from_promise(*this));
}

} // namespace engine
