// The loading screen of the real shell: one loader at a time, each finishing once; the splash's bar and tip; the
// post-its' dots; the transition's zoom; and the music held while a loader is up.
#include <gtest/gtest.h>

#include "app/GamePreferences.h"
#include "engine/render/Camera.h"
#include "engine/system/Preferences.h"
#include "engine/system/ZipWriter.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "foundation/utils/Pool.h"
#include "presentation/SoundShell.h"
#include "presentation/loading/LoadingBar.h"
#include "presentation/loading/LoadingBase.h"
#include "presentation/loading/LoadingScreen.h"
#include "presentation/loading/LoadingSplash.h"
#include "presentation/loading/LoadingTransition.h"

namespace brindlemoor::testing {
namespace {

using Loading = SoundShell;
using Style = LoadingStyle;

// Fetches the controller's loading screen anew on each call and needs a running shell, since the
// pointer is followed unchecked.
LoadingScreen& Screen() {
    return *Controller::Loading();
}

// Counts the log lines that name this loader as ended. A pooled loader keeps its text between
// uses, so the count covers the whole log, and a test that meets a loader used before compares
// with an earlier count.
int Ends(const Shell& shell, const LoadingBase* loader) {
    const std::string line = "#PRELOAD#LoadingScreen.OnLoadingEnd: " + Harrowfen::Utils::PoolableText(*loader);
    const auto& lines = shell.log.lines;
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [&](const auto& entry) { return entry.text == line; }));
}

TEST_F(Loading, WithoutALoaderNothingIsInProgressAndAnEndStillBringsTheMusicBack) {
    HandOverWorld();
    EXPECT_FALSE(Screen().InProgress());
    EXPECT_EQ(Screen().LoaderStyle(), Style::NONE);
    ambience->Play();
    shell.RunSeconds(0.2);
    ASSERT_TRUE(music->IsPlaying());

    // Starting with NONE brings up no loader. The music and the ambience must nevertheless be
    // silent after these two calls, and EndLoading has to bring both back although there is
    // nothing to close.
    Screen().StartLoading(Style::NONE);
    Manager().OnPauseEnviromental();
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_FALSE(ambience->IsPlaying());
    Screen().EndLoading(false);
    shell.RunSeconds(0.5);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(ambience->IsPlaying());
}

TEST_F(Loading, ALoaderReplacedBeforeItsEndGoesBackUnfinishedAndFinishesOnceWhenItComesAgain) {
    Screen().StartLoading(Style::POSTITS);
    // Kept to recognise the loader later: the pool hands out the same object when this style is
    // asked for again.
    LoadingBase* notes = Screen().ActiveLoader();
    ASSERT_TRUE(notes);
    EXPECT_TRUE(Screen().InProgress());
    EXPECT_TRUE(Screen().LoadingCamera()->Enabled());
    shell.RunSeconds(0.3);

    Screen().StartLoading(Style::FADE);
    EXPECT_EQ(Screen().LoaderStyle(), Style::FADE);
    EXPECT_FALSE(notes->GetNode().ActiveSelf()) << "back in its pool";
    shell.RunSeconds(1);
    Screen().EndLoading(false);
    shell.RunSeconds(1);
    EXPECT_EQ(Screen().LoaderStyle(), Style::NONE);
    // Neither being replaced nor the end of the fade that took over may be reported as an end of
    // the notes.
    EXPECT_EQ(Ends(shell, notes), 0);

    // The same notes, out of the pool again, report their end once.
    Screen().StartLoading(Style::POSTITS);
    ASSERT_EQ(Screen().ActiveLoader(), notes);
    // A handler left over from the first use would make this two, and the end would then be
    // reported twice.
    EXPECT_EQ(notes->OnFinished.Count(), 1u);
    ASSERT_TRUE(shell.RunUntil([] { return !Screen().InProgress(); }));
    Screen().EndLoading(false);
    // Without the immediate flag the loader closes over several frames, and the style turns to
    // NONE only when it is done.
    ASSERT_TRUE(shell.RunUntil([] { return Screen().LoaderStyle() == Style::NONE; }));
    EXPECT_EQ(Ends(shell, notes), 1);
    EXPECT_FALSE(Screen().LoadingCamera()->Enabled());
}

