/*
 * Keeps one process-wide clock that the frame loop moves and the rest of the engine reads. `Reset`
 * puts it at frame 0; each `BeginFrame` then adds one frame's length to the totals, once as given
 * and once multiplied by the time scale. Between two `BeginFrame` calls the deltas and totals hold
 * still.
 */
#include "engine/core/Time.h"

#include "engine/core/TimeControl.h"
#include "engine/system/FrameClock.h"

namespace engine::Time {
namespace {

constexpr int DEFAULT_FRAME_RATE = 60;

struct Clock {
    float delta = 0;
    float unscaledDelta = 0;
    double elapsed = 0;
    double unscaledElapsed = 0;
    float scale = 1;
    std::int64_t frame = 0;
    bool simulated = false;
    std::int64_t startTicks = 0;
    std::int64_t frameTicks = 0;
    bool running = false;
    int frameRate = DEFAULT_FRAME_RATE;
};

Clock& State() {
    static Clock clock;
    return clock;
}

} // namespace

float DeltaTime() {
    return State().delta;
}
float UnscaledDeltaTime() {
    return State().unscaledDelta;
}
double Elapsed() {
    return State().elapsed;
}
double UnscaledElapsed() {
    return State().unscaledElapsed;
}
float TimeScale() {
    return State().scale;
}
// Negative and NaN scales both fail the comparison and become 0. A new scale counts from the next
// `BeginFrame`; the current delta stays as it is.
void SetTimeScale(float scale) {
    State().scale = scale > 0 ? scale : 0;
}
std::int64_t FrameCount() {
    return State().frame;
}

Ticks NowTicks() {
    // The clock stands still within a frame, so that everything a frame does agrees on the time.
    const auto& clock = State();
    if (clock.running) return clock.frameTicks;
    // Before the first frame a simulated clock stands at its start, while a real one still runs.
    return clock.simulated ? clock.startTicks : WallClockTicks();
}

int TargetFrameRate() {
    return State().frameRate;
}

void SetTargetFrameRate(int framesPerSecond) {
    // Only the rates a phone offers; anything else falls to the nearest of them.
    State().frameRate = framesPerSecond <= 45 ? 30 : framesPerSecond <= 90 ? 60 : 120;
}

namespace detail {

void Reset(std::optional<std::int64_t> startTicks, bool simulated) {
    auto& clock = State();
    const int frameRate = clock.frameRate;
    // Clears everything, time scale included; only the chosen frame rate is carried over.
    clock = {};
    clock.frameRate = frameRate;
    clock.simulated = simulated || startTicks.has_value();
    clock.startTicks = startTicks.value_or(WallClockTicks());
}

void BeginFrame(double unscaledSeconds, std::int64_t nowTicks) {
    auto& clock = State();
    ++clock.frame;
    clock.running = true;
    clock.frameTicks = nowTicks;
    clock.unscaledDelta = static_cast<float>(unscaledSeconds);
    clock.delta = static_cast<float>(unscaledSeconds * clock.scale);
    clock.unscaledElapsed += unscaledSeconds;
    // Sums in double, not from the rounded `delta`: 0.02 s at scale 0.5 adds 0.01 here.
    clock.elapsed += unscaledSeconds * clock.scale;
}

} // namespace detail

} // namespace engine::Time
