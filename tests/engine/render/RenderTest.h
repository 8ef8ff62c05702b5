// A real OpenGL ES 3 context for the drawing tests: an offscreen window per test suite, and helpers to look at
// what was drawn.
#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/system/Picture.h"
#include "engine/system/Resources.h"
#include "engine/system/TestSupport.h"
#include "engine/system/Window.h"

namespace engine::test {

using Rgba = std::array<int, 4>;

/// The pixel at (x, y) from the bottom-left of a picture read back from a target.
inline Rgba At(const Picture& picture, int x, int y) {
    const auto pixel = picture.At(x, picture.height - 1 - y);
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

/// Writes the picture to $BRINDLEMOOR_TEST_PICTURES/<name>.png when that folder is given, to be looked at.
inline void Keep(const Picture& picture, const std::string& name) {
    const char* folder = std::getenv("BRINDLEMOOR_TEST_PICTURES");
    if (!folder || !*folder) return;
    std::filesystem::create_directories(folder);
    const auto png = EncodePng(picture);
    std::ofstream(std::filesystem::path(folder) / (name + ".png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

class RenderTest : public ::testing::Test {
public:
    static constexpr glm::ivec2 WINDOW_SIZE{160, 240};

    static void SetUpTestSuite() {
        window = Window::Open({.title = "render test", .size = WINDOW_SIZE, .offscreen = true, .hidden = true});
        if (window) Graphics::Start(window->DrawableSize());
    }
    static void TearDownTestSuite() {
        Graphics::Stop();
        window.reset();
    }

protected:
    void SetUp() override {
        ASSERT_TRUE(window) << "no offscreen OpenGL ES 3 context";
        Graphics::SetScreenSize(window->DrawableSize());
        Graphics::BeginFrame();
    }

    static glm::ivec2 Screen() { return Graphics::ScreenSize(); }

    /// A texture of one colour (straight alpha).
    static std::shared_ptr<Texture> Solid(Rgba color, glm::ivec2 size = {4, 4}) {
        std::vector<std::uint8_t> pixels;
        for (int i = 0; i < size.x * size.y; ++i)
            for (int channel : color) pixels.push_back(static_cast<std::uint8_t>(channel));
        return Texture::Create(size, TextureFormat::RGBA8, pixels, {.filter = TextureFilter::NEAREST});
    }

    static inline std::unique_ptr<Window> window;
};

/// A content folder of the test's own, mounted while it lives; atlases are forgotten when it goes.
class TestContent {
public:
    TestContent() { Sprites::Clear(); }
    ~TestContent() { Sprites::Clear(); }

    void Write(const std::string& path, std::string_view text) {
        std::filesystem::create_directories((root / path).parent_path());
        std::ofstream(root / path, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    void Write(const std::string& path, const Picture& picture) {
        const auto png = EncodePng(picture);
        Write(path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
    }
    bool Mount() { return resources::MountContent(root.Path().string()); }
    const std::filesystem::path& Root() const { return root.Path(); }

    /// A picture of `size` filled by `paint(x, y)` (y from the top), straight alpha.
    template <typename Painter>
    static Picture Paint(glm::ivec2 size, Painter paint) {
        Picture picture{size.x, size.y, {}};
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x)
                for (int channel : paint(x, y)) picture.pixels.push_back(static_cast<std::uint8_t>(channel));
        return picture;
    }

private:
    testing::TemporaryFolder root;
};

/// A headless engine on a simulated clock with one empty scene, drawn by hand on the suite's context.
class SceneRenderTest : public RenderTest {
protected:
    SceneRenderTest() : engine(EngineOptions{.headless = true, .fixedFrameSeconds = 1.0 / 60, .seed = 1}) {}
    ~SceneRenderTest() override = default;

    Node& Add(std::string name = "Node") { return scene->AddRoot(std::move(name)); }

    Engine engine;
    Scene* scene = &Scenes::Create("render test");
};

/// The screen pixel under a world point, as the camera sees it.
inline Rgba Under(const Picture& picture, const Camera& camera, glm::vec3 world) {
    const glm::vec3 screen = camera.WorldToScreenPoint(world);
    return At(picture, static_cast<int>(screen.x), static_cast<int>(screen.y));
}

/// A scene seen by one orthographic camera ten units in front of it, two world units high, on `background`.
class FlatSceneRenderTest : public SceneRenderTest {
protected:
    explicit FlatSceneRenderTest(Color background = {0, 0, 0, 1}) {
        Node& node = Add("Camera");
        node.SetLocalPosition({0, 0, -10});
        camera = &node.AddComponent<Camera>();
        camera->SetProjection(ProjectionKind::ORTHOGRAPHIC);
        camera->SetOrthographicSize(1);
        camera->SetBackground(background);
    }

    Rgba Under(const Picture& picture, glm::vec3 world) const { return test::Under(picture, *camera, world); }

    Camera* camera = nullptr;
};

/// Channels within `tolerance` of each other.
inline bool Near(const Rgba& a, const Rgba& b, int tolerance = 2) {
    for (std::size_t i = 0; i < 4; ++i)
        if (std::abs(a[i] - b[i]) > tolerance) return false;
    return true;
}

} // namespace engine::test
