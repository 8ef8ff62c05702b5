// The world's header in the running game: its counters follow the player's resources, count, show the lives'
// countdown, slide in and out, and take no taps while a dialog is open.
#include <gtest/gtest.h>

#include "economy/resources/ResourceManager.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "presentation/ShellPlayer.h"
#include "presentation/dialogs/DialogSettings.h"
#include "presentation/hud/MenuResourceLife.h"

namespace brindlemoor {
namespace {

using testing::ShellPlayer;

// Whole seconds since 1970: the integer division drops the fraction. The invincibility test adds
// 3900 to this to get a moment 65 minutes ahead.
std::int64_t UnixNow() {
    return (engine::Time::NowTicks() - engine::Time::UNIX_EPOCH_TICKS) / engine::Time::TICKS_PER_SECOND;
}

// SetUp asserts that the game plays, so a failed start ends the test before its body runs.
// TearDown gives back the full screen as safe area, because that area is set on the Canvas class
// and would carry over from the notch test into the next one.
class Header : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(game.Play()); }
    void TearDown() override { engine::Canvas::SetSafeArea({0, 0, testing::SCREEN.x, testing::SCREEN.y}); }

    // Looked up on each call and never kept, so after a reload the tests reach the new model's
    // manager and not the one that is gone.
    ResourceManager& Resources() const { return *game.GetModel().GetResourceManager(); }
    HeaderUI& Bar() const { return game.Header(); }
    /// What a label of the bar shows, and whether it shows at all.
    static std::string Shown(std::string_view path) {
        // A path that finds no node reads as "(hidden)", and so would a mistyped one. A check for
        // "(hidden)" therefore tells something only for a path that shows text elsewhere in these
        // tests.
        engine::Node* node = engine::Scenes::Find(fmt::format("Header/Bar/{}", path));
        return node ? node->GetComponent<engine::Label>()->Text() : "(hidden)";
    }
    // Zero is the bar's normal place, HIDDEN_HEIGHT is where it ends after sliding out, and a
    // notch makes the value negative.
    float Height() const { return Bar().rectTransform()->AnchoredPosition().y; }

    ShellPlayer game;
};

TEST_F(Header, TheCountersShowThePlayersResourcesAndFollowEveryChange) {
    EXPECT_TRUE(Bar().Visible());
    EXPECT_EQ(Shown("Coins/Value"), "1 300");
    EXPECT_EQ(Shown("Notes/Value"), "0");
    EXPECT_EQ(Shown("Lives/Icon/Amount"), "5");
    EXPECT_EQ(Shown("Lives/Full"), "full");
    EXPECT_EQ(Shown("Lives/Value"), "(hidden)");

    Resources().AddResource({ResourceType::COIN, 250, 0});
    EXPECT_EQ(Shown("Coins/Value"), "1 550");
    Resources().AddResource({ResourceType::NOTE, 3, 0});
    EXPECT_EQ(Shown("Notes/Value"), "3");

    Resources().RemoveResource({ResourceType::LIFE, 1, 0});
    EXPECT_EQ(Shown("Lives/Icon/Amount"), "4");
    // The number of lives changes within the call, but the countdown is given just over a second:
    // 20:00 less one whole second is 19:59.
    game.RunSeconds(1.05);
    EXPECT_EQ(Shown("Lives/Full"), "(hidden)");
    EXPECT_EQ(Shown("Lives/Value"), "19:59") << "the next life comes 20 minutes after the one spent";
    EXPECT_TRUE(engine::Scenes::Find("Header/Bar/Lives/Icon/Add")) << "the plus shows that lives are on their way";
    // Now 4.05 seconds have passed since the life was spent, so 20:00 has come down to 19:56.
    game.RunSeconds(3);
    EXPECT_EQ(Shown("Lives/Value"), "19:56");
}

