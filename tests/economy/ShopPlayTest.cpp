// Lives, the shop and the practice store as a player meets them: out of lives, short of coins, changing one's
// mind, closing the game in the middle of paying, and tapping twice.
#include <memory>

#include <gtest/gtest.h>

#include "app/Controller.h"
#include "app/Model.h"
#include "economy/resources/DialogLives.h"
#include "economy/resources/DialogResourceMissing.h"
#include "economy/resources/DialogStarsMissing.h"
#include "economy/resources/ResourceManager.h"
#include "economy/store/BoosterItem.h"
#include "economy/store/DialogBuyBooster.h"
#include "economy/store/DialogShop.h"
#include "economy/store/ShopItem.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/scene/Node.h"
#include "engine/system/Picture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "foundation/utils/Pooler.h"
#include "levels/play/Game.h"
#include "presentation/dialogs/DialogView.h"
#include "presentation/localization/Localization.h"
#include "services/StoreService.h"
#include "support/Player.h"
#include "support/ScreenPaths.h"

namespace brindlemoor {
namespace {

using testing::Player;
using namespace testing::paths;

// Node names from the root down, joined by slashes. Dialogs hang below Dialogs/Holder, while the
// practice store's sheet has a root of its own, which is why closing one never shows that the
// other is gone.
constexpr std::string_view LIVES_CLOSE = "Dialogs/Holder/DialogLives/Panel/Close";
/// The smallest pack, 1 200 coins.
constexpr int POUCH_COINS = 1200;
constexpr std::string_view CANCEL = "PracticeStoreSheet/Sheet/Buttons/Cancel";
// What a full set of lives costs in coins. 1300 coins leave 400 after a refill; 100 coins are 800
// short, and a pouch on top of them (100 + 1200) leaves 400 as well.
constexpr int REFILL_PRICE = 900;

// Looked up through the Controller at each call and never kept, so a test that restarts the game
// reads the manager of the model that is current by then.
ResourceManager& Resources() {
    return *Controller::Model()->GetResourceManager();
}
int Amount(ResourceType type) {
    return Resources().GetResource(type).amount;
}
// Writes the amount straight into the resource's object, past SpendResource and AddResource, so no
// purchase or missing-resource dialog comes of it. The time passed along is where a life's
// countdown starts: zero lives set now show about 20:00.
void SetAmount(ResourceType type, int amount) {
    Resources().GetResourceObject(type)->Reset(amount, Controller::Model()->Now());
}

// True only in the state OPEN, so a dialog that exists but has not finished opening, or is already
// closing, counts as not open. Without a DialogView the answer is false. It takes no arguments, so
// an instance such as Open<DialogLives> can be handed to WaitUntil as it is.
template <typename T>
bool Open() {
    const DialogView* view = DialogView::Instance();
    const DialogBase* dialog = view ? view->GetDialog<T>() : nullptr;
    return dialog && dialog->State() == DialogState::OPEN;
}
// Needs a DialogView to exist, unlike Open. It turns true only once the last dialog has left,
// closing ones included, so it also marks the end of a chain of dialogs.
bool NoDialogs() {
    return !DialogView::Instance()->HasDialogs();
}

/// Two taps on one spot, as fast as a finger does them: the second lands whatever the first did.
void DoubleTap(Player& player, std::string_view path) {
    // The point is taken before the first tap, because that tap may close the dialog and the path
    // would then lead nowhere. The second tap goes to the bare point and hits whatever is there by
    // then.
    const auto point = player.ScreenPoint(path);
    ASSERT_TRUE(point) << path;
    player.Tap(path);
    player.TapAt(*point);
}

// A whole game with the practice store behind it, standing in the world with its coin counter on
// screen when a test begins. Tests that set no coins rely on the 1300 a new game starts with.
class PlayingTheShop : public ::testing::Test {
protected:
    // The store goes in before the player is made, so the game finds it from its first moment. The
    // check is an EXPECT because a fatal ASSERT returns from its function, which a constructor
    // does not allow.
    PlayingTheShop() {
        services::StoreService::Install(std::make_unique<services::LocalStoreService>());
        player = std::make_unique<Player>();
        EXPECT_TRUE(player->WaitFor(COINS));
    }
    ~PlayingTheShop() override {
        // The game ends before its store is taken away. Left to the member's own destruction, it
        // would outlive this body and run on for a moment with no store installed.
        player.reset();
        services::StoreService::Install(nullptr);
    }

