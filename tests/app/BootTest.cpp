// The start-up, from the first scene to the canyon, and what a restart brings back.
#include <algorithm>

#include <gtest/gtest.h>

#include "app/Preload.h"
#include "app/Settings.h"
#include "app/ShellFixture.h"
#include "app/save/SaveBuffer.h"
#include "economy/resources/ResourceManager.h"
#include "engine/system/Input.h"
#include "engine/system/Preferences.h"
#include "quests/book/Inventory.h"
#include "world/map/WorldDefinition.h"

namespace brindlemoor {
namespace {

using testing::Shell;

// Boots the whole game through the Shell fixture and checks the state it comes up in: world,
// resources, log lines, analytics events and graphics quality. A test prepares its conditions on
// the Shell, in the preferences or in a save file before the boot, since the start-up reads them
// then. Restart closes the game and starts it again, so what is found afterwards has been through
// the save. The helpers ask for the current Model on each call, so they can be used on both sides
// of a restart.
int Amount(ResourceType type) {
    return Controller::Model()->GetResourceManager()->GetResource(type).amount;
}

bool SceneLoaded(std::string_view name) {
    return std::ranges::any_of(engine::Scenes::Loaded(), [&](const auto& scene) { return scene->Name() == name; });
}

// Finds the first line that equals the text in full. When there is none the result is the number
// of lines, one past the last index, so callers must check for that before comparing positions.
std::size_t LineIndex(const Shell& shell, std::string_view text) {
    const auto& lines = shell.log.lines;
    const auto found = std::ranges::find_if(lines, [&](const auto& line) { return line.text == text; });
    return static_cast<std::size_t>(found - lines.begin());
}

TEST(Boot, FirstStartOpensTheCanyonWithANewGamesResources) {
    Shell shell;
    ASSERT_TRUE(shell.Boot());

    EXPECT_EQ(shell.GetModel().CurrentWorld()->id, "canyon");
    EXPECT_EQ(shell.GetModel().GameSave()->activeWorld, "canyon");
    EXPECT_TRUE(SceneLoaded("CanyonScene"));
    EXPECT_EQ(shell.GetController().LoadingBar(), 1.0f);
    const std::pair<ResourceType, int> expected[] = {
        {ResourceType::LIFE, 5},          {ResourceType::COIN, 1300},       {ResourceType::NOTE, 0},
        {ResourceType::BOOST_FIRE, 0},    {ResourceType::BOOST_BOMB, 3},    {ResourceType::BOOST_KEG, 3},
        {ResourceType::BOOST_MISSILE, 3}, {ResourceType::BOOST_PIPETTE, 4}, {ResourceType::INVINCIBILITY, 0}};
    // The type's name is added to the message, as the line number is the same for all the pairs.
    for (const auto& [type, amount] : expected) EXPECT_EQ(Amount(type), amount) << ToString(type);

    // The analytics platform is asked first, the services come up in their order behind the splash, the world
    // opens last, and the start-up reports its time.
    const std::string_view order[] = {"Firebase available",      "Analytics Inited",    "$Model# Init: 1",
                                      "$Model# Load embeded",    "##LOCALIZATION INIT", "##HEADER INIT",
                                      "$Model# LoadWorld canyon"};
    for (std::size_t i = 0; i < std::size(order); ++i) {
        // A missing line has the index lines.size(), which is greater than that of any line
        // present and would satisfy the order check below, so its presence is asserted first.
        ASSERT_LT(LineIndex(shell, order[i]), shell.log.lines.size()) << order[i];
        if (i > 0) EXPECT_LT(LineIndex(shell, order[i - 1]), LineIndex(shell, order[i])) << order[i];
    }
    const auto loading = shell.EventsNamed("loading_end");
    ASSERT_EQ(loading.size(), 1u);
    EXPECT_EQ(loading[0]->Int("loading_type"), 1);
    // This test leaves nextIntroProgress as the fixture has it, so there is no viewing to report
    // and no tutorial step follows.
    EXPECT_TRUE(shell.EventsNamed("intro_progress").empty());
    EXPECT_TRUE(shell.EventsNamed("tutorial_step").empty());
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(shell.log.Problems().empty()) << shell.log.Problems().front();
}

TEST(Boot, ClosingTheWindowSavesAndARestartBringsItBack) {
    Shell shell;
    ASSERT_TRUE(shell.Boot());
    // The start-up itself writes no save, so the values found after the restart come from the one
    // written on closing.
    EXPECT_FALSE(std::filesystem::exists(shell.SavePath()));
    Model& model = shell.GetModel();
    model.GetResourceManager()->AddResource({ResourceType::COIN, 250, 0});
    model.GetResourceManager()->AddResource({ResourceType::BOOST_FIRE, 2, 0});
    ASSERT_TRUE(model.ForceCurrentLevel(12));
    model.GameSave()->SetMisc(GameSave::KEY_RATE_APP, "later");

    ASSERT_TRUE(shell.Restart());
    // A new game's 1300 coins plus the 250 added. The model is fetched again here, and the
    // reference taken before the restart is no longer used.
    EXPECT_EQ(Amount(ResourceType::COIN), 1550);
    EXPECT_EQ(Amount(ResourceType::BOOST_FIRE), 2);
    EXPECT_EQ(shell.GetModel().CurrentLevelId(), 12);
    std::string answer;
    EXPECT_TRUE(shell.GetModel().GameSave()->TryGetMisc(GameSave::KEY_RATE_APP, answer));
    EXPECT_EQ(answer, "later");
    EXPECT_TRUE(shell.log.Problems().empty()) << shell.log.Problems().front();
}

TEST(Boot, LivesComeBackWhileTheGameIsClosed) {
    struct Case {
        double secondsAway;
        // At exactly 1200 s the life is not back yet, and one second more brings it. 3700 s hold
        // three whole intervals, so 2 + 3 = 5; 36000 s hold thirty, and the count still stops at
        // 5.
        int lives;
    };
    // Two lives left, one regained every 1200 seconds, and never more than a refill.
    for (const Case& test : {Case{1200, 2}, Case{1201, 3}, Case{3700, 5}, Case{36000, 5}}) {
        Shell shell;
        ASSERT_TRUE(shell.Boot());
        // A new game has five lives, so taking three leaves the two that the cases start from.
        shell.GetModel().GetResourceManager()->RemoveResource({ResourceType::LIFE, 3, 0});
        ASSERT_TRUE(shell.Restart(test.secondsAway));
        EXPECT_EQ(Amount(ResourceType::LIFE), test.lives) << test.secondsAway << " seconds away";
    }
}

TEST(Boot, AFirstViewingOfTheIntroIsReportedOnceThenTutorialStepZero) {
    Shell shell;
    shell.nextIntroProgress = 40;
    ASSERT_TRUE(shell.Boot());
    const auto intro = shell.EventsNamed("intro_progress");
    ASSERT_EQ(intro.size(), 1u);
    EXPECT_EQ(intro[0]->Int("progress"), 40);
    const auto steps = shell.EventsNamed("tutorial_step");
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0]->Int("tutorial_step"), 0);
    // Compares the entries' places in the record, not their contents: the later place means that
    // the step was sent after the intro report.
    EXPECT_GT(steps[0], intro[0]);
    // The value is static and would outlive the Controller, so it is reset once reported;
    // otherwise the restart below could report it again.
    EXPECT_EQ(Controller::introProgress, -1);

