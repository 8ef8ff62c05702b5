// Frame time and the clock, supplied by the engine so that a test can drive them. Chance is SharedRandom()
// (engine/system/Random.h), seeded by the engine.
#pragma once

#include <cstdint>

namespace engine {

/// A moment as 100 ns ticks since 0001-01-01 00:00 UTC.
using Ticks = std::int64_t;
inline constexpr Ticks TICKS_PER_SECOND = 10'000'000;
/// Ticks of the Unix epoch, 1970-01-01 00:00 UTC.
inline constexpr Ticks UNIX_EPOCH_TICKS = 621'355'968'000'000'000;

} // namespace engine

namespace engine::Time {

using engine::TICKS_PER_SECOND;
using engine::UNIX_EPOCH_TICKS;

/// Scaled seconds of this frame (0 while the time scale is 0), and the unscaled ones.
float DeltaTime();
float UnscaledDeltaTime();
/// Scaled and unscaled seconds since the engine started.
double Elapsed();
double UnscaledElapsed();
float TimeScale();
void SetTimeScale(float scale);
std::int64_t FrameCount();

/// The clock, which stands still within a frame.
Ticks NowTicks();

/// The frame cap (30, 60, 120); a minimised game sleeps.
int TargetFrameRate();
void SetTargetFrameRate(int framesPerSecond);

} // namespace engine::Time
