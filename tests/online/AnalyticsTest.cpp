// Analytics events as the platform receives them, and the sessions that count the player's days.
#include <gtest/gtest.h>

#include "app/ShellFixture.h"
#include "economy/resources/ResourceManager.h"
#include "online/analytics/Analytics.h"
#include "online/analytics/AnalyticsEvents.h"
#include "online/analytics/Session.h"
#include "quests/book/Inventory.h"

namespace brindlemoor {
namespace {

using testing::Shell;

// An event with as many parameters of its own as a test asks for, used to reach both ends of the
// range: none at all, and nearly the full twenty-five.
class ManyParameters : public BaseEvent {
public:
    explicit ManyParameters(int count) : BaseEvent("many", Parameters(count)) {}

private:
    // Static because it runs while the arguments for the base class are being prepared, before
    // this object's own part exists. Names count from p0, so a count of 20 ends at p19, and 0
    // gives an empty list.
    static std::vector<FirebaseParam> Parameters(int count) {
        std::vector<FirebaseParam> parameters;
        for (int i = 0; i < count; ++i) parameters.emplace_back(fmt::format("p{}", i), i);
        return parameters;
    }
};

TEST(AnalyticsEvents, CarryTheirOwnParametersFirstAndNoMoreThanTwentyFive) {
    Shell shell;
    ASSERT_TRUE(shell.Boot());
    // Drops what the start-up sent, so that the emptiness check and `back()` below see only this
    // test's events.
    shell.Events().clear();

    // An event with no parameters of its own is refused: Send returns false, nothing reaches the
    // platform and one problem is logged. The common parameters do not make up for the missing
    // ones.
    EXPECT_FALSE(ManyParameters(0).Send());
    EXPECT_TRUE(shell.Events().empty());
    EXPECT_EQ(shell.log.Problems(), std::vector<std::string>{"Event name or data undefined!"});

    // Twenty own parameters leave room for five common ones: p0 to p19 take indexes 0 to 19,
    // coin_balance takes 20 and total_spent_in_usd takes 24, the last place.
    ASSERT_TRUE(ManyParameters(20).Send());
    const auto& event = shell.Events().back();
    ASSERT_EQ(event.parameters.size(), 25u);
    EXPECT_EQ(event.parameters[19].name, "p19");
    EXPECT_EQ(event.parameters[20].name, "coin_balance");
    EXPECT_EQ(event.Int("coin_balance"), 1300);
    EXPECT_EQ(event.parameters[24].name, "total_spent_in_usd");

    // The crash flag is a bool here but reaches the platform as the integer 1.
    ASSERT_TRUE(SessionEnd(12, true).Send());
    const auto& session = shell.Events().back();
    EXPECT_EQ(session.Int("did_crash"), 1);
    EXPECT_EQ(session.Text("playfab_id"), "");
    EXPECT_EQ(session.Text("filter_type"), "NONE");
    EXPECT_EQ(session.Int("current_level"), 1);
}

TEST(AnalyticsEvents, PlayerInfoWaitsForTheEndOfTheStartUp) {
    Shell shell;
    // The scene is loaded by hand instead of through Boot, so the test can stop between the
    // controller's creation and the end of the start-up, where PlayerInfo must still refuse to be
    // sent.
    shell.Start();
    engine::Scenes::Load("PreloadScene");
    ASSERT_TRUE(shell.RunUntil([] { return Controller::Instance() != nullptr; }));
    EXPECT_FALSE(PlayerInfo().Send());
    ASSERT_TRUE(shell.RunUntil([] { return Shell::Booted(); }));
    EXPECT_TRUE(PlayerInfo().Send());
    // The model's own report waits five seconds, and a world that opens first stops it with the model's other
    // routines.
    shell.Events().clear();
    // Half a second more than the report's wait, so a routine still alive would have sent its
    // event by now.
    shell.RunSeconds(5.5);
    EXPECT_TRUE(shell.EventsNamed("player_info").empty());
}

TEST(AnalyticsEvents, ABackendEventWithoutALoginIsDropped) {
    Shell shell;
    ASSERT_TRUE(shell.Boot());
    TransactionPlayfabEvent(100, "EUR", 4.99f, "pack.coins.t05", "SHOP", "R-1").Send();
    ASSERT_NE(Analytics::Instance(), nullptr);
    // Send's result is not looked at; the empty queue and the idle push show that the event was
    // not kept for a later login.
    EXPECT_EQ(Analytics::Instance()->QueuedEvents(), 0u);
    EXPECT_FALSE(Analytics::Instance()->Pushing());
}

TEST(AnalyticsEvents, AnUnseenWardrobeItemIsGainedEvenWhenItJoinsOneHeldAndAgainAfterALoad) {
    Shell shell;
    ASSERT_TRUE(shell.Boot());
    Inventory& wardrobe = shell.GetModel().Inventory();
    shell.Events().clear();
    using enum InventoryItem::Type;
    // The fourth value marks an item as seen. The raincoat is added as seen and so raises no
    // event, which is why three additions give only two.
    wardrobe.Add({HAT, "straw_hat", 1, false, shell.Now()});
    wardrobe.Add({CLOTHES, "raincoat", 1, true, shell.Now()});
    wardrobe.Add({SHOES, "shoes", 1, false, shell.Now()}); // joins the default shoes, which stay seen
    const auto gained = shell.EventsNamed("orrin_outfit");
    ASSERT_EQ(gained.size(), 2u);
    EXPECT_EQ(gained[0]->Text("item_id"), "straw_hat");
    EXPECT_EQ(gained[0]->Int("items_available"), 7); // the six defaults and the hat
    EXPECT_EQ(gained[1]->Text("item_id"), "shoes");
    // The count is of separate entries: six defaults, the hat and the raincoat make 8. The shoes
    // join an entry already held and add nothing to it.
    EXPECT_EQ(gained[1]->Int("items_available"), 8);
    for (const auto* event : gained) EXPECT_EQ(event->Text("event_type"), "GAINED");

    // The hat is still unseen, so the load that brings it back reports it again.
    shell.Events().clear();
    ASSERT_TRUE(shell.Restart());
    const auto reloaded = shell.EventsNamed("orrin_outfit");
    // Only the hat comes back: the raincoat was added as seen, and the shoes became part of an
    // entry that is seen.
    ASSERT_EQ(reloaded.size(), 1u);
    EXPECT_EQ(reloaded[0]->Text("item_id"), "straw_hat");
}

TEST(Sessions, BeginInTheForegroundAndEndWithTheirLengthInTheBackground) {
    Shell shell;
    ASSERT_TRUE(shell.Boot());
    auto& engine = engine::Engine::Get();
    engine.Pause(true);
    EXPECT_TRUE(shell.EventsNamed("session_end").empty());

    engine.Pause(false);
    // The clock runs only between this return and the next pause, so the session lasts 125.2
    // seconds and is reported in whole seconds as 125.
    shell.RunSeconds(125.2);
    engine.Pause(true);
    engine.Pause(false);
    const auto begins = shell.EventsNamed("session_begin");
    ASSERT_EQ(begins.size(), 2u);
    EXPECT_EQ(begins[0]->Int("is_from_background"), 0);
    EXPECT_EQ(begins[1]->Int("is_from_background"), 1);
    const auto ends = shell.EventsNamed("session_end");
    // One end against two begins, because the second session is still open when the events are
    // counted.
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0]->Int("session_length"), 125);
    EXPECT_EQ(shell.GetModel().GameSave()->analyticsData.numberOfSessions, 2);
}

