// The engine's side of the clock: only the frame loop moves time.
#pragma once

#include <cstdint>
#include <optional>

namespace engine::Time::detail {

/// Starts the clock at frame 0. Simulated ticks start at `startTicks`, or at the real time when it is unset.
void Reset(std::optional<std::int64_t> startTicks, bool simulated);
/// Begins a frame that lasted `unscaledSeconds` and started at `nowTicks`.
void BeginFrame(double unscaledSeconds, std::int64_t nowTicks);

} // namespace engine::Time::detail
