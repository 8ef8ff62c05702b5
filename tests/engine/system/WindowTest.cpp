#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include "support/ChildProcess.h"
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

// As a program's main would do it.
TEST(WindowChild, DISABLED_OpensOrSaysWhyNot) {
    std::exit(Window::Open() ? 0 : 1);
}

TEST(Window, WithoutDisplayOrOpenGlEs3TheProgramSaysWhyInOneSentenceAndFails) {
    struct Case {
        std::map<std::string, std::optional<std::string>> environment;
        const char* sentence;
    };
    const Case cases[] = {
        {{{"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", ":9876"}}, "needs a display"},
        {{{"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", std::nullopt}}, "needs a display"},
        // The driver offers only OpenGL ES 2.
        {{{"SDL_VIDEODRIVER", "offscreen"}, {"MESA_GLES_VERSION_OVERRIDE", "2.0"}}, "needs OpenGL ES 3.0"},
    };
    for (const auto& [environment, sentence] : cases) {
        SCOPED_TRACE(sentence);
        testing::ChildProcess program({"/proc/self/exe", "--gtest_filter=WindowChild.DISABLED_OpensOrSaysWhyNot",
                                       "--gtest_also_run_disabled_tests"},
                                      environment);
        EXPECT_EQ(program.Wait(std::chrono::seconds(20)), 1);
        const std::string errors = program.Errors();
        // One line of the program's own, whatever a sanitizer may add after it.
        int lines = 0;
        for (const auto line : std::views::split(errors, '\n')) {
            const std::string_view text(line.begin(), line.end());
            lines += text.starts_with("error: ") || text.starts_with("warning: ");
        }
        EXPECT_EQ(lines, 1) << errors;
        EXPECT_NE(errors.find(sentence), std::string::npos) << errors;
    }
}

} // namespace
} // namespace engine
