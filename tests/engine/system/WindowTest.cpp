#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "engine/system/Input.h"
#include "engine/system/Window.h"

namespace engine {
namespace {

// Real pixels without a display: the offscreen driver draws through EGL.
TEST(Window, DrawsRealPixelsOffscreenAndReadsThemBack) {
    auto window = Window::Open({.title = "offscreen", .offscreen = true});
    ASSERT_TRUE(window) << "no offscreen OpenGL ES 3";
    const glm::ivec2 size = window->DrawableSize();
    EXPECT_LE(size.y, 960);
    EXPECT_NEAR(static_cast<double>(size.x) / size.y, 540.0 / 960.0, 0.01); // shrunk, if at all, in shape

    glViewport(0, 0, size.x, size.y);
    glClearColor(0.2f, 0.4f, 0.8f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 10, 20); // the bottom-left corner, as the game counts
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    const Picture picture = window->ReadPixels();
    window->Swap();
    ASSERT_EQ(picture.width, size.x);
    ASSERT_EQ(picture.height, size.y);
    const auto pixel = [&](int x, int y) {
        const auto p = picture.At(x, y);
        return std::vector<int>{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(pixel(size.x / 2, size.y / 2), (std::vector{51, 102, 204, 255}));
    // Rows of a picture count from the top, so the corner drawn at the bottom is found at the last rows.
    EXPECT_EQ(pixel(0, size.y - 1), (std::vector{255, 0, 0, 255}));
    EXPECT_EQ(pixel(9, size.y - 20), (std::vector{255, 0, 0, 255}));
    EXPECT_EQ(pixel(10, size.y - 1), (std::vector{51, 102, 204, 255}));
    EXPECT_EQ(pixel(0, 0), (std::vector{51, 102, 204, 255}));
}

TEST(Window, NoDisplayIsOneClearSentenceAndNoWindow) {
    const char* display = std::getenv("DISPLAY");
    const std::string saved = display ? display : "";
    setenv("DISPLAY", ":9999", 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    testing::LogRecorder log;
    auto window = Window::Open();
    unsetenv("SDL_VIDEODRIVER");
    if (display) {
        setenv("DISPLAY", saved.c_str(), 1);
    } else {
        unsetenv("DISPLAY");
    }
    EXPECT_FALSE(window);
    ASSERT_EQ(log.Problems().size(), 1u);
    EXPECT_NE(log.Problems()[0].find("needs a display"), std::string::npos) << log.Problems()[0];
}

} // namespace
} // namespace engine
