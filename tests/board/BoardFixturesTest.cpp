// Every fixture level, one for each mechanic, played by a hand that drops random pieces where they fit: the board
// always settles, nothing goes wrong in the log, and every pooled object is back in its pool once the level is gone.
#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

#include "BoardScene.h"
#include "board/pieces/Piece.h"
#include "board/pieces/Storage.h"
#include "board/tiles/BoardTile.h"
#include "engine/core/Parse.h"
#include "engine/system/Random.h"
#include "levels/definition/TLevel.h"
#include "levels/definition/TState.h"
#include "levels/play/LevelData.h"

namespace brindlemoor::testing {
namespace {

const char* const FIXTURES[] = {"FarmCrops",       "FarmSeeds",        "FarmBoar",       "FarmGophers",
                                "FarmBombs",       "MountainBoulders", "MountainOrders", "MountainCarts",
                                "MountainCannons", "MountainDynamite", "ArchDirt",       "ArchBones",
                                "ArchVolcano"};

/// One move of a random hand: a piece dropped where it fits, else a cell that answers a tap. False when neither is
/// there.
bool RandomMove(BoardScene& scene) {
    Board& board = scene.GetBoard();
    auto& random = engine::SharedRandom();
    std::vector<std::pair<int, BoardTile*>> drops;
    for (int slot = 0; slot < 3; ++slot) {
        Piece* piece = scene.Slot(slot).piece.Get();
        if (!piece) continue;
        for (BoardTile* cell : board.Tiles())
            if (board.CanDrop(cell->tile, *piece, false, false)) drops.emplace_back(slot, cell);
    }
    std::vector<BoardTile*> taps;
    for (BoardTile* cell : board.Tiles())
        if (board.CanClick(*cell)) taps.push_back(cell);
    if (!taps.empty() && (drops.empty() || random.Range(0, 8) == 0)) {
        board.Click(*taps[static_cast<std::size_t>(random.Range(0, static_cast<int>(taps.size())))]);
        return true;
    }
    if (drops.empty()) return false;
    const auto& [slot, cell] = drops[static_cast<std::size_t>(random.Range(0, static_cast<int>(drops.size())))];
    return scene.DropAt(slot, cell->tile.x, cell->tile.y);
}

/// Plays `moves` random moves over the fixtures, starting a level again when it ends or cannot go on.
void Play(Player& player, int moves) {
    BoardScene scene{player};
    std::size_t fixture = 0;
    int made = 0;
    const auto next = [&] {
        scene.Load(BoardScene::Fixture(FIXTURES[fixture % std::size(FIXTURES)]));
        ++fixture;
    };
    next();
    for (int move = 0; move < moves; ++move) {
        if (scene.Level().ended || !RandomMove(scene)) {
            next();
            continue;
        }
        ASSERT_TRUE(scene.Settle(60)) << FIXTURES[(fixture - 1) % std::size(FIXTURES)] << ", move " << move;
        player.Frames(1);
        ++made;
    }
    std::printf("%d moves made over %zu levels\n", made, fixture);
    EXPECT_GT(made, moves / 2) << "most turns make a move";
    // The scene ends: the board and the tray give everything back.
    scene.GetBoard().Destroy();
    for (int slot = 0; slot < 3; ++slot) scene.Slot(slot).Destroy();
    player.Seconds(6);
    EXPECT_EQ(BoardScene::ObjectsOut(), std::vector<std::string>{}) << "pooled objects still out";
}

TEST(BoardFixtures, EveryFixtureLoadsAndShowsItsBoard) {
    Player player{{.draw = true, .firstScene = ""}};
    BoardScene scene{player};
    for (const char* name : FIXTURES) {
        SCOPED_TRACE(name);
        scene.Load(BoardScene::Fixture(name));
        player.Seconds(1);
        player.SaveScreenshot(fmt::format("screenshots/board/fixture_{}.png", name));
    }
}

// BRINDLEMOOR_BOARD_MOVES makes the run as long as wanted; the default is a short one for every test run.
TEST(BoardFixtures, RandomMovesAlwaysSettleAndGiveEveryPooledObjectBack) {
    Player player{{.firstScene = ""}};
    const char* wanted = std::getenv("BRINDLEMOOR_BOARD_MOVES");
    Play(player, engine::parse::Number<int>(wanted ? wanted : "").value_or(400));
}

} // namespace
} // namespace brindlemoor::testing