TEST_F(Header, InvincibilityShowsItsTimeLeftEvenWithFullLives) {
    // The amount of this resource is the Unix second at which it ends, not a quantity. With 3900
    // seconds to go, 1:05:00, the text reads 1:04:59 once a second has passed.
    Resources().AddResource({ResourceType::INVINCIBILITY, static_cast<int>(UnixNow() + 3900), 0});
    game.RunSeconds(1.05);
    EXPECT_EQ(Shown("Lives/Value"), "1:04:59");
    EXPECT_TRUE(engine::Scenes::Find("Header/Bar/Lives/Icon/Invincible"));
    EXPECT_EQ(Shown("Lives/Icon/Amount"), "(hidden)");
    EXPECT_EQ(Shown("Lives/Full"), "(hidden)");

    // Hours appear from 3600 seconds up and are not padded. Below that the minutes take two
    // digits, so 3599 gives 59:59 and 61 gives 01:01.
    const std::pair<std::int64_t, const char*> cases[] = {{3900, "1:05:00"}, {3600, "1:00:00"}, {3599, "59:59"},
                                                          {61, "01:01"},     {0, "00:00"},      {36000, "10:00:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(MenuResourceLife::InvincibilityText(seconds), text);
}

TEST_F(Header, ACountRunsToTheAmountOnceAtATime) {
    MenuResource& coins = *Bar().ResourceCoins();
    // A duration of zero or less starts no count: the true amount stays on show and nothing is
    // marked as running.
    coins.AnimateFrom(1000, 0, 0);
    coins.AnimateFrom(1000, 0, -1);
    EXPECT_FALSE(coins.IsCounting());
    EXPECT_EQ(Shown("Coins/Value"), "1 300");

    // The arguments are the starting amount, the wait and the duration. The counter shows 1 000
    // from the call on, through the half second of waiting.
    coins.AnimateFrom(1000, 0.5f, 0.66f);
    EXPECT_TRUE(coins.IsCounting());
    EXPECT_EQ(Shown("Coins/Value"), "1 000");
    coins.AnimateFrom(0, 0, 1); // dropped, not queued
    // At 0.8 seconds the count is 0.3 into its 0.66, so the text lies between both ends. The
    // further second goes past its end at 1.16.
    game.RunSeconds(0.8);
    const std::string between = Shown("Coins/Value");
    EXPECT_NE(between, "1 000");
    EXPECT_NE(between, "1 300");
    game.RunSeconds(1);
    EXPECT_FALSE(coins.IsCounting());
    EXPECT_EQ(Shown("Coins/Value"), "1 300");

    // From the amount itself, a count ends at once and the next one may start.
    coins.AnimateFrom(1300, 0, 1);
    EXPECT_FALSE(coins.IsCounting());
    coins.AnimateFrom(1200, 0, 1);
    EXPECT_TRUE(coins.IsCounting());
}

TEST_F(Header, ACountCutShortByHidingTheBarShowsTheTrueAmountAndTheNextCountRuns) {
    MenuResource& coins = *Bar().ResourceCoins();
    coins.AnimateFrom(0, 0, 1);
    game.RunSeconds(0.3);
    Bar().SetVisiblity(false, false);
    EXPECT_FALSE(coins.IsCounting());
    Bar().SetVisiblity(true, false);
    EXPECT_EQ(Shown("Coins/Value"), "1 300");

    // This call would be dropped, like a second count during a first, if hiding the bar had left
    // the old count marked as running.
    coins.AnimateFrom(0, 0, 1);
    EXPECT_TRUE(coins.IsCounting());
    game.RunSeconds(0.3);
    EXPECT_NE(Shown("Coins/Value"), "1 300");
}

TEST_F(Header, TheBarSlidesOutAndInAndNeverEndsOffScreenWhileVisible) {
    Bar().SetVisiblity(false, true);
    // Visible() tells where the bar is heading, so it turns false as the slide starts, while the
    // bar can still be seen.
    EXPECT_FALSE(Bar().Visible());
    game.RunSeconds(1.1);
    EXPECT_NEAR(Height(), HeaderUI::HIDDEN_HEIGHT, 1e-3f);
    EXPECT_TRUE(Bar().GetNode().ActiveSelf()) << "a bar that slid away is still there";
    Bar().SetVisiblity(false, true); // nothing: hidden already
    Bar().SetVisiblity(true, false);
    EXPECT_EQ(Height(), 0);

    // Put back at once while sliding out, the bar stays put.
    Bar().SetVisiblity(false, true);
    game.RunSeconds(0.3);
    Bar().SetVisiblity(true, false);
    // Long enough for the abandoned slide to have reached its end, had it gone on moving the bar.
    // The height is then compared exactly, since it was set and not animated.
    game.RunSeconds(1.2);
    EXPECT_TRUE(Bar().Visible());
    EXPECT_EQ(Height(), 0);

    // Sliding in again part way out turns it round; a second show while it comes changes nothing.
    Bar().SetVisiblity(false, true);
    game.RunSeconds(0.3);
    Bar().SetVisiblity(true, true);
    game.RunSeconds(0.2);
    Bar().SetVisiblity(true, true);
    game.RunSeconds(1.2);
    EXPECT_NEAR(Height(), 0, 1e-3f);
}

TEST_F(Header, ANotchLowersTheBarByTwoThirdsOfItsBand) {
    engine::Canvas::SetSafeArea({0, 0, testing::SCREEN.x, testing::SCREEN.y - 60});
    Bar().SetVisiblity(true, false);
    // The notch is given in window pixels but the bar is placed in canvas units, so the band is
    // taken as a share of the screen's height and scaled to the canvas. Were both equally tall,
    // the band would stay 60 and the bar would drop by about 40.
    const float band = 60.0f / testing::SCREEN.y * engine::CanvasFit::ForWindow(testing::SCREEN).size.y;
    EXPECT_NEAR(Height(), -HeaderUI::NOTCH_SHARE * band, 1e-2f);
    Bar().SetVisiblity(false, true);
    game.RunSeconds(1.1);
    EXPECT_NEAR(Height(), HeaderUI::HIDDEN_HEIGHT, 1e-2f) << "hidden as far up with a notch as without";
}

TEST_F(Header, AfterAReloadTheCountersFollowTheNewResourcesAndTheLivesTickAgain) {
    Resources().AddResource({ResourceType::COIN, 100, 0});
    // The reload starts from the saved game, so the 100 coins have to be written first: 1300 and
    // 100 give the 1 400 expected below.
    game.GetModel().Save(true);
    game.GetController().Reload();
    ASSERT_TRUE(game.RunUntil([] { return ShellPlayer::Booted(); }));
    EXPECT_EQ(Shown("Coins/Value"), "1 400");

    // A counter still listening to the manager from before the reload would stay at 1 400 here.
    Resources().AddResource({ResourceType::COIN, 25, 0});
    EXPECT_EQ(Shown("Coins/Value"), "1 425");
    Resources().RemoveResource({ResourceType::LIFE, 1, 0});
    EXPECT_EQ(Shown("Lives/Icon/Amount"), "4");
    game.RunSeconds(2.05);
    EXPECT_EQ(Shown("Lives/Value"), "19:58");
    // The message after the check is built only when the check fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(game.log.Problems().empty()) << game.log.Problems().front();
}

TEST_F(Header, WhileADialogIsOpenTapsOnTheBarFallThroughToTheShade) {
    auto& group = *Bar().GetNode().GetComponent<engine::CanvasGroup>();
    EXPECT_TRUE(group.BlocksRaycasts());
    ASSERT_TRUE(game.Tap("Header/Bar/Settings"));
    auto* settings = game.Dialogs().GetDialog<DialogSettings>();
    ASSERT_TRUE(settings);
    // No frame has run since the tap: the bar gives up its taps as soon as the dialog is added,
    // not when it has finished opening.
    EXPECT_FALSE(group.BlocksRaycasts());
    game.RunSeconds(0.7);

    // The result is left unchecked because the tap is meant to miss the gear. Had it landed there,
    // a second dialog might be open, which the size below rules out.
    game.Tap("Header/Bar/Settings");
    EXPECT_EQ(game.Dialogs().Dialogs().size(), 1u);
    EXPECT_EQ(settings->State(), DialogState::OPEN);
    game.PressBack();
    game.RunSeconds(0.7);
    EXPECT_TRUE(group.BlocksRaycasts());
}

TEST_F(Header, OnlyLivesCoinsAndNotesHaveACounter) {
    EXPECT_EQ(Bar().GetResourceMenu(ResourceType::LIFE), Bar().ResourceLives());
    EXPECT_EQ(Bar().GetResourceMenu(ResourceType::COIN), Bar().ResourceCoins());
    EXPECT_EQ(Bar().GetResourceMenu(ResourceType::NOTE), Bar().ResourceNotes());
    // Invincibility is drawn inside the lives counter but has no counter of its own, so asking for
    // one gives null as it does for NONE.
    for (const ResourceType type : {ResourceType::NONE, ResourceType::BOOST_FIRE, ResourceType::INVINCIBILITY})
        EXPECT_FALSE(Bar().GetResourceMenu(type)) << ToString(type);
}

} // namespace
} // namespace brindlemoor
