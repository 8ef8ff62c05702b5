// The economy's analytics event: flows, contexts and the player's coin totals after the change.
#include <gtest/gtest.h>

#include "app/ShellFixture.h"
#include "economy/resources/EconomyTransaction.h"
#include "economy/resources/ResourceManager.h"

namespace brindlemoor {
namespace {

using testing::Shell;
using Context = EconomyTransaction::Context;

TEST(EconomyTransaction, ARefillOfLivesIsASinkThatCountsTheCoinsJustSpent) {
    Shell shell;
    ASSERT_TRUE(shell.Boot());
    ResourceManager& resources = *shell.GetModel().GetResourceManager();
    resources.SpendResource({ResourceType::COIN, 900, 0}, [](bool paid) { EXPECT_TRUE(paid); });
    EconomyTransaction::Report({ResourceType::COIN, 900, 0}, Context::POPUP_LIVES_CLICK, "lives_3");

    const auto events = shell.EventsNamed("economy_transaction");
    ASSERT_EQ(events.size(), 1u);
    const auto& event = *events[0];
    EXPECT_EQ(event.Text("flow_type"), "SINK");
    EXPECT_EQ(event.Text("item_type"), "popup_lives_click");
    EXPECT_EQ(event.Text("resource"), "COIN");
    EXPECT_EQ(event.Int("amount"), 900);
    EXPECT_EQ(event.Text("item_id"), "lives_3");
    EXPECT_EQ(event.Int("coins_spent"), 900);
    EXPECT_EQ(event.Int("coins_bought"), 0);
    EXPECT_EQ(event.parameters[6].name, "coins_spent");
}

TEST(EconomyTransaction, EachContextHasItsFlow) {
    EXPECT_EQ(EconomyTransaction::FlowOf(Context::PURCHASE_COINS), EconomyTransaction::FlowType::SINK);
    EXPECT_EQ(EconomyTransaction::FlowOf(Context::WHEEL_REWARD), EconomyTransaction::FlowType::SOURCE);
    EXPECT_EQ(EconomyTransaction::FlowOf(Context::AD_FOR_COINS), EconomyTransaction::FlowType::SOURCE);
    EXPECT_EQ(EconomyTransaction::Name(Context::RUSH_TASK_WORLD), "rush_task_world");
}

} // namespace
} // namespace brindlemoor
