// The real program killed at random moments while it saves never leaves a save that fails to load.
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "app/save/SaveBuffer.h"
#include "app/save/SaveFile.h"
#include "engine/system/TestSupport.h"
#include "support/ChildProcess.h"

namespace brindlemoor {
namespace {

using namespace std::chrono_literals;

// Run 0 comes on top of these, so the game starts 25 times.
constexpr int KILLS = 24;

std::filesystem::path Program() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "brindlemoor";
}

/// How many start-ups have finished: each one reports its loading time.
int StartUps(const std::filesystem::path& analytics) {
    const std::string text = engine::testing::ReadFile(analytics);
    int count = 0;
    // The quotes are part of the search, so a longer name that merely contains these words does
    // not count. Each search resumes one character after the last match.
    for (std::size_t at = text.find("\"loading_end\""); at != std::string::npos;
         at = text.find("\"loading_end\"", at + 1))
        ++count;
    return count;
}

TEST(SaveUnderKill, EverySaveLeftBehindLoads) {
    ASSERT_TRUE(std::filesystem::exists(Program())) << Program();
    engine::testing::TemporaryFolder home;
    const auto data = home / "data" / "brindlemoor";
    // Every run gets the same home, so each start-up after the first meets the save that the run
    // before it left.
    const std::map<std::string, std::optional<std::string>> environment{{"XDG_DATA_HOME", (home / "data").string()},
                                                                        {"XDG_CACHE_HOME", (home / "cache").string()},
                                                                        {"SDL_VIDEODRIVER", "offscreen"},
                                                                        {"SDL_AUDIODRIVER", "dummy"},
                                                                        {"DISPLAY", std::nullopt},
                                                                        {"WAYLAND_DISPLAY", std::nullopt}};
    // The fixed seed repeats the same delays in every test run; where in the save each kill lands
    // still depends on the machine.
    std::mt19937 random(20260101);
    std::uniform_int_distribution<int> delayMicroseconds(0, 4000);

    for (int run = 0; run <= KILLS; ++run) {
        engine::testing::ChildProcess game({Program().string()}, environment);
        ASSERT_TRUE(game.Started());
        // A start-up on a busy machine, under the sanitizers, can take a good while.
        const auto limit = std::chrono::steady_clock::now() + 120s;
        // The analytics file grows over all the runs, and each earlier run was counted before it
        // was killed. Run 3 therefore waits for the fourth "loading_end". Signalling sooner could
        // hit a game that has nothing to save yet.
        while (StartUps(data / "analytics.jsonl") <= run && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(2ms);
        ASSERT_GT(StartUps(data / "analytics.jsonl"), run) << game.Errors();

        // Asked to end, the game saves; killed while it does, it must still leave a whole save.
        kill(game.Pid(), SIGTERM);
        // The first run may end in peace, which guarantees a whole save on disk. Without it, an
        // early kill in run 1 could leave no file at all, and the existence check below would fail
        // for the wrong reason.
        if (run == 0) {
            ASSERT_EQ(game.Wait(60s), 0) << game.Errors();
        } else {
            // A delay of 0 to 4 milliseconds lets the kill fall before, during or after the write.
            // The exit code is not checked, as either signal's ending is acceptable.
            std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
            kill(game.Pid(), SIGKILL);
            // Waits for the process to be gone, so the file is not read while it is still being
            // written.
            game.Wait(10s);
        }

        const auto path = data / SaveFile::SAVE_FILE;
        ASSERT_TRUE(std::filesystem::exists(path)) << "after run " << run;
        const std::string bytes = engine::testing::ReadFile(path);
        // The span only views the string's memory, so bytes must stay alive and unchanged until
        // both checks are done.
        const std::span<const std::uint8_t> save(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        ASSERT_EQ(SaveBuffer::Check(save), SaveBuffer::Verdict::GOOD) << "after run " << run;
        ASSERT_TRUE(SaveBuffer::Read(save, {}));
    }
    // Looks once, after all the runs: a leftover file with this suffix fails the test even if
    // every save checked above was good.
    for (const auto& entry : std::filesystem::directory_iterator(data))
        EXPECT_EQ(entry.path().filename().string().find(SaveFile::REJECTED_SUFFIX), std::string::npos)
            << entry.path().filename();
}

} // namespace
} // namespace brindlemoor
