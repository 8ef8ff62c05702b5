// The game's own frame as the drawn benchmarks measure it: the engine's window, drawn by the renderer and shown by
// the engine, then waited for, so that nothing of one frame is left for the next.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "Bench.h"
#include "engine/core/Engine.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/system/Window.h"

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

/// The floor that every frame pays: a clear, one full-window textured quad and a swap, drawn to the end.
class FloorFrame {
public:
    FloorFrame() {
        std::vector<std::uint8_t> pixels(SIDE * SIDE * 4);
        for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 7);
        texture = engine::Texture::Create({SIDE, SIDE}, engine::TextureFormat::RGBA8, pixels);
    }

    void Draw(engine::Window& window) {
        const glm::ivec2 size = engine::Graphics::ScreenSize();
        engine::ViewUniforms view;
        view.projection = glm::ortho(0.0f, float(size.x), 0.0f, float(size.y), -1.0f, 1.0f);
        view.viewProjection = view.projection;
        view.viewport = {0, 0, size.x, size.y};
        engine::Graphics::BeginFrame();
        const glm::vec4 clear(0.2f, 0.3f, 0.4f, 1);
        engine::Graphics::Clear(&clear, true, true);
        list.Clear();
        auto corners = list.AddQuads({.texture = texture.get()}, {}, 1);
        corners[0] = {{0, 0, 0}, {0, 1}};
        corners[1] = {{size.x, 0, 0}, {1, 1}};
        corners[2] = {{size.x, size.y, 0}, {1, 0}};
        corners[3] = {{0, size.y, 0}, {0, 0}};
        list.Draw(view);
        engine::Graphics::EndFrame();
        window.Swap();
        engine::Graphics::Finish();
    }

private:
    static constexpr int SIDE = 512;
    std::shared_ptr<engine::Texture> texture;
    engine::DrawList list;
};

} // namespace bench
