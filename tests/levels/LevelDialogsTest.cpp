// The dialogs around a level, played with a real mouse: the loss that sells moves and the helper who asks again,
// the quit question, the win that pays its coins once, and the level's goals shown before it starts.
#include <vector>

#include <gtest/gtest.h>

#include "app/Controller.h"
#include "app/GamePreferences.h"
#include "app/Model.h"
#include "app/save/GameSave.h"
#include "economy/resources/DialogResourceMissing.h"
#include "economy/resources/EconomyTransaction.h"
#include "economy/resources/Resource.h"
#include "economy/resources/ResourceManager.h"
#include "economy/store/DialogBuyBooster.h"
#include "engine/scene/Node.h"
#include "engine/system/Preferences.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "foundation/utils/Utilities.h"
#include "levels/definition/LevelXml.h"
#include "levels/definition/TLevel.h"
#include "levels/dialogs/DialogLevelLose.h"
#include "levels/dialogs/DialogLevelWin.h"
#include "levels/play/ControllerGame.h"
#include "levels/play/Game.h"
#include "levels/play/GameModel.h"
#include "levels/play/LevelData.h"
#include "presentation/dialogs/DialogView.h"
#include "presentation/hud/CoinsReward.h"
#include "presentation/localization/Localization.h"
#include "support/LevelPlay.h"
#include "support/Player.h"
#include "support/ScreenPaths.h"

namespace brindlemoor {
namespace {

using testing::LevelPlay;
using testing::Player;
using testing::PlayerOptions;
using namespace testing::paths;

// Paths of nodes from a root of the scene downwards. They follow the names in the dialogs'
// templates, so a node renamed or moved there has to be changed here as well.
constexpr std::string_view LOSE_BUY = "Dialogs/Holder/DialogLevelLose/Panel/Buy";
constexpr std::string_view LOSE_COINS = "Dialogs/Holder/DialogLevelLose/Panel/Body/Coins/Value";
constexpr std::string_view LOSE_OFFER = "Dialogs/Holder/DialogLevelLose/Panel/Body/Offer";
constexpr std::string_view HELPER_GIVE_UP = "Dialogs/Holder/DialogLevelLose/Helper/Buttons/GiveUp";
constexpr std::string_view WIN_NEXT = "Dialogs/Holder/DialogLevelWin/Panel/Next";
constexpr std::string_view WIN_MAP = "Dialogs/Holder/DialogLevelWin/Panel/Map";
constexpr std::string_view WIN_CARD = "Dialogs/Holder/DialogLevelWin/Panel/Reward/Card";
constexpr std::string_view WIN_COINS = "Dialogs/Holder/DialogLevelWin/Panel/Reward/Coins";
constexpr std::string_view PIPETTE_BUY = "Interface/Header/Pipette/Slot/Buy";
constexpr std::string_view BOOSTER_BUY = "Dialogs/Holder/DialogBuyBooster/Panel/Body/Buy";
constexpr std::string_view QUIT_CONFIRM = "Dialogs/Holder/DialogLevelQuit/Panel/Body/Quit";
constexpr std::string_view LOSE_TITLE = "Dialogs/Holder/DialogLevelLose/Panel/Ribbon/Title";
constexpr std::string_view MISSING_TITLE = "Dialogs/Holder/DialogResourceMissing/Panel/Ribbon/Title";

/// A farm of wheat that only seeds are dealt for: every grass cell takes every piece.
std::shared_ptr<TLevel> Seeds(int moves, int target, std::string_view extra = {}) {
    // World, board, storage and reward are fixed; the moves, the wheat target and any further XML,
    // placed last inside the level, vary. The win test counts on the reward of 20.
    auto level = std::make_shared<TLevel>(ReadLevel(fmt::format(
        R"(<Level id="1" world="farm"><boardSize x="4" y="4"/><limit>{}</limit><limitType>MOVES</limitType>
           <storageCount>2</storageCount><pieceSpawn>IMMEDIATE</pieceSpawn><reward>20</reward>
           <additions><Tupple id="seed_wheat" value="100"/></additions>
           <goals><Tupple id="wheat" value="{}"/></goals>{}</Level>)",
        moves, target, extra)));
    level->Upgrade();
    return level;
}

// Needs the app's model in place, so the tests call it only after waiting for the world.
ResourceManager& Resources() {
    return *Controller::Model()->GetResourceManager();
}

int Amount(ResourceType type) {
    const Resource* resource = Resources().GetResourceObject(type);
    // A resource the manager has no object for counts as none.
    return resource ? resource->Amount() : 0;
}

/// Any move the level offers.
void Move(LevelPlay& level) {
    // A failed ASSERT returns from this helper alone, and the test that called it runs on to its
    // own checks.
    const auto moves = level.Moves();
    ASSERT_FALSE(moves.empty());
    level.Make(moves.front());
    ASSERT_TRUE(level.Settle());
}

class LevelDialogs : public ::testing::Test {
protected:
    // Each test starts inside level 1, opened from the world, and then loads a small level of its
    // own.
    void SetUp() override {
        ASSERT_TRUE(player.WaitFor(WORLD_READY, 30));
        ASSERT_TRUE(level.Open(1));
    }

