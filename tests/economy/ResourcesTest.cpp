// The player's stocks: caps, regeneration while away, and spending with the shop as the fallback.
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "app/Settings.h"
#include "economy/resources/ResourceManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/system/TestSupport.h"
#include "online/analytics/AnalyticsData.h"

namespace brindlemoor {
namespace {

// The engine starts its clock here and no test steps it, so time stamps can be compared exactly.
constexpr engine::Ticks NOW = 639'028'224'000'000'000;
constexpr engine::Ticks SECOND = engine::Time::TICKS_PER_SECOND;

// The order of the members matters, as they are built from top to bottom: the engine with its
// clock comes before the stocks, and the rules before the manager that is given them.
class Resources : public ::testing::Test {
protected:
    // Dereferences without a check, so it must not be asked for NONE, for which the manager
    // returns null.
    Resource& Stock(ResourceType type) { return *manager.GetResourceObject(type); }

    engine::testing::LogRecorder log;
    engine::Engine engine{{.headless = true, .fixedFrameSeconds = 1.0 / 60, .startTicks = NOW}};
    Settings rules;
    ResourceManager manager{rules};
    AnalyticsData analytics{NOW};
};

// The cap limits a gain, not the stock: 4 + 3 stops at 5, but a stock of 7 stays 7 instead of
// dropping to 5. A negative amount is taken off and stops at zero, so 2 - 5 gives 0 and 7 - 1
// gives 6. Without a cap the sum stops at the largest int instead of overflowing.
TEST_F(Resources, AGainStopsAtTheCapButNeverLowersAStockAboveIt) {
    struct Case {
        int amount;
        int max;
        int add;
        bool ignoreLimit;
        int result;
    };
    const Case cases[] = {
        {3, 5, 1, false, 4},
        {4, 5, 3, false, 5},
        {7, 5, 1, false, 7},
        {4, 5, 3, true, 7},
        {2, 5, -5, false, 0},
        {7, 5, -1, false, 6},
        {2147483600, Resource::NO_LIMIT, 100, false, 2147483647},
    };
    for (const Case& test : cases) {
        Resource& coins = Stock(ResourceType::COIN);
        coins.SetAmountMax(test.max);
        coins.Reset(test.amount, 0);
        coins.Add(test.add, test.ignoreLimit);
        EXPECT_EQ(coins.Amount(), test.result) << test.amount << " + " << test.add << " capped at " << test.max;
        // Reset set the stamp to 0, so this shows that Add renews it even when the amount did not
        // change, as with 7 + 1.
        EXPECT_EQ(coins.LastTimeAdded(), NOW);
    }
}

// Two gains do not add up to 8000: the longer one stands.
TEST_F(Resources, InvincibilityKeepsTheLaterEnd) {
    Resource& invincible = Stock(ResourceType::INVINCIBILITY);
    invincible.Add(5000);
    invincible.Add(3000);
    EXPECT_EQ(invincible.Amount(), 5000);
}

TEST_F(Resources, RemovingTakesWhatIsHeldAndRestartsAFullStocksClock) {
    manager.SetAnalytics(&analytics);
    Resource& lives = Stock(ResourceType::LIFE);
    int changes = 0;
    struct Counter {
        int* changes;
        void Changed() { ++*changes; }
    } counter{&changes};
    lives.OnChange.Add(&counter, &Counter::Changed);

    lives.Reset(5, NOW - 100 * SECOND);
    // Counting starts after the Reset, so a change it may announce is not included.
    changes = 0;
    // Removing nothing succeeds, and removing more than is held fails without taking a part.
    // Neither announces a change.
    EXPECT_TRUE(lives.Remove(0));
    EXPECT_FALSE(lives.Remove(6));
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(lives.Remove(1));
    // A full stock has no regeneration under way, so the first loss starts the interval now. With
    // the old stamp, the 100 seconds before the loss would count towards the next life.
    EXPECT_EQ(lives.LastTimeAdded(), NOW);

    // Three lives are below the cap, so an interval is already running and a further loss must not
    // restart it.
    lives.Reset(3, NOW - 100 * SECOND);
    EXPECT_TRUE(lives.Remove(1));
    EXPECT_EQ(lives.LastTimeAdded(), NOW - 100 * SECOND);

    Stock(ResourceType::COIN).Reset(1000, 0);
    EXPECT_TRUE(Stock(ResourceType::COIN).Remove(300));
    // Only coins enter this total; the lives removed above do not.
    EXPECT_EQ(analytics.coinsSpent, 300);
}

// A life takes 1200 seconds. After 3700 seconds three intervals are complete, so 2 lives become 5
// and the stamp moves by 3600, leaving 100 seconds towards the next. The interval must be
// exceeded: 1200 seconds give nothing and 1201 give one life. A full stock keeps its stamp.
TEST_F(Resources, LivesRegainedWhileAwayKeepThePartOfAnIntervalUnderWay) {
    struct Case {
        int saved;
        int secondsAgo;
        int lives;
        int stampMovedSeconds;
    };
    const Case cases[] = {
        {2, 3700, 5, 3600}, {1, 3700, 4, 3600}, {2, 1200, 2, 0}, {2, 1201, 3, 1200}, {5, 99999, 5, 0}};
    for (const Case& test : cases) {
        Resource& lives = Stock(ResourceType::LIFE);
        const engine::Ticks stamp = NOW - test.secondsAgo * SECOND;
        lives.Load(test.saved, stamp);
        EXPECT_EQ(lives.Amount(), test.lives) << test.saved << " lives " << test.secondsAgo << " s ago";
        EXPECT_EQ(lives.LastTimeAdded(), stamp + test.stampMovedSeconds * SECOND);
    }
}

TEST_F(Resources, ANewGameStartsWithItsStock) {
    manager.ResetResources();
    EXPECT_EQ(manager.GetResource(ResourceType::LIFE).amount, rules.lifeRefill);
    EXPECT_EQ(manager.GetResource(ResourceType::COIN).amount, 1300);
    EXPECT_EQ(manager.GetResource(ResourceType::BOOST_PIPETTE).amount, 4);
    EXPECT_EQ(Stock(ResourceType::BOOST_KEG).Price(), (ResourceValue{ResourceType::COIN, 1900, 3}));
    EXPECT_EQ(manager.GetResourceObject(ResourceType::NONE), nullptr);
    EXPECT_EQ(manager.GetValues().size(), 9u);
}

// Replaces the shop by counters, so a test plays the shop's part itself by calling OnPurchase and
// OnShopClosed. The stock starts at 100 coins, too few for the larger spends.
class Spending : public Resources {
protected:
    Spending() {
        manager.openShop = [this] {
            ++shopsOpened;
            return shopOpen ? ResourceManager::ShopOpening::ALREADY_OPEN : ResourceManager::ShopOpening::OPENED;
        };
        manager.hideShop = [this] { ++shopsHidden; };
        Stock(ResourceType::COIN).Reset(100, 0);
    }