    /// Out of lives with `coins`, the lives dialog open.
    void OutOfLives(int coins) {
        // The amounts come first: the play button leads to the lives dialog only for a player
        // without a life.
        SetAmount(ResourceType::LIFE, 0);
        SetAmount(ResourceType::COIN, coins);
        OpenLives();
    }
    /// The lives dialog, opened by the world's play button, as a player without a life finds it.
    void OpenLives() {
        // The longer limit allows for a world that is still loading or coming back after a dialog.
        // Waiting for the state OPEN at the end lets callers tap inside the dialog at once.
        ASSERT_TRUE(player->WaitFor("ButtonPlay", 30));
        player->Tap("ButtonPlay");
        ASSERT_TRUE(player->WaitUntil(Open<DialogLives>, 2, "the lives dialog to open"));
    }
    /// Taps a row's price and waits for the practice store's sheet.
    void AskToBuy(std::string_view row) {
        // The dialog has to be fully open before its row is tapped. On return the sheet's confirm
        // button is there, so the caller may tap CONFIRM or CANCEL without another wait.
        ASSERT_TRUE(player->WaitUntil(Open<DialogShop>, 2, "the shop to open"));
        ASSERT_TRUE(player->WaitFor(row, 2));
        player->Tap(row);
        ASSERT_TRUE(player->WaitFor(CONFIRM, 2));
    }

