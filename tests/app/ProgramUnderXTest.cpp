// The program itself in a real window under a virtual X display: it takes a real click, and a close request or
// SIGTERM ends it with 0 after its pause hooks have saved the game.
#include <csignal>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "engine/system/Preferences.h"
#include "support/ChildProcess.h"
#include "support/CloseRequest.h"

namespace brindlemoor {
namespace {

using namespace std::chrono_literals;
using engine::testing::ChildProcess;
using engine::testing::OnPath;

// Each wait gets this limit afresh, so a test that waits several times can run for much longer
// than 30 seconds.
constexpr auto PATIENCE = 30s;

// The game must lie beside the test program: its folder comes from the running executable's own
// link in /proc, so the working directory plays no part.
std::string Program() {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "brindlemoor").string();
}

// One X server serves the whole suite, while each test gets its own home folder, so no test finds
// a save that another one left.
class ProgramUnderX : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!OnPath("Xvfb") || !OnPath("xdotool")) return;
        // With -displayfd 1, Xvfb picks a free display itself and writes its number to standard
        // output once it is ready. Reading that line therefore both names the display and waits
        // for the server: "99" becomes ":99". If no line comes in time, display stays empty and
        // SetUp reports it.
        server = new ChildProcess({"Xvfb", "-displayfd", "1", "-screen", "0", "720x1280x24", "-nolisten", "tcp"});
        if (const auto number = server->ReadLine(PATIENCE)) display = ":" + *number;
    }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }
    void SetUp() override {
        // The suite's set-up returns early under the same condition and leaves server null, so
        // this skip must come before the next line, which reads the server's errors.
        if (!OnPath("Xvfb") || !OnPath("xdotool")) GTEST_SKIP() << "Xvfb and xdotool are needed";
        ASSERT_FALSE(display.empty()) << "Xvfb did not start: " << server->Errors();
        std::string pattern = (std::filesystem::temp_directory_path() / "brindlemoor-home-XXXXXX").string();
        // mkdtemp writes the folder's real name over the six X's in place. home is set only
        // afterwards, so after a skip or a failure here TearDown has nothing to remove.
        ASSERT_TRUE(mkdtemp(pattern.data()));
        home = pattern;
        // Not the first start, which shows the film before there is a game to save.
        std::filesystem::create_directories(home / "data" / "brindlemoor");
        engine::Preferences preferences(home / "data" / "brindlemoor" / "preferences.json");
        preferences.SetInt("IntroViewed", 1);
        ASSERT_TRUE(preferences.Save());
    }
    void TearDown() override {
        std::error_code ignored;
        if (!home.empty()) std::filesystem::remove_all(home, ignored);
    }

    ChildProcess StartGame() {
        return ChildProcess({Program()}, {{"DISPLAY", display},
                                          {"SDL_VIDEODRIVER", std::nullopt},
                                          {"SDL_AUDIODRIVER", "dummy"},
                                          {"XDG_DATA_HOME", (home / "data").string()},
                                          {"XDG_CACHE_HOME", (home / "cache").string()}});
    }

    /// The X id of the game's window, once it is mapped.
    std::string WindowId() {
        // --sync makes xdotool wait until a window matches, so the game must already be starting.
        // The name is a regular expression, anchored to match that exact title only.
        ChildProcess search({"xdotool", "search", "--sync", "--onlyvisible", "--name", "^Brindlemoor$"},
                            {{"DISPLAY", display}});
        const auto line = search.ReadLine(PATIENCE);
        EXPECT_EQ(search.Wait(PATIENCE), 0);
        return line.value_or("");
    }

    void Run(std::vector<std::string> command) {
        ChildProcess child(std::move(command), {{"DISPLAY", display}});
        EXPECT_EQ(child.Wait(PATIENCE), 0) << child.Errors();
    }

    /// Until the start-up's splash has gone, when there is a game to save.
    static bool WaitUntilStarted(ChildProcess& game) {
        const auto limit = std::chrono::steady_clock::now() + PATIENCE;
        while (std::chrono::steady_clock::now() < limit) {
            if (game.Errors().find("#PRELOAD#LoadingScreen.OnLoadingEnd") != std::string::npos) return true;
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }

    bool Saved() const { return std::filesystem::exists(home / "data" / "brindlemoor" / "Brindlemoor_0.savegame"); }

    static inline ChildProcess* server = nullptr;
    static inline std::string display;
    std::filesystem::path home;
};

TEST_F(ProgramUnderX, TakesAClickAndEndsWithZeroWhenItsWindowIsClosed) {
    ChildProcess game = StartGame();
    const std::string window = WindowId();
    ASSERT_FALSE(window.empty()) << game.Errors();
    ASSERT_TRUE(WaitUntilStarted(game)) << game.Errors();
    // With --window the point counts from the window's own corner, not the screen's; button 1 is
    // the left one.
    Run({"xdotool", "mousemove", "--sync", "--window", window, "200", "300", "click", "1"});
    Run({"xdotool", "key", "--window", window, "Escape"});
    // xdotool prints the id as a decimal number, which stoul turns back into the X id. The game
    // must still be running after the click and the Escape key.
    ASSERT_TRUE(engine::testing::AskWindowToClose(display, std::stoul(window)));
    EXPECT_EQ(game.Wait(PATIENCE), 0) << game.Errors();
    EXPECT_TRUE(Saved());
}

TEST_F(ProgramUnderX, EndsWithZeroOnSigterm) {
    ChildProcess game = StartGame();
    ASSERT_FALSE(WindowId().empty()) << game.Errors();
    ASSERT_TRUE(WaitUntilStarted(game)) << game.Errors();
    // Unhandled, SIGTERM would kill the process by signal before it could save, so both the 0 and
    // the save file show that the game handles it.
    kill(game.Pid(), SIGTERM);
    EXPECT_EQ(game.Wait(PATIENCE), 0) << game.Errors();
    EXPECT_TRUE(Saved());
}

} // namespace
} // namespace brindlemoor
