// The cost of a drawn frame: the floor that every frame pays (a clear, one full-window textured quad and a swap), and
// a busy screen of a thousand moving, tweened sprites and fifty labels.
#include "DrawnFrames.h"
#include "engine/core/Engine.h"
#include "engine/render/Graphics.h"
#include "engine/render/MovingSpritesScene.h"
#include "engine/scene/Scene.h"
#include "engine/system/Window.h"
#include "engine/text/TestFonts.h"

namespace {

using namespace engine;

constexpr int RUNS = 7;
constexpr long FRAMES = 60;

/// Draws offscreen, with no display.
void Offscreen() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
}

BENCH("frame.floor", "ms") {
    Offscreen();
    auto window = Window::Open({.title = "bench", .size = {540, 960}, .offscreen = true, .hidden = true});
    if (!window || !Graphics::Start(window->DrawableSize())) return -1;
    double milliseconds = -1;
    {
        bench::FloorFrame floor;
        floor.Draw(*window);
        milliseconds = bench::MedianNanosecondsPerCall(RUNS, FRAMES, [&] { floor.Draw(*window); }) / 1e6;
    }
    Graphics::Stop();
    return milliseconds;
}

/// Runs the busy screen; gives the median milliseconds of a frame and the draw calls of the last.
std::pair<double, int> MovingSprites() {
    static std::pair<double, int> measured{-1, -1};
    if (measured.second >= 0) return measured;
    Offscreen();
    FontSet fonts({{Font::FromBytes(test::FontFile({"Comfortaa-Bold.ttf"}))}});
    Engine engine(EngineOptions{.fixedFrameSeconds = 1.0 / 60, .seed = 1});
    if (!bench::DrawEveryFrame(engine)) return measured;
    test::MovingSpritesScene scene(fonts);
    for (int i = 0; i < 10; ++i) engine.Step();
    measured = bench::MeasureFrames(engine, RUNS, FRAMES);
    Scenes::UnloadAll();
    return measured;
}

BENCH("sprites.frame", "ms") {
    return MovingSprites().first;
}

BENCH("sprites.frame.draws", "calls") {
    return MovingSprites().second;
}

} // namespace
