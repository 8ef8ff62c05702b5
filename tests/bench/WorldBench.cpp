// The cost of the 3-D world: the whole canyon as a frame of the game draws it, at high quality (hard sun shadows, haze)
// in the phone-sized window, seen from the busiest point of the rail.
#include <cstdlib>

#include "Bench.h"
#include "engine/core/Engine.h"
#include "engine/render/CanyonScene.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShadowMap.h"
#include "engine/scene/Scene.h"
#include "engine/system/Resources.h"

namespace {

using namespace engine;

constexpr int RUNS = 7;
constexpr long FRAMES = 30;

/// The median milliseconds of a frame and the draw calls of one, or -1 each without the canyon's models.
std::pair<double, int> World() {
    static std::pair<double, int> measured{-1, -1};
    if (measured.second >= 0) return measured;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Engine engine(EngineOptions{.fixedFrameSeconds = 1.0 / 60, .seed = 1});
    if (!engine.Ready() || !resources::MountContent()) return measured;
    RenderSystem::Install(engine);
    engine.AddPhaseHandler(Phase::END_OF_FRAME, [] { Graphics::Finish(); });
    ShadowMap::SetQuality(ShadowQuality::HARD);
    test::CanyonScene canyon;
    if (!canyon.Ready()) return measured;
    // The point of the rail where a frame costs the most draws.
    int busiest = 0, most = -1;
    for (int point = 0; point < canyon.RailPoints(); ++point) {
        canyon.LookFrom(point);
        engine.Step();
        engine.Step();
        if (Graphics::DrawCalls() > most) {
            most = Graphics::DrawCalls();
            busiest = point;
        }
    }
    canyon.LookFrom(busiest);
    for (int i = 0; i < 5; ++i) engine.Step();
    const double nanoseconds =
        bench::MedianOf(RUNS, [&engine] { return bench::NanosecondsPerCall(FRAMES, [&engine] { engine.Step(); }); });
    measured = {nanoseconds / 1e6, Graphics::DrawCalls()};
    Scenes::UnloadAll();
    return measured;
}

BENCH("frame.world", "ms") {
    return World().first;
}

BENCH("draws.world", "calls") {
    return World().second;
}

} // namespace
