// The file cache's expiry folders and the picture cache of web addresses.
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "app/Cacher.h"
#include "app/LoopbackServer.h"
#include "app/TextureCacher.h"
#include "app/WebClient.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/system/Folders.h"
#include "engine/system/Picture.h"
#include "engine/system/TestSupport.h"

namespace brindlemoor {
namespace {

constexpr engine::Ticks MINUTE = 60 * engine::Time::TICKS_PER_SECOND;
/// 2026-01-01 00:00 UTC.
constexpr engine::Ticks NEW_YEAR = 639'028'224'000'000'000;

class Cache : public ::testing::Test {
protected:
    // The folders are redirected before Start, so whatever the engine and the cache write during a
    // test lands under the temporary home.
    Cache() {
        engine::SetFolders(home / "data", home / "cache");
        Start(NEW_YEAR);
    }
    // The engine goes first, while the folders it was using are still in force; putting the
    // defaults back first would let its shutdown work with other paths.
    ~Cache() override {
        engine.reset();
        engine::SetFolders({}, {});
    }

    // Boots a fresh engine with its clock at `now`. The home folder is left as it is, so a second
    // call acts as a later run of the game over the same cached files. The old engine is released
    // before the new one is made, so the two never overlap, and any Cacher or TextureCacher
    // pointer taken before the call is stale afterwards.
    void Start(engine::Ticks now) {
        engine.reset();
        engine = std::make_unique<engine::Engine>(
            engine::EngineOptions{.headless = true, .fixedFrameSeconds = 1.0 / 60, .startTicks = now});
        auto& node = engine::Scenes::Create("Cache").AddRoot("Services");
        node.AddComponent<WebClient>();
        cacher = &node.AddComponent<Cacher>();
        pictures = &node.AddComponent<TextureCacher>();
        engine->Step();
        cacher->Init();
    }

    // Steps the engine for at most 3000 frames, sleeping a millisecond after each so that the
    // server thread gets real time to answer. The condition is tested once more at the end,
    // because the last frame may have fulfilled it.
    template <typename Condition>
    bool RunUntil(Condition condition) {
        for (int frame = 0; frame < 3000 && !condition(); ++frame) {
            engine->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return condition();
    }

    engine::testing::TemporaryFolder home;
    engine::testing::LogRecorder log;
    std::unique_ptr<engine::Engine> engine;
    Cacher* cacher = nullptr;
    TextureCacher* pictures = nullptr;
};

// Minute counts here lie between 2^24 and 2^25, where neighbouring floats are 2 apart. 29453761
// falls halfway between two of them and rounds to the one with the even mantissa, 29453760, so the
// first minute after NEW_YEAR shares its number and the second gets 29453762.
TEST(CacheFolders, AreNamedByTheExpiryMinuteThroughASingleFloat) {
    EXPECT_EQ(Cacher::UnixMinutes(NEW_YEAR), 29453760);
    EXPECT_EQ(Cacher::UnixMinutes(NEW_YEAR + MINUTE), 29453760);
    EXPECT_EQ(Cacher::UnixMinutes(NEW_YEAR + 2 * MINUTE), 29453762);
}

TEST_F(Cache, AFileIsFoundUntilItsMinutePassesAndThenItsFolderGoes) {
    cacher->SaveFile("Levels.xml", "<Response/>", NEW_YEAR + 60 * MINUTE);
    auto found = cacher->GetFile("Levels.xml");
    ASSERT_TRUE(found.file);
    EXPECT_EQ(engine::testing::ReadFile(*found.file), "<Response/>");
    // Sixty minutes on is 29453820, an even number that a float holds exactly, so the expiry comes
    // back without rounding.
    EXPECT_EQ(found.expiration, NEW_YEAR + 60 * MINUTE);

    // The minute of expiry itself still counts as valid.
    Start(NEW_YEAR + 60 * MINUTE);
    EXPECT_TRUE(cacher->GetFile("Levels.xml").file);
    // Minute 61 would round to 29453820 as well and look unexpired, so 62 is the first minute past
    // it. The folder is checked before GetFile is called, which shows that starting up is enough
    // to remove it.
    Start(NEW_YEAR + 62 * MINUTE);
    EXPECT_FALSE(std::filesystem::exists(cacher->Root() / "cache_29453820"));
    EXPECT_FALSE(cacher->GetFile("Levels.xml").file);
}

// The two expiries give two folders, 29453770 and 29453860, each with a Levels.xml of its own. The
// lookup has to pick the later folder rather than stop at the first match.
TEST_F(Cache, TheCopyThatLastsLongestIsTheOneFound) {
    cacher->SaveFile("Levels.xml", "short", NEW_YEAR + 10 * MINUTE);
    cacher->SaveFile("Levels.xml", "long", NEW_YEAR + 100 * MINUTE);
    EXPECT_EQ(engine::testing::ReadFile(*cacher->GetFile("Levels.xml").file), "long");
}

// The folder's number is 760 minutes before the start. It is written after Init has run, so it is
// GetFile itself that must both pass over the file and delete the folder.
TEST_F(Cache, OnlyCopiesInExpiredFoldersMeanNoFileAndTheFoldersGo) {
    const auto expired = cacher->Root() / "cache_29453000";
    engine::testing::WriteFile(expired / "Levels.xml", "old");
    EXPECT_FALSE(cacher->GetFile("Levels.xml").file);
    EXPECT_FALSE(std::filesystem::exists(expired));
}

// Without a number there is no expiry to compare, so DeleteExpired leaves the folder alone, while
// ClearCache does not depend on the number.
TEST_F(Cache, AFolderWithoutANumberStaysUntilTheCacheIsCleared) {
    const auto odd = cacher->Root() / "cache_abc";
    engine::testing::WriteFile(odd / "Levels.xml", "odd");
    cacher->DeleteExpired();
    EXPECT_TRUE(std::filesystem::exists(odd));
    cacher->ClearCache();
    EXPECT_FALSE(std::filesystem::exists(odd));
}

// Adds a local web server to the cache fixture. Both routes are set up before the server starts,
// and their handlers run on its thread, where they count requests in an atomic that the tests
// read.
class Avatars : public Cache {
protected:
    Avatars() {
        // Two by two pixels of four bytes each make the 16 bytes.
        engine::Picture picture{.width = 2, .height = 2, .pixels = std::vector<std::uint8_t>(16, 200)};
        const auto png = engine::EncodePng(picture);
        body.assign(reinterpret_cast<const char*>(png.data()), png.size());
        server.server.Get("/face.png", [this](const httplib::Request&, httplib::Response& response) {
            ++server.requests;
            response.set_content(body, "image/png");
        });
        server.server.Get("/empty.png", [this](const httplib::Request&, httplib::Response& response) {
            ++server.requests;
            response.set_content("", "image/png");
        });
        server.Start();
    }

