// What a player does with the dialogs and the header: opens the settings from the gear and closes them by their
// button, beside them and with Escape; watches coins fly into the header, which counts up and blinks.
#include <algorithm>

#include <gtest/gtest.h>

#include "app/Controller.h"
#include "app/Model.h"
#include "economy/resources/ResourceManager.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/utils/Pooler.h"
#include "presentation/dialogs/DialogSettings.h"
#include "presentation/dialogs/DialogView.h"
#include "presentation/hud/CoinsReward.h"
#include "presentation/hud/HeaderUI.h"
#include "presentation/hud/MenuResource.h"
#include "support/Player.h"

namespace brindlemoor {
namespace {

using testing::Player;

constexpr std::string_view GEAR = "Header/Bar/Settings";
constexpr std::string_view CLOSE = "Dialogs/Holder/DialogSettings/Panel/Close";

bool DialogsOpen() {
    const DialogView* view = DialogView::Instance();
    return view && view->HasDialogs();
}

/// The settings have grown to their size and take the player's taps.
bool SettingsOpen() {
    const DialogView* view = DialogView::Instance();
    const DialogBase* dialog = view ? view->GetDialog<DialogSettings>() : nullptr;
    return dialog && dialog->State() == DialogState::OPEN;
}

TEST(PlayingTheDialogs, TheSettingsCloseByTheirButtonAndByEscapeButNotByATapBesideThem) {
    Player player;
    ASSERT_TRUE(player.WaitFor(GEAR));

    player.Tap(GEAR);
    ASSERT_TRUE(player.WaitUntil(SettingsOpen, 2, "the settings to open"));
    EXPECT_TRUE(player.IsShown(CLOSE));
    EXPECT_FALSE(player.IsShown(GEAR)) << "the header takes no taps while a dialog is open";
    player.Tap(CLOSE);
    ASSERT_TRUE(player.WaitUntil([] { return !DialogsOpen(); }, 2, "the settings to close"));
    ASSERT_TRUE(player.WaitFor(GEAR));

    player.Tap(GEAR);
    ASSERT_TRUE(player.WaitUntil(SettingsOpen, 2, "the settings to open"));
    player.TapAt({270, 10}); // the shade, below the dialog
    player.Seconds(1);
    EXPECT_TRUE(player.IsShown(CLOSE));
    player.Back();
    EXPECT_TRUE(player.WaitUntil([] { return !DialogsOpen(); }, 2, "Escape to close the settings"));
    player.Back(); // nothing is open: the key goes by
    player.Seconds(0.5);
    EXPECT_TRUE(player.IsShown(GEAR));
}

TEST(PlayingTheDialogs, CoinsFlyIntoTheHeaderWhichCountsUpAndBlinks) {
    Player player;
    ASSERT_TRUE(player.WaitFor(GEAR));
    EXPECT_EQ(player.TextOf("Header/Bar/Coins/Value"), "1 300");

    // A win's reward, as the level-won dialog pays it: coins on their way, and the counter counting after them.
    MenuResource& coins = *Controller::HeaderUI()->ResourceCoins();
    const int before = coins.GetAmount();
    Controller::Model()->GetResourceManager()->AddResource({ResourceType::COIN, 80, 0});
    coins.AnimateFrom(before, 1, 0.66f);
    const glm::vec3 to = coins.Icon()->GetNode().Position();
    engine::Node* layer = &DialogView::Instance()->DialogHolder()->GetNode();
    for (int i = 0; i < 10; ++i) {
        auto* coin = Harrowfen::Utils::Pooler::Spawn<CoinsReward>(layer);
        ASSERT_TRUE(coin);
        coin->Init({0, -2}, to, &coins, 8, 0, -1, 1, -1.5f);
        player.Seconds(0.066);
    }
    EXPECT_EQ(player.TextOf("Header/Bar/Coins/Value"), "1 300");

    float largest = 1;
    bool between = false;
    for (int frame = 0; frame < 180; ++frame) {
        player.Frames(1);
        largest = std::max(largest, coins.Icon()->GetNode().LocalScale().x);
        const std::string shown = player.TextOf("Header/Bar/Coins/Value");
        between = between || (shown != "1 300" && shown != "1 380");
    }
    EXPECT_GT(largest, 1.2f) << "each landing makes the coin swell";
    EXPECT_TRUE(between) << "the amount counts up rather than jumping";
    EXPECT_EQ(player.TextOf("Header/Bar/Coins/Value"), "1 380");
    EXPECT_NEAR(coins.Icon()->GetNode().LocalScale().x, 1, 1e-3f);
}

} // namespace
} // namespace brindlemoor
