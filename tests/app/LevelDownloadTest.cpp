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

TEST(LevelDownload, ADownloadedListReplacesTheLevelsAndIsCachedForAnHour) {
    testing::LoopbackServer server;
    server.server.Get("/brindlemoor/levels/update.php", [&server](const httplib::Request&, httplib::Response& answer) {
        ++server.requests;
        answer.set_content(std::string(LIST), "text/xml");
    });
    server.Start();
    testing::Shell shell;
    ASSERT_TRUE(shell.Boot());
    auto& model = shell.GetModel();
    const_cast<Settings&>(model.Settings()).levelServer = server.Address("/");

    const auto download = model.CacheLevels(true);
    EXPECT_TRUE(model.CacheLevels(true).IsRunning()); // the same download, not a second one
    ASSERT_TRUE(shell.RunUntil(
        [&download] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return !download.IsRunning();
        },
        5000));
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
TEST(LevelDownload, AStoppedDownloadOrAFailedCacheWriteLetsTheNextOneStart) {
    testing::LoopbackServer server;
    server.server.Get("/brindlemoor/levels/update.php", [&server](const httplib::Request&, httplib::Response& answer) {
        ++server.requests;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        answer.set_content(std::string(LIST), "text/xml");
    });
    server.Start();
    testing::Shell shell;
    ASSERT_TRUE(shell.Boot());
    auto& model = shell.GetModel();
    const_cast<Settings&>(model.Settings()).levelServer = server.Address("/");
    const auto finish = [&shell](const engine::RoutineHandle& download) {
        return shell.RunUntil(
            [&download] {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return !download.IsRunning();
            },
            5000);
    };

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
    ASSERT_TRUE(finish(uncached));
    EXPECT_EQ(model.Levels().Levels().size(), 1u);
    EXPECT_TRUE(std::ranges::any_of(
        shell.log.Problems(), [](const std::string& line) { return line.starts_with("$Model# Levels not cached"); }));

    const auto again = model.CacheLevels(false);
    ASSERT_TRUE(again.IsRunning());
    ASSERT_TRUE(finish(again));
}

} // namespace
} // namespace brindlemoor