TEST(Sessions, RetentionCountsGapsOfTwoDaysOrMore) {
    struct Case {
        int daysSinceLastPlayed;
        int retained;
    };
    // The cases stand on both sides of the limit: gaps of 0 and 1 day count nothing, while 2 is
    // the first to count, and it counts in full, as 10 does.
    for (const Case& test : {Case{0, 0}, Case{1, 0}, Case{2, 2}, Case{10, 10}}) {
        // A new shell for each case, so no retained days carry over from the one before.
        Shell shell;
        ASSERT_TRUE(shell.Boot());
        AnalyticsData& data = shell.GetModel().GameSave()->analyticsData;
        // Days turned into ticks by way of seconds: a gap of 2 days is 172,800 seconds before the
        // last factor.
        const engine::Ticks lastPlayed =
            shell.Now() - test.daysSinceLastPlayed * 86'400 * engine::Time::TICKS_PER_SECOND;
        data.lastPlayedDay = lastPlayed;
        Session().Init(data);
        EXPECT_EQ(data.daysRetained, test.retained) << test.daysSinceLastPlayed << " days";
        // The stamp moves to the present only when the gap was counted. After a shorter gap it
        // stays where it was, so the next start still measures from the older day.
        EXPECT_EQ(data.lastPlayedDay, test.retained > 0 ? shell.Now() : lastPlayed);
    }
}

} // namespace
} // namespace brindlemoor