    ASSERT_TRUE(shell.Restart());
    EXPECT_EQ(shell.EventsNamed("intro_progress").size(), 1u);
}

TEST(Boot, TheBackKeyIsIgnoredUntilTheStartUpHasFinished) {
    Shell shell;
    shell.Start();
    engine::Scenes::Load("PreloadScene");
    int presses = 0;
    struct Counter {
        int* presses;
        void Press() { ++*presses; }
    } counter{&presses};
    // The condition below is evaluated many times. Without this flag the counter would be added on
    // each pass, and one press could count more than once.
    bool listening = false;
    const auto pressBack = [] {
        engine::Engine::Get().GetInput().Inject({.kind = engine::InputKind::KEY_DOWN, .key = engine::Key::BACK});
    };
    ASSERT_TRUE(shell.RunUntil([&] {
        if (!listening && Controller::Instance()) {
            Controller::Instance()->OnBackPress.Add(&counter, &Counter::Press);
            listening = true;
        }
        // Presses on each pass, even before there is a Controller, and stops as soon as it is
        // inited, so that no press of the test's own arrives in the finished game.
        if (!Controller::Instance() || !Controller::Instance()->Inited()) pressBack();
        return Shell::Booted();
    }));
    EXPECT_EQ(presses, 0);
    pressBack();
    shell.Step(2);
    // Exactly one: the listener works, so the zero above means the earlier presses were ignored
    // and not that nobody was listening.
    EXPECT_EQ(presses, 1);
}

