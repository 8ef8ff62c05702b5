// The cost of the 3-D world: the canyon's own scene and its HUD as a frame of the game draws them, at high quality
// (hard sun shadows, haze) in the phone-sized window, seen from the busiest point of the rail.
#include <cstdlib>

#include "DrawnFrames.h"
#include "engine/core/Engine.h"
#include "engine/render/Graphics.h"
#include "engine/render/ShadowMap.h"
#include "engine/scene/Scene.h"
#include "engine/system/Resources.h"
#include "world/map/CameraControls.h"
#include "world/map/CameraPath.h"

namespace {

using namespace engine;

constexpr int RUNS = 7;
constexpr long FRAMES = 30;
/// Places along the rail that are tried for the busiest.
constexpr int SAMPLES = 48;
constexpr int LOAD_FRAMES = 600;

/// The median milliseconds of a frame and the draw calls of one, or -1 each without the canyon.
std::pair<double, int> World() {
    static std::pair<double, int> measured{-1, -1};
    if (measured.second >= 0) return measured;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Engine engine(EngineOptions{.fixedFrameSeconds = 1.0 / 60, .seed = 1});
    if (!bench::DrawEveryFrame(engine) || !resources::MountContent()) return measured;
    ShadowMap::SetQuality(ShadowQuality::HARD);
    const SceneLoad world = Scenes::Load("CanyonScene");
    for (int i = 0; i < LOAD_FRAMES && !world.IsDone() && !world.Failed(); ++i) engine.Step();
    const SceneLoad hud = Scenes::Load("WorldUIScene", LoadMode::ADDITIVE);
    for (int i = 0; i < LOAD_FRAMES && !hud.IsDone() && !hud.Failed(); ++i) engine.Step();
    for (int i = 0; i < 5; ++i) engine.Step();
    auto* path = Scenes::FindObjectOfType<brindlemoor::CameraPath>();
    if (world.Failed() || !path || path->GetPathLength() <= 0) return measured;
    // Nobody drags: the rig stays where it is put.
    if (auto* controls = Scenes::FindObjectOfType<brindlemoor::CameraControls>()) controls->SetEnabled(false);
    const float length = path->GetPathLength();
    float busiest = 0;
    int most = -1;
    for (int sample = 0; sample < SAMPLES; ++sample) {
        const float distance = length * static_cast<float>(sample) / SAMPLES;
        path->SetDestination(distance, 0);
        engine.Step();
        engine.Step();
        if (Graphics::DrawCalls() > most) {
            most = Graphics::DrawCalls();
            busiest = distance;
        }
    }
    path->SetDestination(busiest, 0);
    for (int i = 0; i < 5; ++i) engine.Step();
    measured = bench::MeasureFrames(engine, RUNS, FRAMES);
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
