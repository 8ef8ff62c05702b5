/*
 * Runs coroutines as routines owned by engine objects. Starting one puts its frame in a slot and
 * runs it at once up to its first wait. A co_await goes through await_transform to a Wait
 * overload, which lets the routine go on or records in the slot what it waits for. StepFrame and
 * StepEndOfFrame resume routines whose wait is over, and Finish frees the slot and wakes a waiting
 * parent. Resumed or destroyed frames can start routines and so move the table, which is why slots
 * are looked up again by index after such calls.
 */
#include "engine/core/Routine.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/Time.h"
#include "engine/system/Http.h"

namespace engine {
namespace {

// Seconds are floats and the clock adds doubles: a wait of 0.2 s at 0.1 s a frame must end after two frames.
constexpr double TIME_TOLERANCE = 1e-5;

// An exception_ptr can't be read directly; throwing it again is the way to reach its message.
void ReportRoutineException(const std::exception_ptr& exception) {
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& error) {
        LogError("A routine ended with an exception: {}", error.what());
    } catch (...) {
        LogError("A routine ended with an exception");
    }
}

} // namespace

// A Routine owns its frame until Release hands it to the runner, so the frame held so far must be
// destroyed before another is taken over.
Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle) handle.destroy();
        handle = std::exchange(other.handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

bool RoutineHandle::IsRunning() const {
    return RoutineRunner::Get().IsRunning(slot, generation);
}

void RoutineHandle::Stop() {
    RoutineRunner::Get().Stop(slot, generation);
}

RoutineHandle StartRoutine(const Object& owner, Routine routine) {
    return RoutineRunner::Get().Start(owner, std::move(routine));
}

namespace detail {

// Runs inside the routine as it comes back from co_await, so a pending exception is thrown at that
// point of its body, where the routine can catch it.
void RoutineWait::await_resume() const {
    RoutineRunner::Get().Resumed(slot);
}

RoutineWait RoutinePromise::await_transform(NextFrame wait) {
    return RoutineRunner::Get().Wait(*this, wait);
}
RoutineWait RoutinePromise::await_transform(EndOfFrame wait) {
    return RoutineRunner::Get().Wait(*this, wait);
}
RoutineWait RoutinePromise::await_transform(Seconds wait) {
    return RoutineRunner::Get().Wait(*this, wait);
}
RoutineWait RoutinePromise::await_transform(SecondsUnscaled wait) {
    return RoutineRunner::Get().Wait(*this, wait);
}
RoutineWait RoutinePromise::await_transform(Until wait) {
    return RoutineRunner::Get().Wait(*this, std::move(wait));
}
RoutineWait RoutinePromise::await_transform(While wait) {
    return RoutineRunner::Get().Wait(*this, std::move(wait));
}
RoutineWait RoutinePromise::await_transform(Join wait) {
    return RoutineRunner::Get().Wait(*this, wait);
}
RoutineWait RoutinePromise::await_transform(Routine&& routine) {
    return RoutineRunner::Get().Wait(*this, std::move(routine));
}
// The condition holds a reference to the request, so the request must stay alive until the wait
// ends.
RoutineWait RoutinePromise::await_transform(const HttpRequest& request) {
    return RoutineRunner::Get().Wait(*this, Until{[&request] { return !request.Running(); }});
}

} // namespace detail

RoutineRunner& RoutineRunner::Get() {
    static RoutineRunner runner;
    return runner;
}

std::uint32_t RoutineRunner::Allocate(const Object& owner, Routine::Handle handle) {
    std::uint32_t index;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    }
    Slot& slot = slots[index];
    slot.handle = handle;
    slot.used = true;
    slot.running = false;
    slot.stopped = false;
    slot.owner = owner.Id();
    slot.wait = WaitKind::NONE;
    slot.parent = slot.child = NO_PARENT;
    slot.pending = nullptr;
    handle.promise().slot = index;
    // The steps walk this list, so routines go on in the order they were started, whichever slots
    // they reuse. An entry of the slot's former routine may still be in it; the generation tells
    // them apart.
    order.push_back({index, slot.generation});
    // The count lets an object that owns no routines be destroyed without a search through the
    // slots.
    ++const_cast<Object&>(owner).routineCount;
    ++live;
    return index;
}

