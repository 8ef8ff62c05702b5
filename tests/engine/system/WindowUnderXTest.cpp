// The real window under a virtual X display: a real click, a real close request and a real SIGTERM.
#include <csignal>
#include <cstdio>

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include "support/ChildProcess.h"
#include "support/CloseRequest.h"
#include "engine/system/FrameClock.h"
#include "engine/system/Input.h"
#include "engine/system/Window.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using testing::ChildProcess;

constexpr const char* GAME_TITLE = "Brindlemoor window test";
constexpr double LONGEST_RUN_SECONDS = 60;
constexpr auto PATIENCE = 20s;

// The child writes what it sees as lines beginning with '@', among gtest's own.
template <typename... Args>
void Say(fmt::format_string<Args...> format, Args&&... args) {
    std::printf("@%s\n", fmt::format(format, std::forward<Args>(args)...).c_str());
    std::fflush(stdout);
}

// A frame loop as the program runs it, in a child process; the tests below start it.
TEST(WindowChild, DISABLED_RunsUntilAskedToQuit) {
    auto window = Window::Open({.title = GAME_TITLE});
    if (!window) std::exit(1);
    Input input;
    FrameClock clock;
    Say("ready {} {}", window->DrawableSize().x, window->DrawableSize().y);
    for (;;) {
        clock.BeginFrame();
        input.Pump();
        for (const auto& event : input.Events()) {
            switch (event.kind) {
                case InputKind::POINTER_DOWN:
                    Say("down {} {} {}", event.pointer, event.position.x, event.position.y);
                    break;
                case InputKind::POINTER_UP:
                    Say("up {} {} {}", event.pointer, event.position.x, event.position.y);
                    break;
                case InputKind::KEY_DOWN:
                    if (event.key == Key::BACK) Say("back");
                    break;
                case InputKind::QUIT: Say("quit"); break;
                default: break;
            }
        }
        if (input.QuitRequested()) break;
        if (clock.UnscaledTime() > LONGEST_RUN_SECONDS) std::exit(3);
        const glm::ivec2 size = window->DrawableSize();
        glViewport(0, 0, size.x, size.y);
        glClearColor(0.1f, 0.5f, 0.3f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        window->Swap();
        clock.WaitForNextFrame(input.Minimised());
    }
    // Here the game runs its pause hooks, and then the program ends with 0.
    Say("paused");
}

// Runs a command to its end and gives its first line of output.
std::string RunToEnd(std::vector<std::string> command, const std::string& display) {
    ChildProcess child(std::move(command), {{"DISPLAY", display}});
    auto line = child.ReadLine(PATIENCE);
    EXPECT_EQ(child.Wait(PATIENCE), 0) << child.Errors();
    return line.value_or("");
}

class WindowUnderX : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!testing::OnPath("Xvfb") || !testing::OnPath("xdotool")) return;
        // -displayfd picks a free display number itself and writes it once the server is ready.
        server =
            new ChildProcess({"Xvfb", "-displayfd", "1", "-screen", "0", "800x600x24", "-nolisten", "tcp", "-noreset"});
        if (const auto number = server->ReadLine(PATIENCE)) display = ":" + *number;
    }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }
    void SetUp() override {
        if (!testing::OnPath("Xvfb") || !testing::OnPath("xdotool")) GTEST_SKIP() << "Xvfb and xdotool are needed";
        ASSERT_FALSE(display.empty()) << "Xvfb did not start: " << server->Errors();
    }

    ChildProcess StartGame() {
        return ChildProcess({"/proc/self/exe", "--gtest_filter=WindowChild.DISABLED_RunsUntilAskedToQuit",
                             "--gtest_also_run_disabled_tests"},
                            {{"DISPLAY", display}, {"SDL_VIDEODRIVER", std::nullopt}});
    }

    static inline ChildProcess* server = nullptr;
    static inline std::string display;
};

TEST_F(WindowUnderX, TakesARealClickAndEndsWithZeroWhenClosed) {
    ChildProcess game = StartGame();
    const auto ready = game.WaitFor("@ready ", PATIENCE);
    ASSERT_TRUE(ready) << game.Errors();
    int width = 0, height = 0;
    ASSERT_EQ(std::sscanf(ready->c_str(), "%d %d", &width, &height), 2);
    // A 600-pixel screen cannot hold 960: the window shrinks and keeps its shape.
    EXPECT_LE(height, 600);
    EXPECT_NEAR(static_cast<double>(width) / height, 540.0 / 960.0, 0.01);

    const std::string window =
        RunToEnd({"xdotool", "search", "--sync", "--name", fmt::format("^{}$", GAME_TITLE)}, display);
    ASSERT_FALSE(window.empty());
    RunToEnd({"xdotool", "mousemove", "--sync", "--window", window, "100", "200", "click", "1"}, display);
    // Pixel (100, 200) from the top left is the pixel whose centre is (100.5, height - 200.5) from the bottom left.
    EXPECT_EQ(game.WaitFor("@down ", PATIENCE), fmt::format("0 {} {}", 100.5, height - 200.5));
    EXPECT_EQ(game.WaitFor("@up ", PATIENCE), fmt::format("0 {} {}", 100.5, height - 200.5));

    RunToEnd({"xdotool", "key", "Escape"}, display);
    EXPECT_TRUE(game.WaitFor("@back", PATIENCE));

    ASSERT_TRUE(testing::AskWindowToClose(display, std::stoul(window)));
    EXPECT_TRUE(game.WaitFor("@quit", PATIENCE));
    EXPECT_TRUE(game.WaitFor("@paused", PATIENCE));
    EXPECT_EQ(game.Wait(PATIENCE), 0) << game.Errors();
}

TEST_F(WindowUnderX, EndsWithZeroOnSigterm) {
    ChildProcess game = StartGame();
    ASSERT_TRUE(game.WaitFor("@ready ", PATIENCE)) << game.Errors();
    kill(game.Pid(), SIGTERM);
    EXPECT_TRUE(game.WaitFor("@quit", PATIENCE));
    EXPECT_TRUE(game.WaitFor("@paused", PATIENCE));
    EXPECT_EQ(game.Wait(PATIENCE), 0) << game.Errors();
}

} // namespace
} // namespace engine
