// The pace of frames: the wall clock, the real length of each frame and the frame cap. The game reads its time
// through engine::Time, which the frame loop feeds from here and which alone knows the time scale.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/Time.h"

namespace engine {

/// The system's wall clock, the one place the program reads it.
Ticks WallClockTicks();

/// Counts frames and their real length. A real clock reads the system and sleeps out the frame cap; a simulated
/// one advances a fixed step every frame and never sleeps, so that one input gives one run.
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

    /// Begins a frame: takes the time and the delta since the previous frame.
    void BeginFrame();
    /// Sleeps out the rest of the frame's share of a second, or a long nap while the game is minimised.
    void WaitForNextFrame(bool minimised);

    /// The wall clock at the start of this frame.
    Ticks Now() const { return now; }
    /// Seconds since the previous frame, cut short after a stall.
    double UnscaledDeltaTime() const { return unscaledDeltaTime; }
    /// Seconds since the first frame.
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
    std::chrono::nanoseconds frameStart{};
    Ticks now = 0;
    double unscaledDeltaTime = 0;
    double unscaledTime = 0;
    std::uint64_t frameCount = 0;
};

} // namespace engine
