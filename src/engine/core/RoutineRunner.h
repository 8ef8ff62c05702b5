// The engine's side of routines: the table of started routines, stepped in the frame's routine phases.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class RoutineRunner {
public:
    static RoutineRunner& Get();

    RoutineHandle Start(const Object& owner, Routine routine);
    bool IsRunning(std::uint32_t slot, std::uint32_t generation) const;
    void Stop(std::uint32_t slot, std::uint32_t generation);
    void StopOwner(ObjectId owner);
    /// Ends every routine (the engine is going away).
    void StopAll();
    /// A new clock starts at frame 0.
    void RestartFrames() { endOfFrameDone = 0; }
    std::size_t Count() const;

    /// The routine phase: waits for frames, seconds and conditions. `frame` counts from 1.
    void StepFrame(std::int64_t frame);
    /// The end-of-frame phase.
    void StepEndOfFrame(std::int64_t frame);

    // Called from inside a routine, through its promise.
    detail::RoutineWait Wait(detail::RoutinePromise& promise, NextFrame);
    detail::RoutineWait Wait(detail::RoutinePromise& promise, EndOfFrame);
    detail::RoutineWait Wait(detail::RoutinePromise& promise, Seconds wait);
    detail::RoutineWait Wait(detail::RoutinePromise& promise, SecondsUnscaled wait);
    detail::RoutineWait Wait(detail::RoutinePromise& promise, Until wait);
    detail::RoutineWait Wait(detail::RoutinePromise& promise, While wait);
    detail::RoutineWait Wait(detail::RoutinePromise& promise, Join wait);
    detail::RoutineWait Wait(detail::RoutinePromise& promise, Routine&& child);
    void Resumed(std::uint32_t slot);

private:
    enum class WaitKind { NONE, NEXT_FRAME, END_OF_FRAME, SECONDS, SECONDS_UNSCALED, UNTIL, WHILE, JOIN, CHILD };
    struct Slot {
        Routine::Handle handle;
        std::uint32_t generation = 1;
        bool used = false;
        bool running = false; // resumed and not yet back at a wait: its frame must not be destroyed
        bool stopped = false;
        ObjectId owner;
        WaitKind wait = WaitKind::NONE;
        std::int64_t frame = 0; // the frame in which the wait began (or, for the end of frame, the one it waits for)
        double until = 0;
        std::function<bool()> condition;
        RoutineHandle join;
        std::uint32_t parent = NO_PARENT; // the routine that awaits this one
        std::uint32_t parentGeneration = 0;
        std::uint32_t child = NO_PARENT;
        std::uint32_t childGeneration = 0;
        std::exception_ptr pending; // thrown by a condition or an awaited routine, rethrown at the resume
    };
    static constexpr std::uint32_t NO_PARENT = 0xFFFF'FFFFu;

    std::uint32_t Allocate(const Object& owner, Routine::Handle handle);
    void Resume(std::uint32_t index);
    void Finish(std::uint32_t index);
    void StopSlot(std::uint32_t index);
    bool Alive(std::uint32_t index, std::uint32_t generation) const;
    void BeginWait(detail::RoutinePromise& promise, WaitKind kind);
    detail::RoutineWait Ready(detail::RoutinePromise& promise) const;
    std::int64_t CurrentFrame() const;
    void Compact();

    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
    // Slots in the order their routines started, so that routines resume in a fixed order.
    struct Entry {
        std::uint32_t slot;
        std::uint32_t generation;
    };
    std::vector<Entry> order;
    std::int64_t endOfFrameDone = 0; // the last frame whose end-of-frame step has begun
    std::size_t live = 0;
};

} // namespace engine