    // Held by pointer so that the constructor can install the store first and the destructor can
    // end the game at a moment of its choosing.
    std::unique_ptr<Player> player;
};

// Lives go from 0 to 5 and coins from 1300 to 400. The second tap lands while the dialog is on its
// way out and must neither charge again nor open the shop for the coins a second refill would
// lack.
TEST_F(PlayingTheShop, WithNoLifeTheCountdownShowsAndARefillTappedTwicePaysOnce) {
    OutOfLives(1300);
    EXPECT_EQ(player->TextOf("Dialogs/Holder/DialogLives/Panel/Ribbon/Title"), "No More Lives");
    const std::string countdown = player->TextOf("Dialogs/Holder/DialogLives/Panel/Body/Countdown/Time");
    // A life takes 20 minutes. Both texts are accepted because the clock runs on while the dialog
    // opens.
    EXPECT_TRUE(countdown == "20:00" || countdown == "19:59") << countdown;

    DoubleTap(*player, REFILL);
    ASSERT_TRUE(player->WaitUntil(NoDialogs, 2, "the lives dialog to close"));
    EXPECT_EQ(Amount(ResourceType::LIFE), 5);
    EXPECT_EQ(Amount(ResourceType::COIN), 1300 - REFILL_PRICE);
}

// The last life is dated 774.5 seconds back. Of the 1200 seconds a life takes, 425.5 remain, which
// is 7:05 and half a second to spare for opening the dialog. Multiplying by the ticks before
// dividing by 10 keeps that half second.
TEST_F(PlayingTheShop, TheLivesDialogFollowsTheLivesWhileItIsOpen) {
    // 7 minutes 5 seconds and a little to the next life.
    Resources()
        .GetResourceObject(ResourceType::LIFE)
        ->Reset(0, Controller::Model()->Now() - 7745 * engine::TICKS_PER_SECOND / 10);
    OpenLives();
    EXPECT_EQ(player->TextOf("Dialogs/Holder/DialogLives/Panel/Body/Countdown/Time"), "7:05");
    constexpr std::string_view TITLE = "Dialogs/Holder/DialogLives/Panel/Ribbon/Title";
    EXPECT_EQ(player->TextOf(TITLE), "No More Lives");
    // No frame runs between adding the life and reading the title, so the dialog must answer the
    // change itself and not wait for its next update. With 1 life of 5 the refill is still on
    // offer.
    Resources().AddResource({ResourceType::LIFE, 1, 0});
    EXPECT_EQ(player->TextOf(TITLE), "Get More Lives");
    EXPECT_TRUE(player->IsShown(REFILL));
    // 1 + 4 makes the full 5. Two frames pass first, so that the nodes taken out of the dialog are
    // really gone when they are looked for.
    Resources().AddResource({ResourceType::LIFE, 4, 0});
    player->Frames(2);
    EXPECT_EQ(player->TextOf(TITLE), "Lives Refilled");
    EXPECT_FALSE(player->Find(REFILL)) << "nothing to buy with a full set";
    EXPECT_FALSE(player->Find("Dialogs/Holder/DialogLives/Panel/Body/Countdown"));
}

// The refill costs 900 and the player has 100, so the tap leads to the shop. The pouch lifts the
// coins to 1300, and the refill asked for earlier is then paid without another tap, leaving 400. A
// second confirm that counted would leave 1600.
TEST_F(PlayingTheShop, ShortOfCoinsTheShopOpensAndThePurchasePaysTheRefill) {
    OutOfLives(100);
    player->Tap(REFILL);
    AskToBuy(POUCH);
    EXPECT_EQ(player->TextOf(POUCH), "$0.99");
    EXPECT_EQ(player->TextOf("PracticeStoreSheet/Sheet/Note"), "This is a practice store: no money is taken.");
    DoubleTap(*player, CONFIRM);
    // A longer limit than for a plain close: the payment has to run its time before the refill is
    // paid and both dialogs go.
    ASSERT_TRUE(player->WaitUntil(NoDialogs, 4, "the refill to be paid and every dialog to close"));
    EXPECT_EQ(Amount(ResourceType::LIFE), 5);
    EXPECT_EQ(Amount(ResourceType::COIN), 100 + POUCH_COINS - REFILL_PRICE);
    EXPECT_FALSE(player->Find("PracticeStoreSheet"));
}

// The refill is given up in two steps, first the payment and then the shop, and coins are bought
// only afterwards. If the request had outlived the closing, those coins would fall from 1300 to
// 400 and the lives rise to 5.
TEST_F(PlayingTheShop, CancellingTheSheetOrClosingTheShopNeverChargesLater) {
    OutOfLives(100);
    player->Tap(REFILL);
    AskToBuy(POUCH);
    player->Tap(CANCEL);
    // Time for the sheet to leave, and for a charge to show itself if the cancelled payment went
    // on regardless.
    player->Seconds(0.5);
    EXPECT_FALSE(player->Find("PracticeStoreSheet"));
    EXPECT_TRUE(Open<DialogShop>()) << "a cancelled payment leaves the shop open";
    EXPECT_EQ(Amount(ResourceType::COIN), 100);

    player->Tap(SHOP_CLOSE);
    // Waits until the shop no longer exists. Asking for not open would already hold while it is
    // closing over the lives dialog.
    ASSERT_TRUE(
        player->WaitUntil([] { return !DialogView::Instance()->GetDialog<DialogShop>(); }, 2, "the shop to close"));
    EXPECT_TRUE(Open<DialogLives>());
    player->Tap(LIVES_CLOSE);
    ASSERT_TRUE(player->WaitUntil(NoDialogs, 2, "the lives dialog to close"));

    // Coins bought afterwards stay the player's: the refill given up is not paid from them.
    player->Tap(COINS);
    AskToBuy(POUCH);
    player->Tap(CONFIRM);
    // A fixed wait instead of WaitUntil: the test must see that nothing else happens after the
    // coins arrive, and a wait that ends with their arrival would look too early.
    player->Seconds(2);
    EXPECT_EQ(Amount(ResourceType::COIN), 100 + POUCH_COINS);
    EXPECT_EQ(Amount(ResourceType::LIFE), 0);
    EXPECT_TRUE(Open<DialogShop>()) << "the shop the player opened stays open";
}

// The store installed by the fixture stays in place over both restarts, so what it still owes is
// handed to the next run of the game. The amount is compared with the one before the purchase:
// 1200 more, and not 2400.
TEST_F(PlayingTheShop, APurchaseConfirmedAsTheGameClosesArrivesOnceAfterTheRestart) {
    const int before = Amount(ResourceType::COIN);
    player->Tap(COINS);
    AskToBuy(POUCH);
    player->Tap(CONFIRM);
    // Nothing is waited for after the confirming tap, so the game closes with the payment still
    // under way.
    player->Restart(60);
    ASSERT_TRUE(player->WaitFor(COINS));
    ASSERT_TRUE(player->WaitUntil([&] { return Amount(ResourceType::COIN) == before + POUCH_COINS; }, 5,
                                  "the purchase to arrive"));
    // The second restart shows that the delivery was answered. A purchase still open in the store
    // would be handed over again here, and the second that follows gives it time to arrive.
    player->Restart(60);
    ASSERT_TRUE(player->WaitFor(COINS));
    player->Seconds(1);
    EXPECT_EQ(Amount(ResourceType::COIN), before + POUCH_COINS);
}

// A pack is 3 bombs for 900 of the new game's 1300 coins. A second purchase would show as 6 bombs,
// or as a dialog opened for the missing coins.
TEST_F(PlayingTheShop, ABoosterPackTappedTwicePaysOnce) {
    SetAmount(ResourceType::BOOST_BOMB, 0);
    bool bought = false;
    // The callback writes to a local by reference, so the dialog must be gone before the test
    // ends; the wait for NoDialogs sees to that.
    ASSERT_TRUE(DialogBuyBooster::Open(*Resources().GetResourceObject(ResourceType::BOOST_BOMB),
                                       EconomyTransaction::Context::BOOSTER_BUY_START,
                                       [&](bool paid) { bought = paid; }));
    ASSERT_TRUE(player->WaitUntil(Open<DialogBuyBooster>, 2, "the booster's purchase to open"));
    DoubleTap(*player, "Dialogs/Holder/DialogBuyBooster/Panel/Body/Buy");
    ASSERT_TRUE(player->WaitUntil(NoDialogs, 2, "the purchase to close"));
    EXPECT_TRUE(bought);
    EXPECT_EQ(Amount(ResourceType::BOOST_BOMB), 3);
    EXPECT_EQ(Amount(ResourceType::COIN), 1300 - 900);
}

// One item holds nothing and offers its pack, the other holds two and can be picked and dropped.
// They are placed straight in the dialog holder with no dialog around them, so the test can reach
// them by short paths.
TEST_F(PlayingTheShop, ABoosterPicksWhenHeldAndSellsAPackWhenNot) {
    SetAmount(ResourceType::BOOST_BOMB, 0);
    SetAmount(ResourceType::BOOST_KEG, 2);
    engine::Node* holder = &DialogView::Instance()->DialogHolder()->GetNode();
    auto* bomb = Harrowfen::Utils::Pooler::Spawn<BoosterItem>(holder);
    auto* keg = Harrowfen::Utils::Pooler::Spawn<BoosterItem>(holder);
    ASSERT_TRUE(bomb && keg);
    // Set 200 apart so that a tap in the middle of one item cannot land on the other.
    engine::RectTransform::Of(bomb->GetNode())->SetAnchoredPosition({-100, 0});
    engine::RectTransform::Of(keg->GetNode())->SetAnchoredPosition({100, 0});
    // The paths below find the items by these names.
    bomb->GetNode().SetName("Bomb");
    keg->GetNode().SetName("Keg");
    // The second argument is the place in the row, from which the delay of the pop-in grows by 0.1
    // for each place.
    bomb->Init(*Resources().GetResourceObject(ResourceType::BOOST_BOMB), 0, false);
    keg->Init(*Resources().GetResourceObject(ResourceType::BOOST_KEG), 1, false);
    EXPECT_NEAR(keg->Delay() - bomb->Delay(), 0.1f, 1e-6f) << "the row pops in one after another";
    // Both items have finished popping in after this, so they are tapped where they finally stand.
    player->Seconds(1);
    EXPECT_TRUE(player->Find("Dialogs/Holder/Bomb/Buy"));
    EXPECT_TRUE(player->Find("Dialogs/Holder/Keg/Count"));

    player->Tap("Dialogs/Holder/Keg");
    EXPECT_TRUE(keg->IsSelected());
    EXPECT_TRUE(player->Find("Dialogs/Holder/Keg/Check"));
    // Keeps the two taps well apart, so that the second is a choice of its own and not half of a
    // double tap.
    player->Seconds(0.5);
    player->Tap("Dialogs/Holder/Keg");
    EXPECT_FALSE(keg->IsSelected());
    EXPECT_TRUE(player->Find("Dialogs/Holder/Keg/Count"));

    // Nothing held, so the tap offers a pack and does not pick. Once it is paid the item selects
    // itself, which saves the player a second tap.
    player->Tap("Dialogs/Holder/Bomb");
    ASSERT_TRUE(player->WaitUntil(Open<DialogBuyBooster>, 2, "the pack to be offered"));
    EXPECT_EQ(player->TextOf("Dialogs/Holder/DialogBuyBooster/Panel/Body/Slot/Amount/Value"), "3");
    player->Tap("Dialogs/Holder/DialogBuyBooster/Panel/Body/Buy");
    // The two items still stand in the holder at this point; HasDialogs looks at dialogs alone and
    // turns false all the same.
    ASSERT_TRUE(player->WaitUntil([] { return !DialogView::Instance()->HasDialogs(); }, 2, "the purchase to close"));
    EXPECT_TRUE(bomb->IsSelected()) << "a booster bought is picked at once";
    EXPECT_EQ(Amount(ResourceType::BOOST_BOMB), 3);
    EXPECT_EQ(Amount(ResourceType::COIN), 1300 - 900);
    // No dialog owns these items, so the test removes them itself while the game is still running.
    bomb->Destroy();
    keg->Destroy();
}

/// Every label shown below the node fits its box and has a glyph for each character.
void ExpectFitted(const engine::Node& node, std::string_view language) {
    // Labels are judged as they stand at the moment of the call, so the caller first lets the
    // dialog settle. The checks are EXPECTs, so that one run lists all the labels that fail and
    // the language of each.
    std::vector<engine::Label*> labels;
    node.GetComponentsInChildren(labels);
    for (engine::Label* label : labels) {
        EXPECT_FALSE(label->Overflowed())
            << language << ": " << label->GetNode().Name() << " '" << label->Text() << "'";
        EXPECT_TRUE(label->MissingCharacters().empty()) << language << ": " << label->Text();
    }
}

// Each round must close everything it opened, because the next one starts from the world's play
// button, which has to be free. The payment is cancelled, so no round changes what the next can
// afford. EN comes last and leaves the game in English.
TEST_F(PlayingTheShop, EveryLanguagesWordsFitTheDialogs) {
    for (const char* language : {"FR", "IT", "DE", "ES", "PT", "RU", "TR", "KO", "JA", "ZH", "AR", "EN"}) {
        // Set before the dialogs open, so they are built with this language's words from the
        // start.
        Controller::Localization()->SetLanguage(language);
        OutOfLives(100);
        player->Frames(60);
        ExpectFitted(*player->Find("Dialogs/Holder/DialogLives"), language);
        player->Tap(REFILL);
        AskToBuy(POUCH);
        player->Frames(60);
        ExpectFitted(*player->Find("Dialogs/Holder/DialogShop"), language);
        ExpectFitted(*player->Find("PracticeStoreSheet"), language);
        player->Tap(CANCEL);
        player->Seconds(0.5);
        player->Tap(SHOP_CLOSE);
        ASSERT_TRUE(
            player->WaitUntil([] { return !DialogView::Instance()->GetDialog<DialogShop>(); }, 2, "the shop to close"));
        player->Tap(LIVES_CLOSE);
        ASSERT_TRUE(player->WaitUntil(NoDialogs, 2, "the lives dialog to close"));

        SetAmount(ResourceType::BOOST_BOMB, 0);
        // Nobody needs the answer here, so no callback is given; the dialog is closed without
        // buying.
        DialogBuyBooster::Open(*Resources().GetResourceObject(ResourceType::BOOST_BOMB),
                               EconomyTransaction::Context::BOOSTER_BUY_START, nullptr);
        ASSERT_TRUE(player->WaitUntil(Open<DialogBuyBooster>, 2, "the booster's purchase to open"));
        ExpectFitted(*player->Find("Dialogs/Holder/DialogBuyBooster"), language);
        player->Tap("Dialogs/Holder/DialogBuyBooster/Panel/Close");
        ASSERT_TRUE(player->WaitUntil(NoDialogs, 2, "the booster's purchase to close"));
    }
}

// The answers are collected in a list and not in a flag, so a callback that runs twice shows as a
// second entry.
TEST_F(PlayingTheShop, ShortOfSomethingElseTheMissingDialogAnswersOnce) {
    constexpr std::string_view MISSING = "Dialogs/Holder/DialogResourceMissing/Panel";
    SetAmount(ResourceType::BOOST_PIPETTE, 0);
    std::vector<bool> answers;
    const auto spend = [&] {
        Resources().SpendResource({ResourceType::BOOST_PIPETTE, 1, 0}, [&](bool paid) { answers.push_back(paid); });
        // A failed ASSERT leaves only this lambda, and it needs the lambda to return nothing.
        ASSERT_TRUE(player->WaitUntil(Open<DialogResourceMissing>, 2, "the missing pipette to be offered"));
    };

    spend();
    // The text is compared with its markup, before the sprite tag becomes a picture. The number is
    // what is missing: 1 asked for less 0 held.
    EXPECT_EQ(player->TextOf(std::string(MISSING) + "/Body/Text"), "You need 1 more <sprite name=pipette>.")
        << "the kind is shown by its picture";
    DoubleTap(*player, std::string(MISSING) + "/Close");
    ASSERT_TRUE(player->WaitUntil(NoDialogs, 2, "the dialog to close"));
    EXPECT_EQ(answers, std::vector<bool>{false});

    spend();
    // Taking the offer adds the missing pipette and answers true, but the spending itself is not
    // carried out again: the amount goes from 0 to 1 and stays there.
    player->Tap(std::string(MISSING) + "/Body/Buy");
    ASSERT_TRUE(player->WaitUntil(NoDialogs, 2, "the dialog to close"));
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    EXPECT_EQ(Amount(ResourceType::BOOST_PIPETTE), 1) << "the pipette made up, and not taken again";
    EXPECT_EQ(Amount(ResourceType::COIN), 1300) << "nothing is charged for it";
}

// The notes dialog is put up directly, asking for 3 notes, and its Play button is tried twice:
// without a life it must end at the lives dialog, with lives in a level.
TEST_F(PlayingTheShop, ShortOfNotesThePlayButtonClearsTheWayToALevel) {
    DialogView::Instance()->AddDialog<DialogStarsMissing>(
        [](DialogStarsMissing& dialog) { dialog.Init({ResourceType::NOTE, 3, 0}); });
    ASSERT_TRUE(player->WaitUntil(Open<DialogStarsMissing>, 2, "the notes dialog to open"));
    player->TapAt({270, 40}); // the shade, below the dialog
    // Long enough for the dialog to leave the state OPEN if the tap had closed it.
    player->Seconds(0.5);
    EXPECT_TRUE(Open<DialogStarsMissing>()) << "a tap beside it does not close it";
    // Out of lives, Play leads on to the lives check, as the world's own Play button does.
    SetAmount(ResourceType::LIFE, 0);
    player->Tap("Dialogs/Holder/DialogStarsMissing/Panel/Body/Play");
    ASSERT_TRUE(player->WaitUntil(Open<DialogLives>, 3, "the lives check"));
    EXPECT_FALSE(DialogView::Instance()->GetDialog<DialogStarsMissing>()) << "the notes dialog is cleared away";

    // With a life it opens the level.
    DialogView::Instance()->Clear(false);
    ASSERT_TRUE(player->WaitUntil(NoDialogs, 2, "every dialog to go"));
    // With the lives at 0 from the first half, Play would lead to the lives dialog again.
    SetAmount(ResourceType::LIFE, 5);
    DialogView::Instance()->AddDialog<DialogStarsMissing>(
        [](DialogStarsMissing& dialog) { dialog.Init({ResourceType::NOTE, 3, 0}); });
    ASSERT_TRUE(player->WaitUntil(Open<DialogStarsMissing>, 2, "the notes dialog to open"));
    player->Tap("Dialogs/Holder/DialogStarsMissing/Panel/Body/Play");
    // The world has no Game model; one appears with the level's scene. Loading that scene takes
    // its time, hence the wide limit.
    EXPECT_TRUE(player->WaitUntil([] { return Game::Model() != nullptr; }, 30, "the level scene to open"));
}

/// The badge's gleam: where its picture stands over the badge, in heights of that picture from its start.
float GleamAt(const engine::Image& badge) {
    // The material as loaded keeps the starting offset, and the one on the badge carries the
    // offset of the moment. If either lacks the texture, the gleam is reported as resting.
    const auto shared = engine::Materials::Load("store/shop_badge");
    const engine::MaterialValue* start = shared ? shared->Values().Find(ShopItem::SHINE_TEXTURE) : nullptr;
    const engine::MaterialValue* now =
        badge.GetMaterial() ? badge.GetMaterial()->Values().Find(ShopItem::SHINE_TEXTURE) : nullptr;
    if (!start || !now) return ShopItem::SHINE_START;
    // The offset moved, divided by the picture's vertical scale. With a scale of 0.5, an offset
    // that went from 0 to 0.2 gives 0.4 heights.
    return (now->scaleOffset.w - start->scaleOffset.w) / start->scaleOffset.y;
}

/// The summed brightness of a box of pixels around a point of the screen.
long Brightness(const engine::Picture& picture, glm::vec2 centre, glm::ivec2 half) {
    // The box includes both edges: half sizes of 36 and 12 cover 73 by 25 pixels. It must lie
    // wholly inside the picture, as no bound is checked here.
    long sum = 0;
    for (int y = int(centre.y) - half.y; y <= int(centre.y) + half.y; ++y)
        for (int x = int(centre.x) - half.x; x <= int(centre.x) + half.x; ++x) {
            // Screen points count y from the bottom and the picture's rows from the top, so y = 0
            // reads the last row.
            const auto texel = picture.At(x, picture.height - 1 - y);
            sum += texel[0] + texel[1] + texel[2];
        }
    return sum;
}

// Stands outside the fixture because it needs a player that really draws, and therefore installs
// and removes the store itself.
TEST(ShopBadge, AGleamSweepsNowAndThenAcrossTheBadgeAndNowhereElse) {
    services::StoreService::Install(std::make_unique<services::LocalStoreService>());
    {
        // The inner block ends the game before the store is removed below it.
        Player player{testing::PlayerOptions{.draw = true}};
        ASSERT_TRUE(player.WaitFor(COINS));
        player.Tap(COINS);
        constexpr std::string_view BADGE = "Dialogs/Holder/DialogShop/Panel/Body/List/pack.purse.t05/Badge";
        ASSERT_TRUE(player.WaitUntil([&] { return player.Find(BADGE) != nullptr; }, 3, "the shop's badges"));
        const auto* badge = player.Find(BADGE)->GetComponent<engine::Image>();
        ASSERT_NE(badge, nullptr);
        player.Seconds(1.5);
        // Once the dialog and its rows have popped in: the badge's middle, and a spot beside it on the row's paper.
        const auto middle = player.ScreenPoint(BADGE);
        ASSERT_TRUE(middle);
        // Far enough to the side that the two boxes cannot overlap: they reach 36 each way from
        // centres 150 apart, leaving 78 between them.
        const glm::vec2 beside = *middle + glm::vec2(150, -20);
        constexpr glm::ivec2 HALF{36, 12};
        EXPECT_EQ(GleamAt(*badge), ShopItem::SHINE_START) << "the badge rests at first";
        const engine::Picture resting = player.Screenshot();
        // Past the badge's wiggle, which starts with the sweep, so that the badge stands as it rested.
        ASSERT_TRUE(player.WaitUntil([&] { return GleamAt(*badge) > 0.4f; }, 10, "the gleam to cross the badge"));
        const engine::Picture gleaming = player.Screenshot();
        // At least a twentieth brighter. Multiplying by 21 before dividing by 20 keeps the sum in
        // whole numbers without losing the factor.
        EXPECT_GT(Brightness(gleaming, *middle, HALF), Brightness(resting, *middle, HALF) * 21 / 20)
            << "the badge lights up as the gleam passes";
        // Compared exactly, so a single changed pixel beside the badge is enough to fail.
        EXPECT_EQ(Brightness(gleaming, beside, HALF), Brightness(resting, beside, HALF)) << "and nothing else does";
        // The gleam must return to its exact resting value, not merely pass beyond the badge.
        ASSERT_TRUE(player.WaitUntil([&] { return GleamAt(*badge) == ShopItem::SHINE_START; }, 2,
                                     "the gleam to leave the badge"));
    }
    services::StoreService::Install(nullptr);
}

} // namespace
} // namespace brindlemoor