RoutineHandle RoutineRunner::Start(const Object& owner, Routine routine) {
    auto handle = routine.Release();
    if (!handle) return {};
    // The routines of a destroyed owner have already been stopped, so nothing would end one
    // started now. Its frame is destroyed without being run.
    if (owner.IsDestroyed()) {
        handle.destroy();
        return {};
    }
    const std::uint32_t index = Allocate(owner, handle);
    // Made before the routine runs: if it ends before its first wait, the slot's generation moves
    // on and this handle correctly reads as not running.
    const RoutineHandle started(index, slots[index].generation);
    Resume(index);
    return started;
}

bool RoutineRunner::Alive(std::uint32_t index, std::uint32_t generation) const {
    return index < slots.size() && slots[index].used && slots[index].generation == generation;
}

// Generation 0 stands for no routine. A routine stopped while it runs counts as ended at once,
// though its frame lives on until its next wait.
bool RoutineRunner::IsRunning(std::uint32_t slot, std::uint32_t generation) const {
    return generation != 0 && Alive(slot, generation) && !slots[slot].stopped;
}

std::size_t RoutineRunner::Count() const {
    return live;
}

void RoutineRunner::Resume(std::uint32_t index) {
    const auto handle = slots[index].handle;
    slots[index].running = true;
    slots[index].wait = WaitKind::NONE;
    handle.resume();
    // The routine may have started others, which can move the table.
    slots[index].running = false;
    if (handle.done() || slots[index].stopped) Finish(index);
}

void RoutineRunner::Resumed(std::uint32_t index) {
    if (index >= slots.size() || !slots[index].pending) return;
    std::rethrow_exception(std::exchange(slots[index].pending, nullptr));
}

// Frees the slot before destroying the frame. Whatever is needed afterwards is copied out first,
// because the exception lives in the frame's promise and a routine started by a destructor may
// reuse this slot.
void RoutineRunner::Finish(std::uint32_t index) {
    Slot& slot = slots[index];
    const auto handle = std::exchange(slot.handle, {});
    std::exception_ptr exception = handle.promise().exception;
    const bool stopped = slot.stopped;
    const std::uint32_t parent = slot.parent;
    const std::uint32_t parentGeneration = slot.parentGeneration;
    const ObjectId owner = slot.owner;

    slot.used = false;
    slot.condition = nullptr;
    slot.pending = nullptr;
    // From here old handles and list entries no longer match. The wrap to 1 passes over 0, which
    // means no routine.
    slot.generation = slot.generation == 0xFFFF'FFFEu ? 1 : slot.generation + 1;
    freeSlots.push_back(index);
    --live;
    if (auto* object = Object::Find(owner)) --object->routineCount;

    // Destroying the frame runs the routine's destructors, which may start or stop routines.
    handle.destroy();

    const bool parentAlive = parent != NO_PARENT && Alive(parent, parentGeneration) && !slots[parent].stopped;
    // A child's exception is left with its live parent, which rethrows it at its co_await; without
    // such a parent it is logged. One from a stopped routine is dropped.
    if (exception && !stopped) {
        if (parentAlive)
            slots[parent].pending = exception;
        else
            ReportRoutineException(exception);
    }
    // Wakes the parent only if it is suspended on this very child, also when the child was
    // stopped. If the child ends during its first run, the parent is still inside Wait and goes on
    // from there.
    if (parentAlive && slots[parent].wait == WaitKind::CHILD && slots[parent].child == index) {
        slots[parent].child = NO_PARENT;
        Resume(parent);
    }
}

// The mark is set before anything is destroyed, so a nested stop of the same routine does nothing.
// The child is noted first because Finish frees the slot, and stopped last, when its parent no
// longer counts as alive and is not resumed.
void RoutineRunner::StopSlot(std::uint32_t index) {
    Slot& slot = slots[index];
    if (slot.stopped) return;
    slot.stopped = true;
    const std::uint32_t child = slot.child;
    const std::uint32_t childGeneration = slot.childGeneration;
    // A running frame is destroyed by whoever resumed it, once it is back at a wait.
    if (!slot.running) Finish(index);
    if (child != NO_PARENT && Alive(child, childGeneration)) StopSlot(child);
}

