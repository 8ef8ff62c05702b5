// The first start's film, played by the real game: skippable only after three seconds, then the game starts and
// reports how much was seen; the next start goes straight to the game.
#include <gtest/gtest.h>

#include "app/Controller.h"
#include "app/GamePreferences.h"
#include "app/ShellFixture.h"
#include "engine/scene/Scene.h"
#include "engine/system/Preferences.h"
#include "engine/system/Resources.h"
#include "engine/system/ZipWriter.h"
#include "engine/ui/Label.h"
#include "engine/video/VideoPlayer.h"
#include "levels/play/ControllerLocal.h"
#include "presentation/loading/LoadingScreen.h"
#include "presentation/loading/LoadingVideo.h"
#include "support/Player.h"

namespace brindlemoor::testing {
namespace {

// The order of the checks matters: during a start or a restart there may be no controller yet, and
// the later calls need one. A scene still being opened does not count as arrived.
bool InTheCanyon() {
    const Controller* controller = Controller::Instance();
    return controller && controller->Inited() && !controller->IsOpeningScene() && ControllerLocal::Instance();
}

// Searches the open scenes on each call and gives null when no film is there. The player goes away
// with its scene, so the tests ask again rather than keep the pointer.
engine::VideoPlayer* Film() {
    return engine::Scenes::FindObjectOfType<engine::VideoPlayer>();
}

// Puts a recording platform in place of the analytics before a test creates its Player, so that
// reports from the very first start are caught. The destructor takes it out again, as the platform
// is installed for the whole process.
class Intro : public ::testing::Test {
protected:
    Intro() {
        auto platform = std::make_unique<RecordingAnalytics>(events);
        services::AnalyticsPlatform::Install(std::move(platform));
    }
    ~Intro() override { services::AnalyticsPlatform::Install(nullptr); }

    std::vector<std::int64_t> ReportedProgress() const {
        std::vector<std::int64_t> reported;
        // An event without a whole number under "progress" is kept as -1, so a malformed report
        // still counts and fails the comparisons.
        for (const auto& event : *events)
            if (event.name == "intro_progress") reported.push_back(event.Int("progress").value_or(-1));
        return reported;
    }

