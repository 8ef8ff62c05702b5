// The newer level list from the level server: one download at a time, and a valid list kept in the file cache.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "app/Cacher.h"
#include "app/LoopbackServer.h"
#include "app/Settings.h"
#include "app/ShellFixture.h"

namespace brindlemoor {
namespace {

constexpr std::string_view LIST = R"(<Response><Levels><Level id="41" world="farm"/></Levels></Response>)";

// The game with a level server of its own on the loopback address, which answers a little later, as a real one does.
class LevelDownloads : public ::testing::Test {
protected:
    void SetUp() override {
        server.server.Get("/brindlemoor/levels/update.php", [this](const httplib::Request&, httplib::Response& answer) {
            ++server.requests;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            answer.set_content(std::string(LIST), "text/xml");
        });
        server.Start();
        ASSERT_TRUE(shell.Boot());
        const_cast<Settings&>(GetModel().Settings()).levelServer = server.Address("/");
    }

    Model& GetModel() { return shell.GetModel(); }

    /// Runs the game until the download is over; false when it is not in five seconds.
    bool Finish(const engine::RoutineHandle& download) {
        return shell.RunUntil(
            [&download] {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return !download.IsRunning();
            },
            5000);
    }

    testing::LoopbackServer server;
    testing::Shell shell;
};

TEST_F(LevelDownloads, ADownloadedListReplacesTheLevelsAndIsCachedForAnHour) {
    auto& model = GetModel();
    const auto download = model.CacheLevels(true);
    EXPECT_TRUE(model.CacheLevels(true).IsRunning()); // the same download, not a second one
    ASSERT_TRUE(Finish(download));
    EXPECT_EQ(server.requests, 1);
    ASSERT_EQ(model.Levels().Levels().size(), 1u);

    const auto cached = Controller::Cacher()->GetFile(LevelList::CACHE_FILE);
    ASSERT_TRUE(cached.file);
    std::ostringstream text;
    text << std::ifstream(*cached.file).rdbuf();
    EXPECT_EQ(text.str(), LIST);
    EXPECT_NEAR(double(cached.expiration - model.Now()) / engine::TICKS_PER_SECOND, 3600.0, 61.0);
}

// A download stopped half-way by a world that starts, or ended by a cache that cannot be written, is over: the
// next request starts a new one rather than waiting on it for good.
TEST_F(LevelDownloads, AStoppedDownloadOrAFailedCacheWriteLetsTheNextOneStart) {
    auto& model = GetModel();
    const auto stopped = model.CacheLevels(true);
    shell.Step();
    model.WorldLoaded();
    EXPECT_FALSE(stopped.IsRunning());

    // The cache's folder is taken by a file, so the list cannot be kept.
    const auto root = Controller::Cacher()->Root();
    std::filesystem::remove_all(root);
    std::ofstream(root) << "in the way";
    const auto uncached = model.CacheLevels(true);
    ASSERT_TRUE(uncached.IsRunning());
    ASSERT_TRUE(Finish(uncached));
    EXPECT_EQ(model.Levels().Levels().size(), 1u);
    EXPECT_TRUE(std::ranges::any_of(
        shell.log.Problems(), [](const std::string& line) { return line.starts_with("$Model# Levels not cached"); }));

    const auto again = model.CacheLevels(false);
    ASSERT_TRUE(again.IsRunning());
    ASSERT_TRUE(Finish(again));
}

} // namespace
} // namespace brindlemoor
