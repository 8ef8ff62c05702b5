// The game's own frame as the drawn benchmarks measure it: the engine's window, drawn by the renderer and shown by
// the engine, then waited for, so that nothing of one frame is left for the next.
#pragma once

#include <utility>

#include "Bench.h"
#include "engine/core/Engine.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"

namespace bench {

/// Makes every frame of `engine` drawn and waited for; false when it has no window to draw in.
inline bool DrawEveryFrame(engine::Engine& engine) {
    if (!engine.Ready()) return false;
    engine::RenderSystem::Install(engine);
    engine.AddPhaseHandler(engine::Phase::END_OF_FRAME, [] { engine::Graphics::Finish(); });
    return true;
}

/// The median milliseconds of a frame over `runs` runs of `frames` frames, and the draw calls of the last.
inline std::pair<double, int> MeasureFrames(engine::Engine& engine, int runs, long frames) {
    const double nanoseconds = MedianNanosecondsPerCall(runs, frames, [&engine] { engine.Step(); });
    return {nanoseconds / 1e6, engine::Graphics::DrawCalls()};
}

} // namespace bench