    // Shared with the recorder, which is handed over to the services, so the test can still read
    // the events. Members are initialised before the constructor's body, so the list exists when
    // the recorder receives it.
    std::shared_ptr<std::vector<RecordingAnalytics::Event>> events =
        std::make_shared<std::vector<RecordingAnalytics::Event>>();
};

TEST_F(Intro, TheFirstStartPlaysTheFilmSkippableAfterThreeSecondsAndTheNextStartDoesNot) {
    Player player{{.firstStart = true}};
    ASSERT_TRUE(player.WaitUntil([] { return Film() && Film()->IsPlaying(); }, 5, "the film"));
    player.Seconds(0.5);
    EXPECT_FALSE(player.IsShown("Skip"));
    // The word is not shown yet, so the tap goes to the point where it will be.
    const auto skip = player.ScreenPoint("Skip");
    ASSERT_TRUE(skip);
    player.TapAt(*skip);
    EXPECT_TRUE(Film() && Film()->IsPlaying()) << "a tap in the first three seconds ended the film";

    // Brings the film to about 3.3 seconds, just past the three during which it cannot be skipped.
    player.Seconds(2.8);
    ASSERT_TRUE(player.WaitFor("Skip", 1));
    // Has to be read before the tap, because the film is gone afterwards. It is a fraction while
    // the report is in percent: 0.25 seen is reported as 25, with two points of slack for the
    // frames in between.
    const double seen = Film()->Progress();
    player.Tap("Skip");
    ASSERT_TRUE(player.WaitUntil(InTheCanyon, 10, "the canyon"));
    EXPECT_EQ(Prefs().GetInt("IntroViewed"), 1);
    const auto reported = ReportedProgress();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NEAR(static_cast<double>(reported[0]), seen * 100, 2);

    player.Restart(60);
    bool filmShown = false;
    // The film is looked for at each poll, since one that came and went before the canyon would
    // leave no trace at the end.
    ASSERT_TRUE(player.WaitUntil([&] {
        filmShown = filmShown || engine::Scenes::FindObjectOfType<LoadingVideo>();
        return InTheCanyon();
    }));
    EXPECT_FALSE(filmShown);
    EXPECT_EQ(ReportedProgress().size(), 1u);
}

TEST_F(Intro, AFilmWatchedToItsEndIsReportedWhole) {
    Player player{{.firstStart = true}};
    ASSERT_TRUE(player.WaitUntil(InTheCanyon, 20, "the canyon after the film"));
    EXPECT_EQ(ReportedProgress(), std::vector<std::int64_t>{100});
}

TEST_F(Intro, AReplayFromTheWorldReportsNothingAndGoesBackThroughTheTransition) {
    Player player;
    ASSERT_TRUE(player.WaitUntil(InTheCanyon, 10, "the canyon"));
    Controller::Instance()->OpenIntro(LoadingStyle::FADE);
    ASSERT_TRUE(player.WaitUntil([] { return Film() && Film()->IsPlaying(); }, 5, "the film"));
    player.Seconds(3.5);
    player.Tap("Skip");
    // Remembered across polls: by the time the canyon is open and the loader is gone, the style is
    // NONE again and the transition could no longer be seen.
    bool transition = false;
    ASSERT_TRUE(player.WaitUntil([&] {
        if (auto* loading = Controller::Loading())
            transition = transition || loading->LoaderStyle() == LoadingStyle::TRANSITION;
        return transition && InTheCanyon() && Controller::Loading()->LoaderStyle() == LoadingStyle::NONE;
    }));
    EXPECT_TRUE(ReportedProgress().empty());
}

TEST_F(Intro, AFilmThatCannotBePlayedCountsAsSeenAndTheGameStarts) {
    Player player{{.firstStart = true}};
    // Over the content the game has just mounted, before the film is read.
    engine::resources::MountPackage("broken-film", engine::testing::MakeZip({{"video/intro.ogv", "not a film"}}));
    ASSERT_TRUE(player.WaitUntil(InTheCanyon, 10, "the canyon"));
    // The film is marked as viewed although it never played, so a broken file does not hold up the
    // next start as well.
    EXPECT_EQ(Prefs().GetInt("IntroViewed"), 1);
    engine::resources::UnmountPackage("broken-film");
}

// An empty language means that none is saved and the device's locale decides. For a right-to-left
// word, "shown" holds the plain spelling, which the label's stored text must differ from.
struct SkipWord {
    const char* language;
    const char* device;
    const char* shown;
    bool rightToLeft;
};

class IntroSkipWord : public ::testing::TestWithParam<SkipWord> {};

TEST_P(IntroSkipWord, IsThePlayersLanguage) {
    const SkipWord word = GetParam();
    // Set before the Player exists, because the game reads the device's language while it starts.
    setenv("LC_ALL", word.device, 1);
    Player player{{.firstStart = true}};
    // The preference is written during a first start and takes effect on the next one. The film
    // comes again after the restart because it has not been seen or skipped yet.
    if (*word.language) {
        Prefs().SetString("Language", word.language);
        Prefs().Save();
        player.Restart();
    }
    ASSERT_TRUE(player.WaitUntil([] { return Film() && Film()->IsPlaying(); }, 5, "the film"));
    const auto* label = player.Find("Skip")->GetComponentInChildren<engine::Label>();
    unsetenv("LC_ALL");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->RightToLeft(), word.rightToLeft);
    if (!word.rightToLeft)
        EXPECT_EQ(label->Text(), word.shown);
    else
        EXPECT_NE(label->Text(), word.shown) << "right to left, the word is stored joined and reversed";
}

// The German case has an English device, so the saved language must win over it. The Polish device
// gets the English word.
INSTANTIATE_TEST_SUITE_P(Languages, IntroSkipWord,
                         ::testing::Values(SkipWord{"DE", "en_GB.UTF-8", "Überspringen", false},
                                           SkipWord{"", "fr_FR.UTF-8", "Passer", false},
                                           SkipWord{"", "pl_PL.UTF-8", "Skip..", false},
                                           SkipWord{"AR", "en_GB.UTF-8", "تخطي", true}));

} // namespace
} // namespace brindlemoor::testing
