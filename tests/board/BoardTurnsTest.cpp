// What happens on the board without the player's hand: vermin take their turns, boosters are placed when a level
// starts, treasures open, the pipette feeds a cell, and a won level's leftover moves explode for coins.
#include <gtest/gtest.h>

#include "BoardScene.h"
#include "TestRules.h"
#include "board/VerminHandler.h"
#include "board/pieces/Piece.h"
#include "board/pieces/Storage.h"
#include "board/tiles/BoardTile.h"
#include "engine/system/Random.h"
#include "levels/definition/GameData.h"
#include "levels/definition/TLevel.h"
#include "levels/play/LevelData.h"

namespace brindlemoor::testing {
namespace {

// Writes the given number of vermin, all with the same timing and all hunting the crop chain. In
// TEST_RULES that chain holds sprout and ripe, so those are the cells they may choose, not grass
// and not a gopher, which has a chain of its own. The text goes into a level as TestLevel's last
// argument.
std::string Vermins(int delay, int warning, int count = 1) {
    std::string made = "<vermins>";
    for (int i = 0; i < count; ++i)
        made +=
            fmt::format(R"(<vermin delayMoves="{}" warningMoves="{}"><chains><chain>crop</chain></chains></vermin>)",
                        delay, warning);
    return made + "</vermins>";
}

// Plays one whole move by seeding a cell, which should be grass. The seed leaves a sprout there,
// so each call also gives the vermin one more cell to choose. A failing ASSERT returns from this
// helper alone; the calling test goes on.
void Move(BoardScene& scene, Player& player, int x, int y) {
    scene.Deal(0, {"seed"});
    ASSERT_TRUE(scene.DropAt(0, x, y));
    ASSERT_TRUE(scene.Settle());
    player.Frames(2);
}

int Count(const BoardScene& scene, std::string_view state) {
    return scene.GetBoard().GetTileCountByState(state);
}

// The level starts with one sprout and the move plants a second, so the vermin has two cells to
// choose from. The test counts gophers instead of naming a cell, because either choice is right.
TEST(BoardTurns, AVerminWithoutDelayOrWarningStrikesOnTheFirstMoveEvenOnARetry) {
    Player player{{.firstScene = ""}};
    BoardScene scene{player};
    const auto level = TestLevel(5, 5, At(4, 4, "sprout"), Vermins(0, 0));
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt == 0 ? "first play" : "retry, with handlers from the pool");
        // The level is parsed again for each attempt but loaded into the same scene, so the second
        // attempt runs with whatever the first one left behind, including a vermin that has
        // already struck.
        scene.Load(BoardScene::LevelOf(level), TEST_RULES);
        Move(scene, player, 0, 0);
        EXPECT_EQ(Count(scene, "gopher_0"), 1) << "one of the two sprouts";
    }
}

TEST(BoardTurns, AVerminWaitsItsDelayWarnsAndThenStrikes) {
    Player player{{.firstScene = ""}};
    BoardScene scene{player};
    scene.Load(BoardScene::LevelOf(TestLevel(5, 5, At(4, 4, "sprout"), Vermins(1, 1))), TEST_RULES);
    // Moves that change only grass to grass, so that the sprout is the one cell the vermin can choose.
    const auto shrug = [&] {
        // In TEST_RULES an upgrade on grass leads back to grass itself, so this counts as a move
        // without planting a second target as Move would.
        scene.Deal(0, {"upgrade"});
        ASSERT_TRUE(scene.DropAt(0, 0, 0));
        ASSERT_TRUE(scene.Settle());
        player.Frames(2);
    };
    // With a delay of 1 and a warning of 1, the first move uses up the delay, the second the
    // warning, and the third is the strike.
    shrug();
    EXPECT_EQ(scene.StateOf(4, 4), "sprout") << "waiting";
    shrug();
    EXPECT_EQ(scene.StateOf(4, 4), "sprout") << "warning";
    shrug();
    EXPECT_EQ(scene.StateOf(4, 4), "gopher_0");
}

