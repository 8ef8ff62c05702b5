// The local forms of the analytics platform, the attribution service and the offers service: records in bounded
// files, answers in a later frame.
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/system/Folders.h"
#include "engine/system/TestSupport.h"
#include "services/AnalyticsPlatform.h"
#include "services/AttributionService.h"
#include "services/JsonLinesFile.h"
#include "services/OffersService.h"

namespace services {
namespace {

// A missing file gives an empty list, while a blank or malformed line makes `parse` throw and so
// fails the test. The ordered form of JSON keeps keys as they were written, which the comparisons
// with `dump()` below depend on.
std::vector<nlohmann::ordered_json> Lines(const std::filesystem::path& path) {
    std::vector<nlohmann::ordered_json> lines;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) lines.push_back(nlohmann::ordered_json::parse(line));
    return lines;
}

TEST(JsonLines, TheFileNeverGrowsPastItsBoundAndKeepsOneOlderFile) {
    engine::testing::TemporaryFolder home;
    JsonLinesFile file(home / "log.jsonl", 1000);
    // In compact form a record takes at least 44 characters, as in {"n":0,"text":"some words to
    // fill the line"}, so 100 of them come to more than four times the bound and the file has to
    // roll over.
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(file.Append({{"n", i}, {"text", "some words to fill the line"}}));
    EXPECT_LE(std::filesystem::file_size(home / "log.jsonl"), 1000u);
    // `file_size` throws when there is no such file, so this also proves that an older file was
    // kept.
    EXPECT_LE(std::filesystem::file_size(home / "log.jsonl.1"), 1000u);
    const auto lines = Lines(home / "log.jsonl");
    ASSERT_FALSE(lines.empty());
    // The newest record is in the current file, not the older one.
    EXPECT_EQ(lines.back()["n"], 99);
}

class Local : public ::testing::Test {
protected:
    Local() { engine::SetFolders(home / "data", home / "cache"); }
    // This body runs before the members are destroyed, so the folders are reset while `home` still
    // exists.
    ~Local() override { engine::SetFolders({}, {}); }

    // Declared first and so destroyed last: the folder outlives the engine.
    engine::testing::TemporaryFolder home;
    engine::Engine engine{{.headless = true, .fixedFrameSeconds = 1.0 / 60}};
    engine::Node& owner = engine::Scenes::Create("Services").AddRoot("Owner");
};

TEST_F(Local, TheDependencyCheckAnswersInALaterFrameAndCanBeMadeToFail) {
    LocalAnalyticsPlatform platform;
    std::vector<DependencyStatus> answers;
    platform.CheckAndFixDependencies(owner, [&](DependencyStatus status) { answers.push_back(status); });
    // The first check is still waiting here and must yet answer AVAILABLE: the outcome is settled
    // when the check is asked for, not when it is delivered.
    platform.FailDependencyCheck(true);
    platform.CheckAndFixDependencies(owner, [&](DependencyStatus status) { answers.push_back(status); });
    EXPECT_TRUE(answers.empty());
    engine.Step(), engine.Step();
    EXPECT_EQ(answers, (std::vector{DependencyStatus::AVAILABLE, DependencyStatus::UNAVAILABLE}));
}

TEST_F(Local, NoAnswerReachesAnOwnerThatIsGone) {
    LocalAnalyticsPlatform platform;
    bool answered = false;
    platform.CheckAndFixDependencies(owner, [&](DependencyStatus) { answered = true; });
    owner.Destroy();
    // As many steps as bring both answers in the test above, so silence here does not come from
    // looking too early.
    engine.Step(), engine.Step();
    EXPECT_FALSE(answered);
}

TEST_F(Local, EventsAreKeptInTheDataFolderWithTheirParametersInOrder) {
    LocalAnalyticsPlatform platform;
    // The names are out of alphabetical order: sorted keys would come out as alpha, mid, zeta and
    // fail the comparison.
    const AnalyticsParameter parameters[] = {{"zeta", std::string("z")}, {"alpha", std::int64_t{2}}, {"mid", 0.5}};
    platform.LogEvent("level_win", parameters);
    // Read while the platform is still alive, so the record must be on disk once `LogEvent`
    // returns.
    const auto lines = Lines(engine::DataFolder() / LocalAnalyticsPlatform::FILE_NAME);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "level_win");
    EXPECT_EQ(lines[0]["parameters"].dump(), R"({"zeta":"z","alpha":2,"mid":0.5})");
}

TEST_F(Local, TheAttributionServiceKeepsItsEventsButNotTheAccountsToken) {
    LocalAttributionService attribution;
    attribution.Start({.appToken = "secrettoken1"}, owner, {});
    attribution.TrackEvent("lvl001");
    attribution.TrackRevenue("iaptrx", 4.99, "EUR", "T-1");
    const auto path = engine::DataFolder() / LocalAttributionService::FILE_NAME;
    const auto lines = Lines(path);
    // Two calls track something, yet there are three lines: `Start` writes the first.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1]["event"], "lvl001");
    EXPECT_EQ(lines[2]["currency"], "EUR");
    // The raw text is searched, so the token would be found under whatever key it was written.
    EXPECT_EQ(engine::testing::ReadFile(path).find("secrettoken1"), std::string::npos);
    EXPECT_TRUE(attribution.AdId().empty());
}

TEST_F(Local, TheOffersServiceKeepsEachPurchaseGainAndSpendOnALineOfItsOwn) {
    LocalOffersService offers;
    offers.ReportPurchase("pack.purse.t05", 4.99, "USD", "T-1", "{}");
    offers.ReportAcquisition("COIN", 7000, "pack.purse.t05", 1, "store");
    offers.ReportConsumption("COIN", 900, "TASK_RUSH", 1, "rush_task_book");
    const auto lines = Lines(engine::DataFolder() / LocalOffersService::FILE_NAME);
    ASSERT_EQ(lines.size(), 3u);
    // The receipt stays a quoted string, "{}", and does not become a nested object.
    EXPECT_EQ(lines[0]["purchase"].dump(),
              R"({"product":"pack.purse.t05","price":4.99,"currency":"USD","transaction":"T-1","receipt":"{}"})");
    EXPECT_EQ(lines[1]["acquire"].dump(),
              R"({"currency":"COIN","amount":7000,"item":"pack.purse.t05","count":1,"place":"store"})");
    EXPECT_EQ(lines[2]["consume"]["place"], "rush_task_book");
}

} // namespace
} // namespace services