    /// Waits for a control to stand still in its dialog, then taps it.
    void TapWhenShown(std::string_view control) {
        ASSERT_TRUE(player.WaitFor(control, 15)) << control;
        player.Seconds(0.8);
        player.Tap(control);
    }

    // Declared before the level, which is built on it: members are constructed in the order of
    // their declaration and destroyed in reverse.
    Player player{PlayerOptions{.draw = true}};
    LevelPlay level{player};
};

TEST_F(LevelDialogs, ALossByMovesSellsMovesAtTheFirstPriceThenTheRegularOneOnceForADoubleTapAndPlayGoesOn) {
    // One move against a target of twelve wheat, so the first move ends the level in a loss.
    ASSERT_TRUE(level.Play(Seeds(1, 12)));
    // Enough for the 900 of the first offer, with the regular price of 1 300 still covered
    // afterwards.
    Resources().AddResource({ResourceType::COIN, 5000}, true);
    // Set before the loss opens its offer, which is then expected at the first price.
    Prefs().SetInt("firstTimeBuy", 0);
    Move(level);
    ASSERT_EQ(level.EndReason(), LevelEndReason::LOSE_MOVES);
    ASSERT_TRUE(player.WaitFor(LOSE_BUY, 15));
    player.Seconds(0.8);
    EXPECT_NE(player.TextOf(LOSE_BUY).find("900"), std::string::npos) << player.TextOf(LOSE_BUY);
    player.SaveScreenshot("screenshots/levels/lose_moves.png");
    // Read with the offer open and before the tap, so the difference later is the purchase alone.
    const int coins = Amount(ResourceType::COIN);
    const engine::Node* offer = player.Find(LOSE_OFFER);
    ASSERT_NE(offer, nullptr);
    const engine::Node* caption = nullptr;
    // Takes the first item under the offer that holds a caption for five moves; items without one
    // are passed over.
    for (const auto& item : offer->Children())
        if (!caption) caption = item->FindChild("Moves5/Caption");
    ASSERT_NE(caption, nullptr);
    EXPECT_TRUE(caption->ActiveInHierarchy());
    EXPECT_EQ(caption->GetComponent<engine::Label>()->Text(), "Moves") << "the offer says that it adds moves";
    EXPECT_EQ(player.TextOf(LOSE_COINS), Harrowfen::Utils::Utilities::ToResourceValue(coins))
        << "the coins to pay with are in sight";

    player.Tap(LOSE_BUY);
    player.Frames(2);
    // After two frames the button may be gone already, and then there is nothing to tap. If it is
    // still there, the second tap must not pay again: the coins fall by 900, not by 1 800.
    if (player.Find(LOSE_BUY)) player.Tap(LOSE_BUY);
    player.Seconds(1);
    EXPECT_EQ(Amount(ResourceType::COIN), coins - 900) << "two quick taps pay once";
    EXPECT_FALSE(level.Ended()) << "the bought moves are played on";
    EXPECT_EQ(player.TextOf(MOVES_LEFT), "5");

    // Uses up the five bought moves, and stops early if the level ends so that no move is asked of
    // a finished level.
    for (int i = 0; i < 5 && !level.Ended(); ++i) Move(level);
    ASSERT_EQ(level.EndReason(), LevelEndReason::LOSE_MOVES);
    ASSERT_TRUE(player.WaitFor(LOSE_BUY, 15));
    EXPECT_NE(player.TextOf(LOSE_BUY).find("1 300"), std::string::npos) << "the second offer costs the regular price";

    // Read after the second loss, since the life is taken when the player gives up, not when the
    // moves run out.
    const int lives = Amount(ResourceType::LIFE);
    TapWhenShown(LOSE_CLOSE);
    ASSERT_TRUE(level.WaitForWorld());
    EXPECT_EQ(Amount(ResourceType::LIFE), lives - 1) << "giving up costs one life";
    EXPECT_EQ(Prefs().GetInt("GameUnfinished"), 0);
}

TEST_F(LevelDialogs, NearTheGoalTheHelperAsksOnceMoreBeforeThePlayerGivesUp) {
    ASSERT_TRUE(level.Play(Seeds(1, 10)));
    // Set by hand before the only move: with 9 of 10 the goal is one short, which is near enough
    // for the helper to appear. A target within reach of that move would turn the loss into a win.
    level.Level().goals.front().amount = 9;
    Move(level);
    ASSERT_EQ(level.EndReason(), LevelEndReason::LOSE_MOVES);
    const int lives = Amount(ResourceType::LIFE);
    TapWhenShown(LOSE_CLOSE);
    ASSERT_TRUE(player.WaitFor(HELPER_GIVE_UP, 10)) << "the first close shows the helper instead of giving up";
    EXPECT_TRUE(level.Ended());
    // The first close has cost nothing yet; the life goes with the helper's own button.
    EXPECT_EQ(Amount(ResourceType::LIFE), lives);
    player.Seconds(1.5);
    player.SaveScreenshot("screenshots/levels/lose_helper.png");
    TapWhenShown(HELPER_GIVE_UP);
    ASSERT_TRUE(level.WaitForWorld());
    EXPECT_EQ(Amount(ResourceType::LIFE), lives - 1);
}

TEST_F(LevelDialogs, WithNoPipetteLeftItsSlotOffersToBuyOneDuringPlay) {
    ASSERT_TRUE(level.Play(Seeds(10, 12, "<usePippete>true</usePippete>")));
    // The stock is emptied after play has begun, so the slot has to change to its offer on a
    // running level.
    Resources().GetResourceObject(ResourceType::BOOST_PIPETTE)->Reset(0, Controller::Model()->Now());
    Resources().AddResource({ResourceType::COIN, 5000}, true);
    TapWhenShown(PIPETTE_BUY);
    // The wait ends once the dialog exists, which the dereference below relies on.
    ASSERT_TRUE(player.WaitUntil([] { return DialogView::Instance()->GetDialog<DialogBuyBooster>(); }, 5,
                                 "the booster purchase to open"));
    const DialogBuyBooster& dialog = *DialogView::Instance()->GetDialog<DialogBuyBooster>();
    ASSERT_NE(dialog.Booster(), nullptr);
    EXPECT_EQ(dialog.Booster()->Type(), ResourceType::BOOST_PIPETTE);
    EXPECT_EQ(dialog.TransactionContext(), EconomyTransaction::Context::BOOSTER_BUY_GAMEPLAY);
    // Read while the dialog is open, because the purchase closes it.
    const int bought = dialog.Amount();
    TapWhenShown(BOOSTER_BUY);
    ASSERT_TRUE(player.WaitUntil([] { return !DialogView::Instance()->HasDialogs(); }, 5, "the purchase to close"));
    // The stock was zero before, so it now equals the amount bought.
    EXPECT_EQ(Amount(ResourceType::BOOST_PIPETTE), bought);
    EXPECT_FALSE(player.Find(PIPETTE_BUY)) << "with a stock the slot no longer offers to buy";
    EXPECT_FALSE(level.Ended());
}

TEST_F(LevelDialogs, QuittingAsksFirstAndCostsOneLife) {
    ASSERT_TRUE(level.Play(Seeds(10, 12)));
    const int lives = Amount(ResourceType::LIFE);
    player.Back();
    ASSERT_TRUE(player.WaitFor(QUIT_CONFIRM, 10)) << "the back key asks whether to quit";
    player.Seconds(0.8);
    player.SaveScreenshot("screenshots/levels/quit.png");
    player.Back();
    // Gives the question time to leave the screen, as the next check expects its button to be
    // gone.
    player.Seconds(1);
    EXPECT_EQ(player.Find(QUIT_CONFIRM), nullptr) << "the back key cancels the question";
    EXPECT_FALSE(level.Ended());
    EXPECT_EQ(Amount(ResourceType::LIFE), lives);

    // Asking again after a cancel shows that the first question left the level able to be quit,
    // and that one life is taken for both together.
    player.Back();
    TapWhenShown(QUIT_CONFIRM);
    ASSERT_TRUE(level.WaitForWorld());
    EXPECT_EQ(Amount(ResourceType::LIFE), lives - 1);
}

TEST_F(LevelDialogs, AWinPaysItsRewardAndAMoveBonusOnceAndCostsNoLifeThenTheNextLevelOpens) {
    ASSERT_TRUE(level.Play(Seeds(10, 2)));
    const int lives = Amount(ResourceType::LIFE);
    // Raising the amount to the target does not end the level by itself; the end is judged with
    // the next move, so the Move below brings the win.
    level.Level().goals.front().amount = 2;
    Move(level);
    ASSERT_EQ(level.EndReason(), LevelEndReason::WIN);
    // The level counts the moves made, so they are taken from the limit of 10. One move leaves 9,
    // and the expected total is 20 + 9 = 29.
    const int movesLeft = 10 - level.Level().moves;
    ASSERT_TRUE(player.WaitUntil([&] { return player.Find("Dialogs/Holder/DialogLevelCompleted"); }, 10,
                                 "the level-complete banner"));
    ASSERT_TRUE(player.WaitFor(WIN_NEXT, 30));
    auto* win = DialogView::Instance()->GetDialog<DialogLevelWin>();
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->TotalReward(), 20 + movesLeft);
    // The reward is already in this amount, so any payment made by the tap on Next would show as a
    // difference.
    const int coins = Amount(ResourceType::COIN);
    player.Seconds(1);
    player.SaveScreenshot("screenshots/levels/win.png");
    // Kept only to be compared with the later instance. The object may be gone by then, so it is
    // not to be dereferenced.
    const ControllerGame* left = ControllerGame::Instance();
    player.Tap(WIN_NEXT);
    // The next level opens at once, or through its start dialog when it takes boosters.
    ASSERT_TRUE(player.WaitUntil([&] { return player.Find(START_PLAY) || Controller::Instance()->IsOpeningScene(); },
                                 10, "the next level"));
    EXPECT_EQ(Amount(ResourceType::COIN), coins) << "the reward was paid when the dialog opened, and only then";
    if (!player.Find(START_PLAY)) {
        EXPECT_NE(DialogView::Instance()->GetDialog<DialogLevelWin>(), nullptr)
            << "the dialog stays until the loading screen has covered it";
        ASSERT_TRUE(player.WaitUntil([&] { return ControllerGame::Instance() != left; }, 10, "the level left"));
        // Coins in flight are looked for under the dialogs' holder, which stays when the level's
        // controller is replaced.
        std::vector<CoinsReward*> flying;
        DialogView::Instance()->DialogHolder()->GetNode().GetComponentsInChildren(flying);
        EXPECT_TRUE(flying.empty()) << "no coin flies on over the next level";
    }
    // Reached on both ways: when the next level waits for its start dialog, play begins only after
    // this tap.
    if (player.Find(START_PLAY)) {
        player.Seconds(1);
        player.SaveScreenshot("screenshots/levels/start_over_win.png");
        player.Tap(START_PLAY);
    }
    ASSERT_TRUE(level.WaitUntilPlayable(30));
    // The level won was opened as 1, whatever definition was played in it, so the next one is 2.
    EXPECT_EQ(Controller::Model()->CurrentLevelId(), 2);
    EXPECT_EQ(Amount(ResourceType::LIFE), lives) << "a win costs no life";
}

