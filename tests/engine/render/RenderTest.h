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

#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "engine/system/Picture.h"
#include "engine/system/Window.h"

namespace engine::test {

using Rgba = std::array<int, 4>;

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

    /// The pixel at (x, y) from the bottom-left of a picture read back from the current target.
    static Rgba At(const Picture& picture, int x, int y) {
        const auto pixel = picture.At(x, picture.height - 1 - y);
        return {pixel[0], pixel[1], pixel[2], pixel[3]};
    }

    /// Writes the picture to $BRINDLEMOOR_TEST_PICTURES/<name>.png when that folder is given, to be looked at.
    static void Keep(const Picture& picture, const std::string& name) {
        const char* folder = std::getenv("BRINDLEMOOR_TEST_PICTURES");
        if (!folder || !*folder) return;
        std::filesystem::create_directories(folder);
        const auto png = EncodePng(picture);
        std::ofstream(std::filesystem::path(folder) / (name + ".png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }

    /// A texture of one colour (straight alpha).
    static std::shared_ptr<Texture> Solid(Rgba color, glm::ivec2 size = {4, 4}) {
        std::vector<std::uint8_t> pixels;
        for (int i = 0; i < size.x * size.y; ++i)
            for (int channel : color) pixels.push_back(static_cast<std::uint8_t>(channel));
        return Texture::Create(size, TextureFormat::RGBA8, pixels, {.filter = TextureFilter::NEAREST});
    }

    static inline std::unique_ptr<Window> window;
};

/// Channels within `tolerance` of each other.
inline bool Near(const Rgba& a, const Rgba& b, int tolerance = 2) {
    for (std::size_t i = 0; i < 4; ++i)
        if (std::abs(a[i] - b[i]) > tolerance) return false;
    return true;
}

} // namespace engine::test
