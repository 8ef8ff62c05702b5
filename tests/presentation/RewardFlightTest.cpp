// Rewards that fly: coins into the header's counters, a coin to a task's price, a heart to a point. Each lands
// exactly where it is sent, blinks what it lands on, and goes back to its pool.
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "foundation/utils/Pooler.h"
#include "foundation/utils/PoolerPart.h"
#include "presentation/ShellPlayer.h"
#include "presentation/hud/CoinParticle.h"
#include "presentation/hud/CoinsReward.h"
#include "presentation/hud/HeartParticle.h"
#include "presentation/hud/MenuResource.h"
#include "presentation/hud/RewardCoin.h"
#include "quests/book/BookTaskButton.h"

namespace brindlemoor {

/// A counter that notes when rewards land on it.
class LandingCounter : public MenuResource {
public:
    static void Describe(engine::Description<LandingCounter>& type) { type.Base<MenuResource>(); }
    // Notes the moment and does not call the base, so whatever the base does on a blink is not run
    // here. One entry is one landing: the size counts them and the differences give their spacing.
    void Blink() override { landings.push_back(engine::Time::Elapsed()); }
    std::vector<double> landings;
};
ENGINE_REGISTER(LandingCounter);

namespace {

using Harrowfen::Utils::Pooler;
using testing::ShellPlayer;

constexpr glm::vec2 FROM{0, -3};
constexpr glm::vec2 TO{2, 4};

// Plays the shell up to its running scene and sets a counter into it. Play has to come first,
// since the counter goes into whichever scene is active after it. That scene holds the counter;
// `landing` merely points at it.
class RewardFlight : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.Play());
        landing = &engine::Scenes::Active()->AddRoot("Landing").AddComponent<LandingCounter>();
    }

    engine::Node* Holder() const { return &game.Dialogs().DialogHolder()->GetNode(); }
    static glm::vec2 At(const engine::Component& flying) { return glm::vec2(flying.GetNode().Position()); }

    ShellPlayer game;
    LandingCounter* landing = nullptr;
};

TEST_F(RewardFlight, TenCoinsLandOneAfterAnotherEachBlinkingTheCounter) {
    std::vector<CoinsReward*> coins;
    // The game runs on between the spawns, so the coins start 0.066 seconds apart and the tenth
    // starts 9 * 0.066 = 0.594 seconds after the first.
    for (int i = 0; i < 10; ++i) {
        auto* coin = Pooler::Spawn<CoinsReward>(Holder());
        ASSERT_TRUE(coin);
        coins.push_back(coin->Init(FROM, TO, landing, 8, 0, -1, 1, -1.5f));
        game.RunSeconds(0.066);
    }
    game.RunSeconds(1);
    ASSERT_EQ(landing->landings.size(), 10u);
    for (std::size_t i = 1; i < landing->landings.size(); ++i)
        EXPECT_GT(landing->landings[i], landing->landings[i - 1]);
    // Ten landings have nine gaps between them, so the first and the last should lie 0.594 seconds
    // apart. Landings fall on whole frames, hence the tolerance.
    EXPECT_NEAR(landing->landings.back() - landing->landings.front(), 9 * 0.066, 0.05);
    // The last step carries each coin past the end of its curve, and it stops on the destination itself.
    EXPECT_EQ(At(*coins.back()), TO);
    // The burst fans out: the coins leave along different tangents.
    EXPECT_NE(coins[0]->Curve().c0, coins[1]->Curve().c0);

    // A landed coin stays out for its linger time, so its return to the pool can be checked only
    // after that has run too.
    game.RunSeconds(CoinsReward::LINGER_SECONDS);
    for (CoinsReward* coin : coins) EXPECT_TRUE(coin->IsPooled());
}

TEST_F(RewardFlight, ACoinWithoutATargetLandsSilently) {
    // With no counter given, nothing may reach the fixture's one either. The 0.2 is the delay:
    // after 0.1 seconds the coin has not left yet.
    auto* coin = Pooler::Spawn<CoinsReward>(Holder())->Init(FROM, TO, nullptr, 8, 0.2f, -1, 1, -1.5f);
    game.RunSeconds(0.1);
    EXPECT_EQ(At(*coin), FROM) << "the coin waits its delay where it starts";
    game.RunSeconds(1.2 + CoinsReward::LINGER_SECONDS);
    EXPECT_TRUE(coin->IsPooled());
    EXPECT_TRUE(landing->landings.empty());
    EXPECT_TRUE(game.log.Problems().empty()) << game.log.Problems().front();
}

