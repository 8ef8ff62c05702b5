// A move as the player makes it: a piece taken out of the tray, dragged over the board and dropped.
#include <gtest/gtest.h>

#include "BoardScene.h"
#include "board/pieces/Piece.h"
#include "board/pieces/Storage.h"
#include "board/tiles/BoardTile.h"
#include "levels/definition/TLevel.h"
#include "levels/play/LevelData.h"

namespace brindlemoor::testing {
namespace {

TEST(BoardMove, APieceDroppedOnTheBoardChangesItsCellsAndCountsOneMove) {
    Player player{{.draw = true, .firstScene = ""}};
    BoardScene scene{player};
    auto level = BoardScene::Fixture("FarmCrops");
    level->tiles = {{"1", 1}};
    level->additions = {{"seed_wheat", 1}};
    scene.Load(level);
    ASSERT_EQ(scene.StateOf(3, 3), "grass");
    ASSERT_TRUE(scene.Slot(0).piece);

    scene.DragSlotTo(0, 3, 3);
    EXPECT_EQ(scene.Level().moves, 1);
    ASSERT_TRUE(scene.Settle());
    EXPECT_EQ(scene.StateOf(3, 3), "wheat_1");
    EXPECT_EQ(scene.Model().levelEndChecks, 1);
    player.SaveScreenshot("screenshots/board/first_move.png");
}

} // namespace
} // namespace brindlemoor::testing
