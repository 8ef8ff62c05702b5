// Frame time and the clock, supplied by the engine so that a test can drive them. Chance is SharedRandom()
// (engine/system/Random.h), seeded by the engine.
#pragma once

#include <cstdint>

namespace engine::Time {

/// Scaled seconds of this frame (0 while paused), and the unscaled ones.
float DeltaTime();
float UnscaledDeltaTime();
/// Scaled and unscaled seconds since the engine started.
double Elapsed();
double UnscaledElapsed();
float TimeScale();
void SetTimeScale(float scale);
std::int64_t FrameCount();

/// The clock: 100 ns ticks since 0001-01-01 00:00 UTC.
std::int64_t NowTicks();
constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;
/// Ticks of the Unix epoch, 1970-01-01 UTC.
constexpr std::int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;

/// The frame cap (30, 60, 120); a minimised game sleeps.
int TargetFrameRate();
void SetTargetFrameRate(int framesPerSecond);

} // namespace engine::Time