TEST_F(Loading, TheSplashEndsWithinTheCallWhenAskedAndOnlyItsBarFollowsTheValues) {
    Screen().StartLoading(Style::FADE);
    // The fade has no bar, so this value must go nowhere: the splash that follows still starts at
    // 0 and not at 0.5.
    Screen().AnimateValue(0.5f);
    Screen().StartLoading(Style::SPLASH);
    auto* splash = dynamic_cast<LoadingSplash*>(Screen().ActiveLoader());
    ASSERT_TRUE(splash);
    ASSERT_TRUE(shell.RunUntil([] { return !Screen().InProgress(); }));
    EXPECT_FLOAT_EQ(splash->Bar()->Value(), 0);
    Screen().AnimateValue(0.4f);
    shell.RunSeconds(0.5);
    EXPECT_FLOAT_EQ(splash->Bar()->Value(), 0.4f);
    // Values above one are held at the full bar, so 1.7 ends at 1.
    Screen().AnimateValue(1.7f);
    shell.RunSeconds(0.5);
    EXPECT_FLOAT_EQ(splash->Bar()->Value(), 1);

    const int ended = Ends(shell, splash); // the same splash closed the start-up
    // With true the splash closes inside the call. No frame is run before the checks, so the
    // loader, the camera and the report must be settled on return.
    Screen().EndLoading(true);
    EXPECT_EQ(Screen().ActiveLoader(), nullptr);
    EXPECT_FALSE(Screen().LoadingCamera()->Enabled());
    EXPECT_EQ(Ends(shell, splash), ended + 1);
}

// One case of the splash's tip. An empty "preferred" means that no language is saved, and an empty
// "logged" that no problem may be reported; otherwise it is how the one problem begins.
struct Tips {
    const char* name;
    const char* preferred;
    const char* device;
    const char* file;
    const char* text;
    /// The tip shown, or null when the bar keeps what it showed before.
    const char* shown;
    const char* logged;
};

// SoundShell is a gtest fixture already, so only the parameter interface is added. TestWithParam
// would bring in a second Test base.
class SplashTips : public SoundShell, public ::testing::WithParamInterface<Tips> {};

TEST_P(SplashTips, AreThePreferredLanguagesElseTheDevicesAndABrokenFileLeavesTheBar) {
    const Tips tips = GetParam();
    engine::resources::MountPackage("test-tips", engine::testing::MakeZip({{tips.file, tips.text}}));
    if (*tips.preferred)
        Prefs().SetString("Language", tips.preferred);
    else
        Prefs().DeleteKey("Language");
    setenv("LC_ALL", tips.device, 1);
    // Drops what the start-up logged, so that the problems counted below come from this splash
    // alone.
    shell.log.lines.clear();
    // The tip is read within this call, which is why the locale and the package can be taken back
    // right after it, ahead of the assertions.
    Screen().StartLoading(Style::SPLASH);
    unsetenv("LC_ALL");
    engine::resources::UnmountPackage("test-tips");
    const auto* splash = dynamic_cast<LoadingSplash*>(Screen().ActiveLoader());
    ASSERT_TRUE(splash);
    const auto* label = splash->Bar()->GetNode().FindChild("Tip/Text")->GetComponent<engine::Label>();
    if (tips.shown)
        EXPECT_EQ(label->Text(), tips.shown);
    else
        EXPECT_EQ(label->Text().find("Ein Tipp"), std::string::npos) << label->Text();
    const auto problems = shell.log.Problems();
    if (*tips.logged) {
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_TRUE(problems[0].starts_with(tips.logged)) << problems[0];
    } else {
        EXPECT_TRUE(problems.empty());
    }
}