TEST_F(RewardFlight, ARewardCoinAtTwiceTheSpeedLandsAfterHalfASecond) {
    auto* coin = Pooler::Spawn<RewardCoin>(Holder());
    ASSERT_TRUE(coin);
    // Taken before Init, so that the 0.5 seconds below count from the launch. One frame and 0.4
    // seconds are too short to land; a further 0.2 is enough.
    const double start = engine::Time::Elapsed();
    coin->Init(FROM, TO, landing, 0, 2);
    auto* icon = coin->GetNode().FindChild("Icon")->GetComponent<engine::Image>();
    game.Step();
    EXPECT_TRUE(icon->Enabled());
    game.RunSeconds(0.4);
    EXPECT_TRUE(landing->landings.empty());
    game.RunSeconds(0.2);
    ASSERT_EQ(landing->landings.size(), 1u);
    EXPECT_NEAR(landing->landings[0] - start, 0.5, 0.04);
    EXPECT_EQ(glm::vec2(coin->GetNode().LocalPosition()), TO) << "a reward coin flies in its parent's space";
    game.RunSeconds(RewardCoin::LINGER_SECONDS);
    EXPECT_TRUE(coin->IsPooled());
}

TEST_F(RewardFlight, ACoinOfTheBookFliesToThePriceInItsTurn) {
    engine::Node& part = engine::Scenes::Active()->AddRoot("BookPool");
    auto& pools = part.AddComponent<Harrowfen::Utils::PoolerPart>();
    engine::Node& templateNode = part.AddChild("CoinParticle");
    // Switched off before the particle is added, so the pattern for the pool is never active in
    // the scene itself.
    templateNode.SetActive(false);
    ASSERT_TRUE(pools.CreatePool(&templateNode.AddComponent<CoinParticle>(), "", 0, 3));
    engine::Node* button = engine::Scenes::InstantiateTemplate("BookTaskButton");
    ASSERT_TRUE(button);
    button->SetPosition({4, 1, 2});
    auto* target = button->GetComponent<BookTaskButton>();
    ASSERT_TRUE(target && target->TextPrice());

    // The last argument is the coin's place in the row, counted from 0. At 0.35 seconds it has not
    // left yet; at 0.35 + 1.1 = 1.45 it has had 1.05 seconds for its flight.
    auto* coin = Pooler::Spawn<CoinParticle>(nullptr)->Init({0, 0, 0}, target, 2);
    game.RunSeconds(0.35);
    EXPECT_EQ(coin->GetNode().Position(), glm::vec3(0)) << "the third coin waits 0.4 seconds";
    game.RunSeconds(1.1);
    EXPECT_EQ(coin->GetNode().Position(), target->TextPrice()->GetNode().Position());
    game.RunSeconds(CoinParticle::LINGER_SECONDS);
    EXPECT_TRUE(coin->IsPooled());
}

TEST_F(RewardFlight, AHeartFliesToItsTargetAndStaysThere) {
    engine::Node& target = engine::Scenes::Active()->AddRoot("Target");
    target.SetPosition({3, 2, 0});
    auto& heart = engine::Scenes::Active()->AddRoot("Heart").AddComponent<HeartParticle>();
    heart.Init({0, 0, 0}, &target);
    game.RunSeconds(0.5);
    const glm::vec3 halfWay = heart.GetNode().Position();
    EXPECT_NE(halfWay, glm::vec3(0));
    EXPECT_NE(halfWay, target.Position());
    game.RunSeconds(1);
    EXPECT_EQ(heart.GetNode().Position(), target.Position());
    // Another second after the arrival: the heart neither flies on nor goes back to its start.
    game.RunSeconds(1);
    EXPECT_EQ(heart.GetNode().Position(), target.Position());
}

} // namespace
} // namespace brindlemoor
