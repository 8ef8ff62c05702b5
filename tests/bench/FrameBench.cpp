// The cost of a drawn frame: the floor that every frame pays (a clear, one full-window textured quad and a swap), and
// a busy screen of a thousand moving, tweened sprites and fifty labels.
#include <glm/gtc/matrix_transform.hpp>

#include "DrawnFrames.h"
#include "engine/core/Engine.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/render/MovingSpritesScene.h"
#include "engine/render/Texture.h"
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

/// A whole frame: drawn, shown, and waited for, so that nothing of it is left for the next.
void Show(Window& window) {
    window.Swap();
    Graphics::Finish();
}

BENCH("frame.floor", "ms") {
    Offscreen();
    auto window = Window::Open({.title = "bench", .size = {540, 960}, .offscreen = true, .hidden = true});
    if (!window || !Graphics::Start(window->DrawableSize())) return -1;
    const glm::ivec2 size = Graphics::ScreenSize();
    std::vector<std::uint8_t> pixels(512 * 512 * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 7);
    auto texture = Texture::Create({512, 512}, TextureFormat::RGBA8, pixels);
    DrawList list;
    ViewUniforms view;
    view.projection = glm::ortho(0.0f, float(size.x), 0.0f, float(size.y), -1.0f, 1.0f);
    view.viewProjection = view.projection;
    view.viewport = {0, 0, size.x, size.y};
    const auto frame = [&] {
        Graphics::BeginFrame();
        const glm::vec4 clear(0.2f, 0.3f, 0.4f, 1);
        Graphics::Clear(&clear, true, true);
        list.Clear();
        auto corners = list.AddQuads({.texture = texture.get()}, {}, 1);
        corners[0] = {{0, 0, 0}, {0, 1}};
        corners[1] = {{size.x, 0, 0}, {1, 1}};
        corners[2] = {{size.x, size.y, 0}, {1, 0}};
        corners[3] = {{0, size.y, 0}, {0, 0}};
        list.Draw(view);
        Graphics::EndFrame();
        Show(*window);
    };
    frame();
    const double milliseconds = bench::MedianNanosecondsPerCall(RUNS, FRAMES, frame) / 1e6;
    texture.reset();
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