    /// Asks for the picture and waits for the answer.
    std::shared_ptr<const engine::Picture> Load(const std::string& url) {
        // A flag of its own is needed because a null picture is a legitimate answer and cannot
        // mean "still waiting".
        bool answered = false;
        std::shared_ptr<const engine::Picture> answer;
        pictures->LoadAvatar(url, [&](std::shared_ptr<const engine::Picture> picture) {
            answered = true;
            answer = std::move(picture);
        });
        EXPECT_TRUE(RunUntil([&] { return answered; }));
        return answer;
    }

    testing::LoopbackServer server;
    std::string body;
};

// The count staying at 1 after the second load is what proves that the picture came from disk.
TEST_F(Avatars, APictureIsDownloadedOnceAndThenComesFromTheCache) {
    const std::string url = server.Address("/face.png");
    ASSERT_TRUE(Load(url));
    EXPECT_TRUE(std::filesystem::exists(TextureCacher::CacheFile(url)));
    const auto cached = Load(url);
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->width, 2);
    EXPECT_EQ(server.requests, 1);
}

TEST_F(Avatars, ACopyOlderThanThreeHundredHoursIsFetchedAgain) {
    const std::string url = server.Address("/face.png");
    ASSERT_TRUE(Load(url));
    const auto file = TextureCacher::CacheFile(url);
    // The age is judged by the file's own write time, so it is set against the file clock; the
    // engine's clock stands at NEW_YEAR and has no part in it. 299 and 301 hours bracket the
    // limit.
    const auto now = std::filesystem::file_time_type::clock::now();
    std::filesystem::last_write_time(file, now - std::chrono::hours(299));
    ASSERT_TRUE(Load(url));
    EXPECT_EQ(server.requests, 1);
    std::filesystem::last_write_time(file, now - std::chrono::hours(301));
    ASSERT_TRUE(Load(url));
    EXPECT_EQ(server.requests, 2);
}

TEST_F(Avatars, AddressesDifferingInCaseHaveFilesOfTheirOwn) {
    EXPECT_EQ(TextureCacher::CacheFile("https://brindlemoor.example/A.png"),
              TextureCacher::CacheFile("https://brindlemoor.example/A.png"));
    EXPECT_NE(TextureCacher::CacheFile("https://brindlemoor.example/A.png"),
              TextureCacher::CacheFile("https://brindlemoor.example/a.png"));
    EXPECT_EQ(TextureCacher::CacheFile("").filename(), "d41d8cd98f00b204e9800998ecf8427e");
}

// No frame is stepped between the call and the check, so the callback has to run inside LoadAvatar
// itself.
TEST_F(Avatars, AnEmptyAddressAnswersNoneAtOnce) {
    bool answered = false;
    pictures->LoadAvatar("", [&](std::shared_ptr<const engine::Picture> picture) {
        answered = true;
        EXPECT_FALSE(picture);
    });
    EXPECT_TRUE(answered);
    EXPECT_EQ(server.requests, 0);
}

// The request succeeds but has no bytes. The caller still gets its callback, with null, and
// exactly one problem is logged.
TEST_F(Avatars, AnEmptyAnswerWarnsCachesNothingAndStillAnswers) {
    const std::string url = server.Address("/empty.png");
    EXPECT_FALSE(Load(url));
    EXPECT_FALSE(std::filesystem::exists(TextureCacher::CacheFile(url)));
    EXPECT_EQ(log.Problems(), std::vector<std::string>{"Error downloading avatar"});
}

// Storing the picture is secondary: a failed write must not cost the caller a picture that was
// downloaded correctly.
TEST_F(Avatars, APictureThatCannotBeCachedStillReachesTheCaller) {
    const std::string url = server.Address("/face.png");
    // A folder where the file should go: the write fails.
    std::filesystem::create_directories(TextureCacher::CacheFile(url) / "taken");
    const auto picture = Load(url);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->height, 2);
}

// No handler is registered for this path, so the server answers with an error status.
TEST_F(Avatars, AFailedRequestAnswersNone) {
    EXPECT_FALSE(Load(server.Address("/nowhere.png")));
    EXPECT_FALSE(log.Problems().empty());
}

} // namespace
} // namespace brindlemoor