/// Whether a part of the win dialog is there to be seen: active and not shrunk away.
bool InSight(const Player& player, std::string_view path) {
    const engine::Node* node = player.Find(path);
    // The scale is measured against the Map button, so the canvas's own scale cancels out: a part
    // shrunk to half of the button's scale or less is not in sight. The button has to be there,
    // and callers wait for it first.
    return node && node->ActiveInHierarchy() && node->LossyScale().x > 0.5f * player.Find(WIN_MAP)->LossyScale().x;
}

// The dialog comes back from its pool for the second win of a game and shows that win's reward as the first did.
// One tap on Map collects the reward and leaves; a tap beside the panel collects it alone, and the box still says
// what was paid.
TEST_F(LevelDialogs, EveryWinShowsItsRewardAndOneTapOnMapCollectsItAndLeaves) {
    for (int win = 1; win <= 2; ++win) {
        SCOPED_TRACE(win);
        // SetUp opened level 1 for the first round. The second starts from the world, where the
        // first win has made level 2 the next.
        if (win > 1) ASSERT_TRUE(level.Open(2));
        ASSERT_TRUE(level.Play(Seeds(10, 2)));
        level.Level().goals.front().amount = 2;
        Move(level);
        ASSERT_TRUE(player.WaitFor(WIN_MAP, 30));
        player.Seconds(0.8);
        EXPECT_TRUE(InSight(player, WIN_CARD)) << "the note card";
        EXPECT_TRUE(InSight(player, WIN_COINS)) << "the coins";
        // The first round goes straight to Map, where one tap both collects and leaves. The second
        // collects beside the panel first, so its tap on Map only has to leave.
        if (win > 1) {
            const glm::vec2 map = *player.ScreenPoint(WIN_MAP);
            player.TapAt({map.x, map.y - 120}); // the shade under the panel
            player.Seconds(2);
            const auto* dialog = DialogView::Instance()->GetDialog<DialogLevelWin>();
            ASSERT_NE(dialog, nullptr) << "collecting alone leaves the dialog open";
            EXPECT_TRUE(dialog->Collected());
            EXPECT_FALSE(Controller::Instance()->IsOpeningScene());
            EXPECT_TRUE(InSight(player, WIN_COINS)) << "the box is not left empty";
        }
        player.Tap(WIN_MAP);
        // The limit is short because no second tap follows; a dialog that only collected would run
        // into it.
        ASSERT_TRUE(player.WaitUntil([] { return Controller::Instance()->IsOpeningScene(); }, 2, "the world to open"))
            << "a single tap is enough";
        ASSERT_TRUE(level.WaitForWorld());
    }
}

