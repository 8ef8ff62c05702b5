// The game state between scenes: lives over time, invincibility, the rate prompt, purchases, saves pushed from
// elsewhere, and which world record a scene may write.
#include <algorithm>

#include <gtest/gtest.h>

#include "app/Settings.h"
#include "app/ShellFixture.h"
#include "app/save/SaveBuffer.h"
#include "economy/resources/ResourceManager.h"
#include "engine/system/Preferences.h"
#include "levels/play/Game.h"
#include "levels/play/GameModel.h"
#include "levels/play/LevelData.h"
#include "support/LevelPlay.h"
#include "support/Player.h"
#include "support/RecordingServices.h"
#include "world/map/WorldDefinition.h"

namespace brindlemoor {
namespace {

using testing::Shell;

// Looked up through the controller on each call, so it also finds the right object after a restart
// has built a new model.
Resource& Life() {
    return *Controller::Model()->GetResourceManager()->GetResourceObject(ResourceType::LIFE);
}

std::int64_t UnixNow() {
    return (engine::Time::NowTicks() - engine::Time::UNIX_EPOCH_TICKS) / engine::Time::TICKS_PER_SECOND;
}

// Encodes a save with the game's own writer, so the bytes pass the same checks as a real one. The
// current and the active world are both set to the canyon.
std::vector<std::uint8_t> SaveAtLevel(int level) {
    GameSave save(testing::START_TICKS);
    save.currentWorld = save.activeWorld = "canyon";
    save.currentLevel = level;
    Inventory inventory;
    return SaveBuffer::Write(save, inventory, AudioStatus::ALL, "EN");
}

// At 1198 seconds plus the second until the tick, the interval is not yet complete and nothing is
// gained; 1300 seconds cover one life and 2500 cover two. A full stock stays at five however old
// its stamp is.
TEST(Lives, TheTickRegainsWholeIntervalsAndRestartsTheClock) {
    struct Case {
        int lives;
        int secondsAgo;
        int afterTick;
    };
    // The tick comes about a second after the world starts.
    for (const Case& test : {Case{3, 2500, 5}, Case{3, 1198, 3}, Case{2, 1300, 3}, Case{5, 99999, 5}}) {
        Shell shell;
        ASSERT_TRUE(shell.Boot());
        const engine::Ticks stamp = shell.Now() - test.secondsAgo * engine::Time::TICKS_PER_SECOND;
        Life().Reset(test.lives, stamp);
        shell.GetModel().WorldLoaded();
        shell.RunSeconds(1.1);
        EXPECT_EQ(Life().Amount(), test.afterTick) << test.lives << " lives " << test.secondsAgo << " s ago";
        // The clock must move when a life is gained, or the same elapsed time would be paid out
        // again at the next tick.
        if (test.afterTick != test.lives) EXPECT_GT(Life().LastTimeAdded(), stamp);
    }
}

// With five lives and a stamp 99999 seconds old, the lost life would be regained at once if the
// old stamp still counted, so the wait has to begin at the loss. With three lives and 600 seconds
// gone, the interval is still running and two remain.
TEST(Lives, ALevelLeftByClosingTheGameCostsOneLifeThatComesBackOnlyAfterItsInterval) {
    struct Case {
        int lives;
        int secondsAgo;
    };
    // A full stock was last topped up long ago; a short one is waiting for its next life.
    for (const Case& test : {Case{5, 99999}, Case{3, 600}}) {
        Shell shell;
        ASSERT_TRUE(shell.Boot());
        Life().Reset(test.lives, shell.Now() - test.secondsAgo * engine::Time::TICKS_PER_SECOND);
        // The flag is what a game closed in the middle of a level leaves behind. It lives in the
        // preferences, apart from the save, so both have to be written before the restart reads
        // them.
        Prefs().SetInt("GameUnfinished", 1);
        Prefs().Save();
        shell.GetModel().Save(true);
        ASSERT_TRUE(shell.Restart());
        EXPECT_EQ(Life().Amount(), test.lives - 1) << test.lives << " lives";
    }
}

// The resource's amount is not a count but the Unix second at which invincibility ends: buying 1
// stores now plus 7200. The tolerance of one second covers the clock passing a second boundary
// between the purchase and the check.
TEST(Lives, InvincibilityKeepsLivesAndABoughtOneLastsTwoHoursFromNow) {
    Shell shell;
    ASSERT_TRUE(shell.Boot());
    Model& model = shell.GetModel();
    const ResourceValue invincible[] = {{ResourceType::INVINCIBILITY, 1, 0}};
    model.OnPurchase(invincible);
    EXPECT_NEAR(static_cast<double>(model.GetResourceManager()->GetResource(ResourceType::INVINCIBILITY).amount),
                static_cast<double>(UnixNow() + 7200), 1);
    EXPECT_TRUE(model.HasInvincibility());

    const int spent = model.GameSave()->analyticsData.livesSpend;
    // While it lasts, a loss must change neither the stock nor the statistic of lives spent.
    model.RemoveLife();
    EXPECT_EQ(Life().Amount(), 5);
    EXPECT_EQ(model.GameSave()->analyticsData.livesSpend, spent);

    // A purchase is saved at once.
    EXPECT_TRUE(std::filesystem::exists(shell.SavePath()));
}

TEST(Lives, ARefillFillsUpAndNeverTakesLivesAway) {
    Shell shell;
    ASSERT_TRUE(shell.Boot());
    Model& model = shell.GetModel();
    // Two losses take the stock from five to three, so the refill reports the 2 it added.
    model.RemoveLife(), model.RemoveLife();
    EXPECT_EQ(model.GameSave()->analyticsData.livesSpend, 2);
    EXPECT_EQ(model.RefillLives(), 2);
    EXPECT_EQ(Life().Amount(), 5);
    // This goes above the full five. Simply setting the stock to five on a refill would take two
    // lives away, so the refill has to notice the surplus and report 0.
    Life().Add(2, true);
    EXPECT_EQ(model.RefillLives(), 0);
    EXPECT_EQ(Life().Amount(), 7);
}

// Unanswered, the prompt is due at 5 and 15 but not at 16. After "later" at level 20 it waits
// until 30, with 29 still too early. A like or a dislike silences it even at levels where it would
// otherwise be due.
TEST(RatePrompt, IsDueEveryTenLevelsAndTenLevelsAfterLater) {
    struct Case {
        const char* answer;
        int laterLevel;
        int level;
        bool due;
    };
    const Case cases[] = {{nullptr, 0, 15, true},   {nullptr, 0, 16, false},  {nullptr, 0, 5, true},
                          {"later", 20, 29, false}, {"later", 20, 30, true},  {"later", -1, 3, true},
                          {"like", 0, 15, false},   {"dislike", 0, 25, false}};
    Shell shell;
    ASSERT_TRUE(shell.Boot());
    GameSave& save = *shell.GetModel().GameSave();
    for (const Case& test : cases) {
        // One game serves all the cases, so the answers of the previous case have to go first.
        save.misc.clear();
        if (test.answer) save.SetMisc(GameSave::KEY_RATE_APP, test.answer);
        if (test.laterLevel > 0) save.SetMisc(GameSave::KEY_RATE_APP_LEVEL, test.laterLevel);
        // A stored level that is not a number must not block the prompt; the case expects it to be
        // due even at level 3.
        if (test.laterLevel < 0) save.SetMisc(GameSave::KEY_RATE_APP_LEVEL, "soon");
        save.currentLevel = test.level;
        EXPECT_EQ(shell.GetModel().ShouldShowRateDialog(), test.due)
            << (test.answer ? test.answer : "never asked") << " at level " << test.level;
    }
}

TEST(RatePrompt, OnlyALikeOrAForcedRatingOpensTheStore) {
    auto page = std::make_unique<testing::RecordingStore>();
    // The reference is taken before ownership moves to the service; the recorder stays at the same
    // address, so it can still be read afterwards.
    testing::RecordingStore& store = *page;
    services::StorePage::Install(std::move(page));
    Shell shell;
    ASSERT_TRUE(shell.Boot());
    Model& model = shell.GetModel();
    for (const char* answer : {"later", "dislike"}) {
        model.GameSave()->SetMisc(GameSave::KEY_RATE_APP, answer);
        model.RateApp(false);
    }
    EXPECT_TRUE(store.opened.empty());
    // The stored answer is still "dislike" at this point, so it is the forced call that opens the
    // store. The like that follows opens it a second time, which makes two.
    model.RateApp(true);
    model.GameSave()->SetMisc(GameSave::KEY_RATE_APP, "like");
    model.RateApp(false);
    EXPECT_EQ(store.opened.size(), 2u);
    // The installed service is global and would otherwise stay in place for the tests that follow.
    services::StorePage::Install(nullptr);
}

// The constructor argument decides whether the recorder claims to have a composer. In each round
// the unused route must stay empty, so a message is never sent twice.
TEST(Feedback, GoesThroughTheComposerWhenThereIsOneElseAMailLink) {
    Shell shell;
    ASSERT_TRUE(shell.Boot());
    for (const bool composer : {true, false}) {
        auto installed = std::make_unique<testing::RecordingMail>(composer);
        testing::RecordingMail& mail = *installed;
        services::MailComposer::Install(std::move(installed));
        shell.GetModel().SendMail();
        if (composer) {
            ASSERT_EQ(mail.composed.size(), 1u);
            EXPECT_EQ(mail.composed[0].recipients, std::vector<std::string>{"support@brindlemoor.example"});
            EXPECT_EQ(mail.composed[0].subject, "Brindlemoor Feedback");
            EXPECT_EQ(mail.composed[0].body, "");
            // The composer's result is looked for in the log after one more frame.
            shell.Step();
            EXPECT_TRUE(
                std::ranges::any_of(shell.log.lines, [](const auto& line) { return line.text == "Mail Sent"; }));
            EXPECT_TRUE(mail.links.empty());
        } else {
            // A link has to carry the subject in its query, so the space becomes %20.
            EXPECT_TRUE(mail.composed.empty());
            EXPECT_EQ(mail.links, std::vector<std::string>{
                                      "mailto:support@brindlemoor.example?subject=Brindlemoor%20Feedback&body="});
        }
    }
    services::MailComposer::Install(nullptr);
}

// A save is written first so that there is a file to compare byte for byte. The junk must be
// dropped at once rather than kept pending, and be reported exactly once.
TEST(OverrideSave, BytesThatFailTheChecksAreIgnored) {
    Shell shell;
    ASSERT_TRUE(shell.Boot());
    shell.GetModel().Save();
    const std::string before = engine::testing::ReadFile(shell.SavePath());
    const std::vector<std::uint8_t> junk(64, 0x5a);
    shell.GetModel().OverrideSaveGame(junk);
    shell.Step(5);
    EXPECT_EQ(engine::testing::ReadFile(shell.SavePath()), before);
    EXPECT_FALSE(shell.GetModel().HasPendingOverride());
    EXPECT_EQ(shell.log.Problems().size(), 1u);
}

// The start-up is driven by hand instead of through Boot, to catch the moment when the model
// exists but the controller is not yet initialised. Applying the save there would collide with the
// start-up still in progress.
TEST(OverrideSave, AGoodSavePushedDuringTheStartUpWaitsAndThenReplacesTheGame) {
    Shell shell;
    shell.Start();
    engine::Scenes::Load("PreloadScene");
    ASSERT_TRUE(shell.RunUntil([] { return Controller::Model() != nullptr; }));
    ASSERT_FALSE(Controller::Instance()->Inited());
    Controller::Model()->OverrideSaveGame(SaveAtLevel(33));

    ASSERT_TRUE(shell.RunUntil([] { return Shell::Booted() && !Controller::Model()->HasPendingOverride(); }));
    ASSERT_TRUE(shell.RunUntil([] { return Shell::Booted(); }));
    EXPECT_EQ(shell.GetModel().CurrentLevelId(), 33);
    // The next save keeps it.
    ASSERT_TRUE(shell.Restart());
    EXPECT_EQ(shell.GetModel().CurrentLevelId(), 33);
}

// Opening a world takes several frames. One frame after the push the save must still be pending,
// since replacing the game in the middle would pull the state away from the scene being built.
TEST(OverrideSave, ASavePushedWhileASceneOpensWaitsForTheOpening) {
    Shell shell;
    ASSERT_TRUE(shell.Boot());
    Controller& controller = shell.GetController();
    controller.OpenWorld(shell.GetModel().CurrentWorld(), LoadingStyle::NONE, {});
    ASSERT_TRUE(controller.IsOpeningScene());
    shell.GetModel().OverrideSaveGame(SaveAtLevel(21));
    shell.Step();
    EXPECT_TRUE(Controller::Model()->HasPendingOverride());
    ASSERT_TRUE(shell.RunUntil([] { return Shell::Booted() && !Controller::Model()->HasPendingOverride(); }));
    ASSERT_TRUE(shell.RunUntil([] { return Shell::Booted(); }));
    EXPECT_EQ(shell.GetModel().CurrentLevelId(), 21);
}

TEST(SceneSave, AScenesWritesGoToTheWorldItWasOpenedForAndStopAtAReload) {
    Shell shell;
    ASSERT_TRUE(shell.Boot());
    Model& model = shell.GetModel();
    ControllerLocal* canyon = ControllerLocal::Instance();
    ASSERT_NE(canyon, nullptr);

    // Another world becomes current while the canyon is still open: the canyon still writes its own record.
    model.GameSave()->currentWorld = "prologue";
    // The record is chosen by the world the scene was opened for, not by `currentWorld`, which now
    // says "prologue". Otherwise the canyon's state would end up in another world's record.
    SaveWorld* record = canyon->SaveRecord(model);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->id, "canyon");
    model.GameSave()->currentWorld = "canyon";

