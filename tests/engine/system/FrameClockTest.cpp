/*
 * Checks how FrameClock measures frames, sleeps to hold a frame cap and limits long gaps. Most
 * tests run on FakeTime, where time passes only by adding to it or by sleeping, so results do not
 * depend on the machine's load. A frame is BeginFrame, then some work, then WaitForNextFrame; the
 * next BeginFrame measures the time since the last one.
 */
#include <gtest/gtest.h>

#include "engine/system/FrameClock.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// A steady clock that moves only when the game works or sleeps, and remembers every sleep.
struct FakeTime {
    std::chrono::nanoseconds now{};
    std::vector<std::chrono::nanoseconds> sleeps;

    // The functions keep a pointer to this object, so it must outlive the clock and stay in place.
    // A tick is 100 nanoseconds, hence the division of the wall time.
    FrameClock Clock() {
        return FrameClock(FrameClock::Source{
            .steady = [this] { return now; },
            .wall = [this] { return UNIX_EPOCH_TICKS + now.count() / 100; },
            .sleep =
                [this](std::chrono::nanoseconds duration) {
                    sleeps.push_back(duration);
                    now += duration;
                },
        });
    }
};

TEST(FrameClock, ASimulatedClockStepsTheSameEveryFrameAndNeverSleeps) {
    constexpr Ticks START = UNIX_EPOCH_TICKS + 1'700'000'000 * TICKS_PER_SECOND;
    auto clock = FrameClock::Simulated(START, 0.02);
    clock.BeginFrame();
    EXPECT_EQ(clock.Now(), START);
    EXPECT_EQ(clock.UnscaledDeltaTime(), 0);
    for (int frame = 0; frame < 50; ++frame) {
        clock.WaitForNextFrame(false);
        clock.BeginFrame();
        EXPECT_DOUBLE_EQ(clock.UnscaledDeltaTime(), 0.02);
    }
    // 50 steps of 0.02 seconds make exactly one second of ticks. The frame count is 51 because the
    // first BeginFrame, whose delta is 0, counts too.
    EXPECT_EQ(clock.Now(), START + TICKS_PER_SECOND);
    EXPECT_NEAR(clock.UnscaledTime(), 1.0, 1e-9);
    EXPECT_EQ(clock.FrameCount(), 51u);
}

TEST(FrameClock, TheCapSleepsOutEachFrameWithoutDrifting) {
    for (const int cap : {30, 60, 120}) {
        SCOPED_TRACE(cap);
        FakeTime time;
        auto clock = time.Clock();
        clock.SetFrameCap(cap);
        clock.BeginFrame();
        const auto start = time.now;
        for (int frame = 0; frame < cap; ++frame) {
            // Less than a frame's share at every cap tested (8.3 ms at 120), so each frame has to
            // sleep once. At 60 that sleep is about 16.7 - 3 = 13.7 ms.
            time.now += 3ms; // the frame's work
            clock.WaitForNextFrame(false);
            clock.BeginFrame();
        }
        // One second of frames takes one second, to the nanosecond's rounding.
        EXPECT_NEAR(std::chrono::duration<double>(time.now - start).count(), 1.0, 1e-6);
        EXPECT_EQ(time.sleeps.size(), static_cast<std::size_t>(cap));
        EXPECT_NEAR(clock.UnscaledDeltaTime(), 1.0 / cap, 1e-6);
    }
}

TEST(FrameClock, ASlowFrameIsNotSleptAfterAndDoesNotRushTheNext) {
    FakeTime time;
    auto clock = time.Clock();
    clock.SetFrameCap(60);
    clock.BeginFrame();
    // A frame's share is about 16.7 ms, so there is nothing left to sleep. The next frame must
    // still get its full share, a sleep of about 15.7 ms after 1 ms of work, and not be shortened
    // to catch up.
    time.now += 100ms; // far over its share
    clock.WaitForNextFrame(false);
    EXPECT_TRUE(time.sleeps.empty());
    clock.BeginFrame();
    time.now += 1ms;
    clock.WaitForNextFrame(false);
    ASSERT_EQ(time.sleeps.size(), 1u);
    EXPECT_NEAR(std::chrono::duration<double>(time.sleeps[0]).count(), 1.0 / 60 - 0.001, 1e-6);
}

TEST(FrameClock, AMinimisedGameNapsAndALongStallIsCutShort) {
    FakeTime time;
    auto clock = time.Clock();
    clock.SetFrameCap(0);
    clock.BeginFrame();
    clock.WaitForNextFrame(false);
    EXPECT_TRUE(time.sleeps.empty()); // no cap, no sleep
    clock.WaitForNextFrame(true);
    ASSERT_EQ(time.sleeps.size(), 1u);
    EXPECT_GE(time.sleeps[0], 50ms);

    // The stall reaches the game as a step of at most a quarter of a second, but never as zero.
    time.now += 30s;
    clock.BeginFrame();
    EXPECT_LE(clock.UnscaledDeltaTime(), 0.25);
    EXPECT_GT(clock.UnscaledDeltaTime(), 0);
}

TEST(FrameClock, TheRealClockReadsTheWallClockInTicksFromYearOne) {
    FrameClock clock;
    clock.BeginFrame();
    const auto unixSeconds = (clock.Now() - UNIX_EPOCH_TICKS) / TICKS_PER_SECOND;
    const auto expected =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    // The margin covers the cut to whole seconds and the time between the two readings.
    EXPECT_NEAR(static_cast<double>(unixSeconds), static_cast<double>(expected), 2.0);
}

} // namespace
} // namespace engine