void RoutineRunner::Stop(std::uint32_t slot, std::uint32_t generation) {
    if (IsRunning(slot, generation)) StopSlot(slot);
}

// Compares the whole id, so routines of a new object in the same table slot are left alone.
void RoutineRunner::StopOwner(ObjectId owner) {
    for (std::uint32_t i = 0; i < slots.size(); ++i)
        if (slots[i].used && !slots[i].stopped && slots[i].owner == owner) StopSlot(i);
}

void RoutineRunner::StopAll() {
    // The size is read again on each pass, so routines that a dying frame starts in new slots at
    // the end are stopped too.
    for (std::uint32_t i = 0; i < slots.size(); ++i)
        if (slots[i].used && !slots[i].stopped) StopSlot(i);
    Compact();
}

std::int64_t RoutineRunner::CurrentFrame() const {
    return Time::FrameCount();
}

// The frame noted here keeps StepFrame from ending the wait in the frame that began it.
void RoutineRunner::BeginWait(detail::RoutinePromise& promise, WaitKind kind) {
    Slot& slot = slots[promise.slot];
    slot.wait = kind;
    slot.frame = CurrentFrame();
}

detail::RoutineWait RoutineRunner::Ready(detail::RoutinePromise& promise) const {
    // A routine stopped while it ran goes no further than this wait.
    return {promise.slot, !slots[promise.slot].stopped};
}

detail::RoutineWait RoutineRunner::Wait(detail::RoutinePromise& promise, NextFrame) {
    BeginWait(promise, WaitKind::NEXT_FRAME);
    return {promise.slot, false};
}

detail::RoutineWait RoutineRunner::Wait(detail::RoutinePromise& promise, EndOfFrame) {
    BeginWait(promise, WaitKind::END_OF_FRAME);
    const std::int64_t frame = CurrentFrame();
    // Once the end-of-frame step of this frame has begun, the wait is for the next one: in frame 7
    // it is set to 7 before that step and to 8 from then on.
    slots[promise.slot].frame = endOfFrameDone >= frame ? frame + 1 : frame;
    return {promise.slot, false};
}

detail::RoutineWait RoutineRunner::Wait(detail::RoutinePromise& promise, Seconds wait) {
    // Zero or negative seconds still wait for the next frame.
    BeginWait(promise, wait.seconds > 0 ? WaitKind::SECONDS : WaitKind::NEXT_FRAME);
    slots[promise.slot].until = Time::Elapsed() + wait.seconds;
    return {promise.slot, false};
}

detail::RoutineWait RoutineRunner::Wait(detail::RoutinePromise& promise, SecondsUnscaled wait) {
    BeginWait(promise, wait.seconds > 0 ? WaitKind::SECONDS_UNSCALED : WaitKind::NEXT_FRAME);
    slots[promise.slot].until = Time::UnscaledElapsed() + wait.seconds;
    return {promise.slot, false};
}

detail::RoutineWait RoutineRunner::Wait(detail::RoutinePromise& promise, Until wait) {
    // An empty condition counts as met. The first check is made at once, so a condition that
    // already holds costs no frame.
    if (!wait.condition || wait.condition()) return Ready(promise);
    BeginWait(promise, WaitKind::UNTIL);
    slots[promise.slot].condition = std::move(wait.condition);
    return {promise.slot, false};
}

detail::RoutineWait RoutineRunner::Wait(detail::RoutinePromise& promise, While wait) {
    if (!wait.condition || !wait.condition()) return Ready(promise);
    BeginWait(promise, WaitKind::WHILE);
    slots[promise.slot].condition = std::move(wait.condition);
    return {promise.slot, false};
}

detail::RoutineWait RoutineRunner::Wait(detail::RoutinePromise& promise, Join wait) {
    if (!wait.routine.IsRunning()) return Ready(promise);
    BeginWait(promise, WaitKind::JOIN);
    slots[promise.slot].join = wait.routine;
    return {promise.slot, false};
}