TEST_F(LevelDialogs, TheIntroShowsTheGoalsWithTheirTargetsAndTheLevelStartsWhenItHasGone) {
    // Loaded through the model and not through Play, so that the test itself can catch the intro
    // while it is shown.
    level.Model().LoadLevel(Seeds(10, 7), std::nullopt);
    ASSERT_TRUE(player.WaitUntil([&] { return player.Find("Dialogs/Holder/DialogLevelIntro"); }, 5, "the intro"));
    // Nothing is gathered yet, so the count shows the full target of 7.
    EXPECT_EQ(player.TextOf("Dialogs/Holder/DialogLevelIntro/Band/Goals/Row/DialogGoalItem/Count"), "7");
    player.Seconds(1.5);
    player.SaveScreenshot("screenshots/levels/intro.png");
    ASSERT_TRUE(level.WaitUntilPlayable(10));
    EXPECT_EQ(player.Find("Dialogs/Holder/DialogLevelIntro"), nullptr);
}

TEST(LevelDialogsWording, ALossByTimeAndAMissingBoosterAreTitledInThePlayersLanguage) {
    Player player;
    ASSERT_TRUE(player.WaitFor(WORLD_READY, 30));
    // Set before either dialog opens, so both titles are looked up in German.
    Controller::Localization()->SetLanguage("DE");
    DialogView& dialogs = *Controller::DialogView();
    // The callback gives the dialog its reason for the end, and the title depends on it: running
    // out of time has a wording of its own.
    ASSERT_TRUE(
        dialogs.AddDialog<DialogLevelLose>([](DialogLevelLose& lose) { lose.Init(LevelEndReason::LOSE_TIME); }));
    ASSERT_TRUE(player.WaitUntil([&] { return player.Find(LOSE_TITLE); }, 5, "the loss to open"));
    EXPECT_EQ(player.TextOf(LOSE_TITLE), "Zeit abgelaufen");
    // Removes the loss first, so the second dialog opens over an empty layer.
    dialogs.Clear(true);
    ASSERT_TRUE(DialogResourceMissing::Open({ResourceType::BOOST_PIPETTE, 1, 0}, [](bool) {}));
    ASSERT_TRUE(player.WaitUntil([&] { return player.Find(MISSING_TITLE); }, 5, "the offer to open"));
    EXPECT_EQ(player.TextOf(MISSING_TITLE), "Kaufen");
}