    // A reload replaces the save game under the open scene, which then writes nothing.
    shell.GetController().Reload();
    EXPECT_EQ(canyon->SaveRecord(*Controller::Model()), nullptr);
    // The reload brings a new local controller, so the instance is fetched again instead of using
    // `canyon`, and the new one may write.
    ASSERT_TRUE(shell.RunUntil([] { return Shell::Booted() && ControllerLocal::Instance(); }));
    EXPECT_NE(ControllerLocal::Instance()->SaveRecord(*Controller::Model()), nullptr);
}

// Level 1 is running when the reload happens, so its scene has a level of its own that it could
// write into the new save.
TEST(SceneSave, ALevelStillOpenAfterAReloadLeavesTheNewSavesLevelAlone) {
    testing::Player player;
    testing::LevelPlay level{player};
    ASSERT_TRUE(player.WaitUntil([] { return Shell::Booted(); }, 30));
    ASSERT_TRUE(level.Open(1));
    level.Model().LevelStart(); // as the board does at the first move
    ASSERT_TRUE(level.Level().running);

    // The reload brings in a save at another level; the level scene, not yet torn down, must not write its own.
    Model& model = *Controller::Model();
    Controller::Instance()->Reload();
    // Confirms that the level scene is still there; without it the save below would have nothing
    // to be overwritten by and the test would prove nothing.
    ASSERT_NE(Game::Model(), nullptr);
    // The save game is asked for again after the reload, because the reload replaced it. Level 3
    // differs from the open level 1, so a write by the old scene would show.
    model.GameSave()->currentLevel = 3;
    model.Save();
    EXPECT_EQ(model.GameSave()->currentLevel, 3);
}

} // namespace
} // namespace brindlemoor