TEST(BoardTurns, TwoVerminNeverChooseTheSameCell) {
    Player player{{.firstScene = ""}};
    BoardScene scene{player};
    scene.Load(BoardScene::LevelOf(TestLevel(5, 5, At(4, 4, "sprout") + At(0, 4, "sprout"), Vermins(0, 1, 2))),
               TEST_RULES);
    // With no delay and a warning of one move, this first move must leave both vermin holding a
    // target without having struck. Its seed makes a third sprout, so there are more cells than
    // vermin.
    Move(scene, player, 2, 0);
    std::vector<VerminHandler*> handlers;
    scene.GetBoard().GetNode().GetComponentsInChildren(handlers);
    ASSERT_EQ(handlers.size(), 2u);
    ASSERT_TRUE(handlers[0]->Target() && handlers[1]->Target());
    EXPECT_NE(handlers[0]->Target(), handlers[1]->Target());
    Move(scene, player, 3, 0);
    // The second move is the strike. Had both vermin held one cell, only one gopher would be
    // counted here.
    EXPECT_EQ(Count(scene, "gopher_0"), 2);
}

TEST(BoardTurns, ChosenBoostersBecomeSpecialsOnGrassWhenTheLevelStarts) {
    Player player{{.firstScene = ""}};
    BoardScene scene{player};
    auto level = BoardScene::LevelOf(TestLevel(4, 4));
    scene.Load(level, TEST_RULES);
    // Boosters come with the game's readiness; a second load with them chosen.
    scene.Model().SetBoosters({ResourceType::BOOST_FIRE, ResourceType::LIFE, ResourceType::BOOST_KEG});
    // Raising the event by hand repeats the step that places boosters. LIFE stands between the two
    // boosters in the list, so the keg also shows that a resource with no special does not keep
    // the later ones from being placed.
    scene.GetGame().OnGameReady.Raise();
    player.Seconds(2);
    EXPECT_EQ(Count(scene, "firecracker_0"), 1);
    EXPECT_EQ(Count(scene, "keg_0"), 1);
    EXPECT_EQ(Count(scene, "bomb_0"), 0);
}

TEST(BoardTurns, ATreasureOpensWhenEveryCellOverItIsGrassAndPaysBeforeTheEndIsTested) {
    Player player{{.firstScene = ""}};
    BoardScene scene{player};
    // The chest is 2 by 2 in TEST_RULES, so placed at (1,1) it lies under exactly these four
    // sprouts.
    const std::string sprouts = At(1, 1, "sprout") + At(2, 1, "sprout") + At(1, 2, "sprout") + At(2, 2, "sprout");
    auto level = BoardScene::LevelOf(
        TestLevel(5, 5, sprouts, R"(<treasures><TileState id="chest" amount="1" x="1" y="1"/></treasures>)"));
    // The goals TestLevel writes ask for 100 crops. They are replaced so that the chest alone
    // decides the level, and the four harvests on the way cannot.
    level->goals = {{"chest", 1}};
    level->useCombos = false;
    scene.Load(level, TEST_RULES);
    EXPECT_TRUE(scene.Cell(2, 2).HasTreasure());

    // Two waters side by side ripen (1,1) and (2,1), which harvest themselves back to grass. The
    // same piece one row up then clears (1,2) and (2,2), the last cells over the chest.
    scene.Deal(0, {"water", "water"});
    ASSERT_TRUE(scene.DropAt(0, 1, 1));
    ASSERT_TRUE(scene.Settle());
    EXPECT_FALSE(scene.Level().ended) << "two cells over it are still sprouts";
    EXPECT_TRUE(scene.Cell(1, 1).HasTreasure());

    scene.Deal(0, {"water", "water"});
    ASSERT_TRUE(scene.DropAt(0, 1, 2));
    ASSERT_TRUE(scene.Settle());
    EXPECT_FALSE(scene.Cell(2, 2).HasTreasure());
    EXPECT_EQ(scene.Level().goals[0].amount, 1);
    EXPECT_EQ(scene.Model().endReason, LevelEndReason::WIN) << "the move that opened it won the level";
}

// A chest of 2 by 2 at (3,3) would need column 4 and row 4, while the board ends at 3. Not even
// the cell at (3,3), which does exist, may be linked to it.
TEST(BoardTurns, ATreasureThatCannotFitOnTheBoardLinksNoCell) {
    Player player{{.firstScene = ""}};
    BoardScene scene{player};
    scene.Load(BoardScene::LevelOf(
                   TestLevel(4, 4, {}, R"(<treasures><TileState id="chest" amount="1" x="3" y="3"/></treasures>)")),
               TEST_RULES);
    for (const BoardTile* tile : scene.GetBoard().Tiles()) EXPECT_FALSE(tile->HasTreasure());
}