TEST(LevelProgress, SumsTheAmountsOverTheTargetsSoAnOvershotGoalMakesUpForAnother) {
    struct Case {
        std::vector<std::pair<int, int>> goals; // amount, target
        float done;
    };
    // The sums are divided, not the single shares: (20 + 0) / (10 + 10) is 1, and (5 + 2) / 20 is
    // 0.35. 30 of 10 is held at 1, and a level without goals counts as done, with no division by a
    // zero target.
    const Case cases[] = {
        {{{20, 10}, {0, 10}}, 1.0f}, {{{9, 10}}, 0.9f}, {{{5, 10}, {2, 10}}, 0.35f}, {{{30, 10}}, 1.0f}, {{}, 1.0f},
    };
    for (const Case& test : cases) {
        LevelData level(std::make_shared<TLevel>(), nullptr, nullptr);
        // The goals are replaced by hand, so only the amounts and targets of the case enter the
        // result.
        level.goals.clear();
        for (const auto& [amount, target] : test.goals) level.goals.push_back({.amount = amount, .target = target});
        EXPECT_FLOAT_EQ(level.GetPercentageDone(), test.done) << test.goals.size() << " goals";
    }
}

TEST(LevelWinBonus, CountsMovesLeftOrStartedThreeSecondsLeftAndNeverLessThanNothing) {
    struct Case {
        Limit limit;
        int allowed;
        int moves;
        double seconds;
        int bonus;
    };
    // With moves, 18 - 14 leaves 4. With time, 60 - 47.6 leaves 12.4 seconds, four whole threes
    // and a started one, so 5; exactly 12 seconds give 4. At 61.2 the time is overrun and the
    // bonus is 0, not negative. Without a limit there is nothing left to count.
    const Case cases[] = {
        {Limit::MOVES, 18, 14, 0, 4},  {Limit::TIME, 60, 0, 47.6, 5}, {Limit::TIME, 60, 0, 48, 4},
        {Limit::TIME, 60, 0, 61.2, 0}, {Limit::NONE, 0, 3, 10, 0},
    };
    for (const Case& test : cases) {
        auto definition = std::make_shared<TLevel>();
        definition->limitType = test.limit;
        definition->limit = test.allowed;
        LevelData level(definition, nullptr, nullptr);
        level.moves = test.moves;
        level.duration = test.seconds;
        // The 3 is the number of seconds that one unit of bonus stands for; it has no effect on a
        // level limited by moves.
        EXPECT_EQ(DialogLevelWin::MovesBonus(level, 3), test.bonus) << test.allowed << " " << test.seconds;
    }
}

} // namespace
} // namespace brindlemoor