// The Device case also has blank lines around the tip, which are skipped. Polish is read from the
// folder PO. In the Missing case the mounted file belongs to DE while XX is preferred, so no tips
// are found for the language asked for.
INSTANTIATE_TEST_SUITE_P(
    Files, SplashTips,
    ::testing::Values(Tips{"Preferred", "DE", "fr_FR.UTF-8", "Localization/Languages/DE/LoadingTips.csv",
                           "1\tEin Tipp\n", "Ein Tipp", ""},
                      Tips{"Device", "", "fr_FR.UTF-8", "Localization/Languages/FR/LoadingTips.csv",
                           "\n1\tUne astuce\n\n", "Une astuce", ""},
                      Tips{"PolishUnderItsOldCode", "", "pl_PL.UTF-8", "Localization/Languages/PO/LoadingTips.csv",
                           "1\tWskazówka\n", "Wskazówka", ""},
                      Tips{"WithoutATab", "DE", "en_GB.UTF-8", "Localization/Languages/DE/LoadingTips.csv",
                           "Ein Tipp\n", nullptr, "General exception"},
                      Tips{"Missing", "XX", "en_GB.UTF-8", "Localization/Languages/DE/LoadingTips.csv", "", nullptr,
                           "Missing loading tips"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Loading, TheDotsComeOneByOnePastTheirTimeAndStartAgainAfterThree) {
    Screen().StartLoading(Style::POSTITS);
    const auto* label =
        Screen().ActiveLoader()->GetNode().FindChild("Sheets/Note/Label")->GetComponent<engine::Label>();
    // The label fades in from 0.3 seconds; the dots move once it is in.
    shell.RunSeconds(0.8);
    std::vector<std::string> seen;
    for (int frame = 0; frame < 120; ++frame) {
        // Only changes are noted: a text that stays for twenty frames gives one entry. The order
        // is thus tested without fixing how long each step lasts.
        if (seen.empty() || seen.back() != label->Text()) seen.push_back(label->Text());
        shell.Step();
    }
    ASSERT_GE(seen.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + 6),
              (std::vector<std::string>{"Loading", "Loading.", "Loading..", "Loading...", "Loading", "Loading."}));
}

TEST_F(Loading, TheTransitionZoomsTheWorldItHasAndClosesWithoutOne) {
    Screen().StartLoading(Style::TRANSITION);
    auto* transition = dynamic_cast<LoadingTransition*>(Screen().ActiveLoader());
    ASSERT_TRUE(transition);
    const auto* title = transition->GetNode().FindChild("Card/Ribbon/Title")->GetComponent<engine::Label>();
    EXPECT_EQ(title->Text(), "The Canyon");
    engine::Node& world = engine::Scenes::Active()->AddRoot("WorldCamera");
    auto& camera = world.AddComponent<engine::Camera>();
    camera.SetFieldOfView(40);
    // Handed over after the transition has started but before it has zoomed. From 40 degrees, six
    // tenths make the 24 expected below.
    transition->SetWorldCamera(&camera);
    ASSERT_TRUE(shell.RunUntil([] { return !Screen().InProgress(); }));
    EXPECT_NEAR(camera.FieldOfView(), 24, 0.5) << "zoomed in to six tenths";

    // The card closes on the camera of the world that is open, whichever it had before.
    Screen().EndLoading(false);
    // EndLoading swaps the camera within the call, so the closing zoom runs on another one and
    // this one stays at 24.
    EXPECT_NE(transition->WorldCamera(), &camera);
    ASSERT_TRUE(shell.RunUntil([] { return Screen().LoaderStyle() == Style::NONE; }));
    EXPECT_EQ(Ends(shell, transition), 1);
    EXPECT_NEAR(camera.FieldOfView(), 24, 0.5) << "a camera it no longer has is left alone";
}

} // namespace
} // namespace brindlemoor::testing
