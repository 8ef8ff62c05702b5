// The economy's analytics event: flows, contexts and the player's coin totals after the change.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/ShellFixture.h"
#include "economy/resources/EconomyTransaction.h"
#include "economy/resources/ResourceManager.h"
#include "services/OffersService.h"
#include "support/RecordingServices.h"

namespace brindlemoor {
namespace {

using testing::RecordingOffers;
using testing::Shell;
using Context = EconomyTransaction::Context;

// The spend must come before the report: the report moves no coins itself, and the event carries
// the player's running totals, so coins_spent is 900 only because the spend was already counted.
TEST(EconomyTransaction, ARefillOfLivesIsASinkThatCountsTheCoinsJustSpent) {
    Shell shell;
    ASSERT_TRUE(shell.Boot());
    ResourceManager& resources = *shell.GetModel().GetResourceManager();
    resources.SpendResource({ResourceType::COIN, 900, 0}, [](bool paid) { EXPECT_TRUE(paid); });
    EconomyTransaction::Report({ResourceType::COIN, 900, 0}, Context::POPUP_LIVES_CLICK, "lives_3");

    const auto events = shell.EventsNamed("economy_transaction");
    ASSERT_EQ(events.size(), 1u);
    // The fatal check on the size above keeps this index valid.
    const auto& event = *events[0];
    EXPECT_EQ(event.Text("flow_type"), "SINK");
    EXPECT_EQ(event.Text("item_type"), "popup_lives_click");
    EXPECT_EQ(event.Text("resource"), "COIN");
    EXPECT_EQ(event.Int("amount"), 900);
    EXPECT_EQ(event.Text("item_id"), "lives_3");
    EXPECT_EQ(event.Int("coins_spent"), 900);
    EXPECT_EQ(event.Int("coins_bought"), 0);
    // Fixes the position as well as the name: coins_spent is the seventh parameter.
    EXPECT_EQ(event.parameters[6].name, "coins_spent");
}

// Report is given no flow, so it has to follow from the context alone.
TEST(EconomyTransaction, EachContextHasItsFlow) {
    EXPECT_EQ(EconomyTransaction::FlowOf(Context::PURCHASE_COINS), EconomyTransaction::FlowType::SINK);
    EXPECT_EQ(EconomyTransaction::FlowOf(Context::WHEEL_REWARD), EconomyTransaction::FlowType::SOURCE);
    EXPECT_EQ(EconomyTransaction::FlowOf(Context::AD_FOR_COINS), EconomyTransaction::FlowType::SOURCE);
    EXPECT_EQ(EconomyTransaction::Name(Context::RUSH_TASK_WORLD), "rush_task_world");
}

// Of the three first reports one reaches the service. The second says nothing of what was bought,
// and the third does but is a reward, not a spend.
TEST(EconomyTransaction, OnlyASpendThatSaysWhatItBoughtIsReportedToTheOffersService) {
    Shell shell;
    ASSERT_TRUE(shell.Boot());
    std::vector<std::string> reports;
    services::OffersService::Install(std::make_unique<RecordingOffers>(reports, false));
    const ResourceValue coins{ResourceType::COIN, 300, 0};
    EconomyTransaction::Report(coins, Context::RUSH_TASK_BOOK, "bridge",
                               EconomyTransaction::Consumption{"TASK_RUSH", 1});
    EconomyTransaction::Report(coins, Context::BUY_MOVES, "moves_5");
    EconomyTransaction::Report(coins, Context::LEVEL_WIN_REWARD, "coins_level_win",
                               EconomyTransaction::Consumption{"COINS", 1});
    // The recorded text holds the resource, its amount, what was bought, how many, and the
    // context's name.
    EXPECT_EQ(reports, (std::vector<std::string>{"consume COIN 300 TASK_RUSH 1 rush_task_book"}));

    // A service that fails stops neither the caller nor the analytics event.
    services::OffersService::Install(std::make_unique<RecordingOffers>(reports, true));
    EconomyTransaction::Report(coins, Context::BUY_TIME, "time_15", EconomyTransaction::Consumption{"TIME", 15});
    // Three reports from above plus the one whose service failed.
    EXPECT_EQ(shell.EventsNamed("economy_transaction").size(), 4u);
    // The installed service writes into the local reports, so it is removed before they go out of
    // scope.
    services::OffersService::Install(nullptr);
}

} // namespace
} // namespace brindlemoor
