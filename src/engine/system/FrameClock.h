// The time of a frame: the wall clock, the frame's deltas and the frame cap.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

namespace engine {

/// A moment as 100 ns ticks since 0001-01-01 00:00 UTC.
using Ticks = std::int64_t;
inline constexpr Ticks TICKS_PER_SECOND = 10'000'000;
/// 1970-01-01 00:00 UTC.
inline constexpr Ticks UNIX_EPOCH_TICKS = 621'355'968'000'000'000;

/// Counts frames and their time. A real clock reads the system and sleeps out the frame cap; a simulated one
/// advances a fixed step every frame and never sleeps, so that one input gives one run.
class FrameClock {
public:
    /// Where a clock's time comes from. A test may supply its own to watch the cap at work.
    struct Source {
        std::function<std::chrono::nanoseconds()> steady; // monotonic, from any origin
        std::function<Ticks()> wall;
        std::function<void(std::chrono::nanoseconds)> sleep;
    };

    /// The system's clocks.
    FrameClock();
    explicit FrameClock(Source source);
    /// Starts at `start` and advances `stepSeconds` at each frame, never sleeping.
    static FrameClock Simulated(Ticks start, double stepSeconds);

    /// 30, 60 or 120 frames a second; 0 leaves frames uncapped.
    void SetFrameCap(int framesPerSecond);
    int FrameCap() const { return frameCap; }

    /// Scales DeltaTime and Time; 0 stops them. Unscaled time runs on.
    void SetTimeScale(double scale);
    double TimeScale() const { return timeScale; }

    /// Begins a frame: takes the time and the delta since the previous frame.
    void BeginFrame();
    /// Sleeps out the rest of the frame's share of a second, or a long nap while the game is minimised.
    void WaitForNextFrame(bool minimised);

    /// The wall clock at the start of this frame.
    Ticks Now() const { return now; }
    double DeltaTime() const { return deltaTime; }
    double UnscaledDeltaTime() const { return unscaledDeltaTime; }
    /// Seconds since the first frame.
    double Time() const { return time; }
    double UnscaledTime() const { return unscaledTime; }
    /// Frames begun so far; the first frame is 1.
    std::uint64_t FrameCount() const { return frameCount; }

private:
    std::chrono::nanoseconds ReadSteady() const;

    Source source;
    std::optional<std::chrono::nanoseconds> simulatedStep;
    std::chrono::nanoseconds simulatedElapsed{};
    Ticks simulatedStart = 0;
    std::optional<std::chrono::nanoseconds> deadline;
    int frameCap = 60;
    double timeScale = 1;
    std::chrono::nanoseconds frameStart{};
    Ticks now = 0;
    double deltaTime = 0;
    double unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    std::uint64_t frameCount = 0;
};

} // namespace engine