// Runs the child at once under the same owner. If it ends before its first wait, the parent goes
// on in the same frame; otherwise the parent is suspended until Finish wakes it. Both sides note
// the other's generation, since either slot may be reused.
detail::RoutineWait RoutineRunner::Wait(detail::RoutinePromise& promise, Routine&& routine) {
    const std::uint32_t self = promise.slot;
    auto handle = routine.Release();
    if (!handle) return Ready(promise);
    auto* owner = Object::Find(slots[self].owner);
    // The owner was destroyed while this routine ran, which marked the routine as stopped, so
    // Ready lets it go no further.
    if (!owner) {
        handle.destroy();
        return Ready(promise);
    }
    const std::uint32_t child = Allocate(*owner, handle);
    const std::uint32_t childGeneration = slots[child].generation;
    // Linked before the child runs, so an exception from its first stretch already reaches the
    // parent.
    slots[child].parent = self;
    slots[child].parentGeneration = slots[self].generation;
    Resume(child);
    if (!Alive(child, childGeneration)) return Ready(promise); // finished at once; an exception may be pending
    BeginWait(promise, WaitKind::CHILD);
    slots[self].child = child;
    slots[self].childGeneration = childGeneration;
    return {self, false};
}

void RoutineRunner::StepFrame(std::int64_t frame) {
    // As a float 0.2 is about 0.200000003, so two frames of 0.1 s fall just short of it without
    // the tolerance.
    const double elapsed = Time::Elapsed() + TIME_TOLERANCE;
    const double unscaled = Time::UnscaledElapsed() + TIME_TOLERANCE;
    // Routines started during the step have their first wait behind them; they go on next frame.
    const std::size_t count = order.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Entry entry = order[i];
        if (!Alive(entry.slot, entry.generation)) continue;
        Slot& slot = slots[entry.slot];
        // A wait begun in frame 7 is passed over in step 7 and looked at from step 8, even if the
        // routine was woken earlier in this same step.
        if (slot.running || slot.stopped || slot.frame >= frame) continue;
        if (!Object::Find(slot.owner)) {
            StopSlot(entry.slot);
            continue;
        }
        bool resume = false;
        switch (slot.wait) {
            case WaitKind::NEXT_FRAME: resume = true; break;
            case WaitKind::SECONDS: resume = elapsed >= slot.until; break;
            case WaitKind::SECONDS_UNSCALED: resume = unscaled >= slot.until; break;
            // Until goes on when its condition gives true, While when it gives false; the
            // comparison with the kind covers both.
            case WaitKind::UNTIL:
            case WaitKind::WHILE: try { resume = slot.condition() == (slot.wait == WaitKind::UNTIL);
                } catch (...) {
                    // Kept for the routine to throw at its own co_await, so a failing condition
                    // does not cut the step short for the others.
                    slots[entry.slot].pending = std::current_exception();
                    resume = true;
                }
                break;
            case WaitKind::JOIN: resume = !slot.join.IsRunning(); break;
            // End-of-frame waits are left to StepEndOfFrame, and a wait for a child to Finish.
            default: break;
        }
        if (resume) {
            // Cleared before the resume, since the routine may store a new condition at its next
            // wait.
            slots[entry.slot].condition = nullptr;
            Resume(entry.slot);
        }
    }
    Compact();
}

void RoutineRunner::StepEndOfFrame(std::int64_t frame) {
    // Set before the loop, so a routine resumed here that waits for the end of the frame again is
    // put off to the next frame.
    endOfFrameDone = frame;
    const std::size_t count = order.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Entry entry = order[i];
        if (!Alive(entry.slot, entry.generation)) continue;
        const Slot& slot = slots[entry.slot];
        if (slot.running || slot.stopped || slot.wait != WaitKind::END_OF_FRAME || slot.frame > frame) continue;
        Resume(entry.slot);
    }
    Compact();
}

// The steps call this after their loops, which go by index: erasing during a loop would shift the
// entries and skip some.
void RoutineRunner::Compact() {
    std::erase_if(order, [this](const Entry& entry) { return !Alive(entry.slot, entry.generation); });
}

} // namespace engine