TEST(Boot, AColdStartInTheShellsSceneGoesThroughTheFirstScene) {
    Shell shell;
    shell.Start();
    engine::Scenes::Load("InitScene");
    ASSERT_TRUE(shell.RunUntil([] { return Shell::Booted(); }));
    EXPECT_NE(Preload::Instance(), nullptr);
    // Passing through the first scene must not leave a second Controller beside the one of the
    // shell's scene.
    EXPECT_EQ(engine::Scenes::FindObjectsOfType<Controller>().size(), 1u);
}

TEST(Boot, AnUnknownActiveWorldFallsBackToTheCanyonAndKeepsTheRest) {
    Shell shell;
    GameSave save(testing::START_TICKS);
    save.activeWorld = "atlantis";
    save.currentWorld = "atlantis";
    save.currentLevel = 9;
    Inventory inventory;
    const auto bytes = SaveBuffer::Write(save, inventory, AudioStatus::ALL, "EN");
    // The save is binary and may hold zero bytes, so the view is given its length explicitly.
    engine::testing::WriteFile(shell.SavePath(),
                               std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));

    ASSERT_TRUE(shell.Boot());
    EXPECT_EQ(shell.GetModel().CurrentWorld()->id, "canyon");
    EXPECT_EQ(shell.GetModel().CurrentLevelId(), 9);
    const auto problems = shell.log.Problems();
    // The fallback is reported as one problem that names the unknown world, while the level from
    // the same save is kept.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("atlantis"), std::string::npos);
}

TEST(Quality, ALevelLoweredWhilePlayingComesBackOneStepHigher) {
    struct Case {
        int stored;
        GraphicsQuality restored;
        int frameRate;
    };
    // Stored 30 and 40 both give HIGH, so the raise stops there, and 50 stays EPIC. A stored 0
    // gives HIGH as well. LOW and MID share 30 frames a second.
    for (const Case& test : {Case{10, GraphicsQuality::LOW, 30}, Case{20, GraphicsQuality::MID, 30},
                             Case{30, GraphicsQuality::HIGH, 60}, Case{40, GraphicsQuality::HIGH, 60},
                             Case{50, GraphicsQuality::EPIC, 120}, Case{0, GraphicsQuality::HIGH, 60}}) {
        Shell shell;
        Prefs().SetInt("Quality", test.stored);
        ASSERT_TRUE(Prefs().Save());
        ASSERT_TRUE(shell.Boot());
        EXPECT_EQ(shell.GetController().Quality(), test.restored) << test.stored;
        EXPECT_EQ(engine::Time::TargetFrameRate(), test.frameRate) << test.stored;
        // The restored level is written back over the stored one, so the next start begins from
        // it.
        EXPECT_EQ(Prefs().GetInt("Quality"), static_cast<int>(test.restored));
    }
}

TEST(Quality, OnlyAChangeIsAppliedAndAnnounced) {
    Shell shell;
    ASSERT_TRUE(shell.Boot());
    Controller& controller = shell.GetController();
    int updates = 0;
    struct Counter {
        int* updates;
        void Update() { ++*updates; }
    } counter{&updates};
    // Added after the boot, so that only the changes made below are counted.
    controller.OnQualityUpdate.Add(&counter, &Counter::Update);

    // AUTO resolves to HIGH, which is already set, so nothing is announced.
    controller.SetQuality(GraphicsQuality::AUTO);
    EXPECT_EQ(controller.Quality(), GraphicsQuality::HIGH);
    EXPECT_EQ(updates, 0);

    controller.SetQuality(GraphicsQuality::EPIC);
    controller.QualityDowngrade();
    EXPECT_EQ(controller.Quality(), GraphicsQuality::HIGH);
    EXPECT_EQ(engine::Time::TargetFrameRate(), 60);
    // One for the change to EPIC and one for the step down to HIGH.
    EXPECT_EQ(updates, 2);

    controller.SetQuality(GraphicsQuality::MISERY);
    controller.QualityDowngrade();
    EXPECT_EQ(controller.Quality(), GraphicsQuality::MISERY);
    // Only the change to MISERY adds to the count: it is the lowest level, and a downgrade from it
    // changes nothing.
    EXPECT_EQ(updates, 3);
}

} // namespace
} // namespace brindlemoor
