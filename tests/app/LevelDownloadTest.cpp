// The newer level list from the level server: one download at a time, and a valid list kept in the file cache.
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

} // namespace
} // namespace brindlemoor