TEST(BoardTurns, APipetteFeedsItsCellAfterItsAnimationAndTheCellWaitsMeanwhile) {
    Player player{{.firstScene = ""}};
    BoardScene scene{player};
    scene.Load(BoardScene::LevelOf(TestLevel(4, 4, At(1, 1, "sprout"))), TEST_RULES);
    scene.Slot(0).AddPiece(scene.Model().Data()->GetAddition("pipette"));
    ASSERT_TRUE(scene.DropAt(0, 1, 1));
    player.Seconds(0.5);
    EXPECT_EQ(scene.StateOf(1, 1), "sprout");
    // A sprout does have a transition for water, so a null result here comes from the cell's
    // waiting and not from the rules.
    EXPECT_EQ(scene.Cell(1, 1).Transit("water", true, 0), nullptr) << "a waiting cell takes nothing else";
    ASSERT_TRUE(scene.Settle());
    EXPECT_EQ(scene.StateOf(1, 1), "grass") << "fed to ripeness and harvested";
    EXPECT_EQ(scene.Model().pipettesUsed, 1);
}

TEST(BoardTurns, OneSeedThrowsTheVolcanosLavaTheSameWayAtAnyHour) {
    const auto erupt = [](double hour) {
        Player player{{.firstScene = ""}};
        // Time passes before the scene is built, so the two runs differ in the clock alone.
        // Anything on the board that took its chance from the time would make them differ.
        player.Seconds(hour);
        BoardScene scene{player};
        scene.Load(BoardScene::Fixture("ArchVolcano"));
        // Seeded after the load, so that random numbers drawn while the level is built do not
        // shift the ones the eruption draws.
        engine::SharedRandom().Seed(42);
        // What the volcano's count does when it runs out.
        EXPECT_NE(scene.Cell(2, 3).Transit("volcano_special", true, 0), nullptr);
        EXPECT_TRUE(scene.Settle());
        player.Seconds(1);
        std::vector<std::string> states;
        // One state id for each tile, in the board's own order, so comparing two runs compares
        // where the lava landed and not just how much of it there was.
        for (const BoardTile* cell : scene.GetBoard().Tiles()) states.push_back(cell->State()->id);
        return states;
    };
    const auto first = erupt(0);
    EXPECT_EQ(erupt(61.3), first) << "the lava lands where it landed before";
    EXPECT_EQ(std::ranges::count(first, "grass"), 36 - 6) << "the lava landed on a cell of sand";
}

TEST(BoardTurns, LeftoverMovesOfAWonLevelExplodeAsSpecials) {
    Player player{{.firstScene = ""}};
    BoardScene scene{player};
    auto level =
        BoardScene::LevelOf(TestLevel(5, 5, At(0, 0, "bomb_0"), "<limit>10</limit><limitType>MOVES</limitType>"));
    scene.Load(level, TEST_RULES);
    // Moves count up towards the limit, so 7 of 10 leaves three to explode.
    scene.Level().moves = 7;
    scene.GetBoard().WinExplosions(scene.Level());
    ASSERT_TRUE(scene.Settle(30));
    EXPECT_EQ(scene.Header().finalStarted, 1);
    const GameModel& model = scene.Model();
    // The three counters are added up because the test leaves open which kind of special each
    // leftover move becomes.
    EXPECT_EQ(model.bombsUsed + model.firecrackersUsed + model.kegsUsed, 1 + 3)
        << "the bomb already there, and one special for each of the three moves left";
}

// The only transition of a stuck cell answers to a move and leads back to itself, so none of the
// nine cells can become a firecracker, bomb or keg. The sequence must then give up on the leftover
// moves instead of waiting for a free cell.
TEST(BoardTurns, TheClosingSequenceEndsWhenNoCellCanTakeASpecial) {
    Player player{{.firstScene = ""}};
    BoardScene scene{player};
    std::string stuck;
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) stuck += At(x, y, "stuck");
    scene.Load(BoardScene::LevelOf(TestLevel(3, 3, stuck, "<limit>10</limit><limitType>MOVES</limitType>")),
               TEST_RULES);
    scene.GetBoard().WinExplosions(scene.Level());
    EXPECT_TRUE(player.WaitUntil([&] { return !scene.GetBoard().FinalSequenceRunning(); }, 5, "the sequence to end"));
}

} // namespace
} // namespace brindlemoor::testing