    // Tags each answer with the number of its spend, so the tests can check the order of the
    // answers and that none comes twice.
    ResourceManager::SpendCallback Answer(int index) {
        return [this, index](bool paid) { answers.push_back({index, paid}); };
    }

    struct Paid {
        int spend;
        bool paid;
        bool operator==(const Paid&) const = default;
    };
    std::vector<Paid> answers;
    int shopsOpened = 0;
    int shopsHidden = 0;
    bool shopOpen = false;
};

TEST_F(Spending, EnoughCoinsPayAtOnce) {
    manager.SpendResource({ResourceType::COIN, 60, 0}, Answer(1));
    EXPECT_EQ(answers, (std::vector<Paid>{{1, true}}));
    EXPECT_EQ(Stock(ResourceType::COIN).Amount(), 40);
    EXPECT_EQ(shopsOpened, 0);
}

// The spend waits through a purchase that is not enough. Once 100 + 1000 coins cover it, 900 are
// taken and 200 remain.
TEST_F(Spending, ShortOfCoinsTheShopOpensAndAPurchaseThatSufficesPays) {
    manager.SpendResource({ResourceType::COIN, 900, 0}, Answer(1));
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(shopsOpened, 1);

    manager.OnPurchase(); // still short: the open shop stays
    EXPECT_TRUE(answers.empty());
    Stock(ResourceType::COIN).Add(1000);
    manager.OnPurchase();
    EXPECT_EQ(answers, (std::vector<Paid>{{1, true}}));
    EXPECT_EQ(Stock(ResourceType::COIN).Amount(), 200);
    EXPECT_GE(shopsHidden, 1);
}

// Closing the shop ends the waiting spend, so later calls find nothing to pay or answer and all
// 1100 coins stay.
TEST_F(Spending, AShopClosedUnpaidAnswersFalseOnceAndALaterPurchaseTakesNothing) {
    manager.SpendResource({ResourceType::COIN, 900, 0}, Answer(1));
    manager.OnShopClosed();
    EXPECT_EQ(answers, (std::vector<Paid>{{1, false}}));
    EXPECT_FALSE(manager.HasPendingSpend());

    Stock(ResourceType::COIN).Add(1000);
    manager.OnPurchase();
    manager.OnShopClosed();
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(Stock(ResourceType::COIN).Amount(), 1100);
}

// Only one spend can wait. The first is answered false when the second arrives, and the purchase
// pays for the second alone: 1100 - 500 = 600.
TEST_F(Spending, ASecondSpendTakesTheFirstOnesPlace) {
    manager.SpendResource({ResourceType::COIN, 900, 0}, Answer(1));
    shopOpen = true;
    manager.SpendResource({ResourceType::COIN, 500, 0}, Answer(2));
    Stock(ResourceType::COIN).Add(1000);
    manager.OnPurchase();
    EXPECT_EQ(answers, (std::vector<Paid>{{1, false}, {2, true}}));
    EXPECT_EQ(Stock(ResourceType::COIN).Amount(), 600);
    // The second spend found the shop open, so it hides none.
    EXPECT_EQ(shopsHidden, 0);
}

TEST_F(Spending, WithoutAShopOrAStockTheSpendIsNotPaid) {
    manager.openShop = nullptr;
    // With no shop to open, a spend that is short of coins is answered at once instead of being
    // left waiting.
    manager.SpendResource({ResourceType::COIN, 900, 0}, Answer(1));
    manager.SpendResource({ResourceType::NONE, 1, 0}, Answer(2));
    manager.SpendResource({ResourceType::NOTE, 5, 0}, Answer(3));
    EXPECT_EQ(answers, (std::vector<Paid>{{1, false}, {2, false}, {3, false}}));
}

TEST(ResourceValueText, NamesItsKind) {
    EXPECT_EQ((ResourceValue{ResourceType::BOOST_BOMB, 3, 1}).ToString(),
              "[ResourceValue type: BOOST_BOMB, amount:3 data:1]");
    EXPECT_TRUE((ResourceValue{ResourceType::COIN, 1, 0}).IsValid());
    EXPECT_FALSE((ResourceValue{ResourceType::COIN, 0, 0}).IsValid());
    // The amount chooses between singular and plural.
    EXPECT_EQ(Resource::ResourceString(ResourceType::LIFE, 1), "life");
    EXPECT_EQ(Resource::ResourceString(ResourceType::COIN, 2), "coins");
}

} // namespace
} // namespace brindlemoor
