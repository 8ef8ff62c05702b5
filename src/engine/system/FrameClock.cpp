#include "engine/system/FrameClock.h"

#include <algorithm>
#include <thread>

namespace engine {
namespace {

// A stall (a debugger, a slow disk, a long nap) must not throw every tween to its end in one frame.
constexpr double MAX_DELTA_SECONDS = 0.25;
// A minimised game still looks for its restore now and then.
constexpr std::chrono::milliseconds MINIMISED_NAP{100};

using TickDuration = std::chrono::duration<Ticks, std::ratio<1, TICKS_PER_SECOND>>;

} // namespace

Ticks WallClockTicks() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return UNIX_EPOCH_TICKS + std::chrono::duration_cast<TickDuration>(sinceEpoch).count();
}

FrameClock::FrameClock()
    : FrameClock(Source{
          .steady = [] { return std::chrono::steady_clock::now().time_since_epoch(); },
          .wall = WallClockTicks,
          .sleep = [](std::chrono::nanoseconds duration) { std::this_thread::sleep_for(duration); },
      }) {}

FrameClock::FrameClock(Source source) : source(std::move(source)) {}

FrameClock FrameClock::Simulated(Ticks start, double stepSeconds) {
    FrameClock clock{Source{}};
    clock.simulatedStep =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(std::max(stepSeconds, 0.0)));
    clock.simulatedStart = start;
    return clock;
}

void FrameClock::SetFrameCap(int framesPerSecond) {
    frameCap = std::max(framesPerSecond, 0);
    deadline.reset();
}

std::chrono::nanoseconds FrameClock::ReadSteady() const {
    return simulatedStep ? simulatedElapsed : source.steady();
}

void FrameClock::BeginFrame() {
    if (simulatedStep && frameCount > 0) simulatedElapsed += *simulatedStep;
    const auto start = ReadSteady();
    now = simulatedStep ? simulatedStart + std::chrono::duration_cast<TickDuration>(simulatedElapsed).count()
                        : source.wall();
    unscaledDeltaTime = 0;
    if (frameCount > 0) {
        const double seconds = std::chrono::duration<double>(start - frameStart).count();
        unscaledDeltaTime = std::clamp(seconds, 0.0, MAX_DELTA_SECONDS);
    }
    frameStart = start;
    unscaledTime += unscaledDeltaTime;
    ++frameCount;
}

void FrameClock::WaitForNextFrame(bool minimised) {
    if (simulatedStep) return;
    if (minimised) {
        deadline.reset();
        source.sleep(MINIMISED_NAP);
        return;
    }
    if (frameCap == 0) return;
    const auto frameLength = std::chrono::nanoseconds(std::chrono::seconds(1)) / frameCap;
    const auto current = source.steady();
    // Deadlines follow each other, so sleeping late now and then does not slow the game down; a game that
    // has fallen a whole frame behind starts counting again rather than rushing to catch up.
    auto next = deadline ? *deadline + frameLength : frameStart + frameLength;
    if (next + frameLength < current) next = current;
    deadline = next;
    if (next > current) source.sleep(next - current);
}

} // namespace engine
