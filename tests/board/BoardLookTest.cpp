// Every mechanic of the board as the player sees it, caught in the middle of its move: combos and their flares,
// chained blasts, the missile's fireworks, the pipette, seeds, the boar, the gopher, the cannon, a treasure, bones,
// the volcano, boosters and the closing explosions.
#include <gtest/gtest.h>

#include "BoardScene.h"
#include "board/pieces/Piece.h"
#include "board/pieces/Storage.h"
#include "board/tiles/BoardTile.h"
#include "engine/Runtime.h"
#include "engine/core/Engine.h"
#include "engine/system/Input.h"
#include "levels/definition/GameData.h"
#include "levels/definition/TLevel.h"
#include "levels/play/LevelData.h"

namespace brindlemoor::testing {
namespace {

// Each test gets its own player and scene, so nothing of one level is left for the next. The waits
// before a shot are tuned to the animations: a change in their timing moves what the picture shows
// but fails no check.
class BoardLook : public ::testing::Test {
protected:
    void Shot(std::string_view name) { player.SaveScreenshot(fmt::format("screenshots/board/{}.png", name)); }
    // The pointer stays down after this, so a test can move it and take a picture in the middle of
    // a drag. An injected event needs frames to run before the game has acted on it.
    void Press(glm::vec2 at) {
        player.GetRuntime().GetEngine().GetInput().Inject({.kind = engine::InputKind::POINTER_DOWN, .position = at});
        player.Frames(2);
    }
    void MoveTo(glm::vec2 at) {
        player.GetRuntime().GetEngine().GetInput().Inject({.kind = engine::InputKind::POINTER_MOVE, .position = at});
        player.Frames(2);
    }
    void Release(glm::vec2 at) {
        player.GetRuntime().GetEngine().GetInput().Inject({.kind = engine::InputKind::POINTER_UP, .position = at});
        player.Frames(2);
    }

    // The scene is built on the player, so the player has to be declared first; it is then also
    // destroyed last.
    Player player{{.draw = true, .firstScene = ""}};
    BoardScene scene{player};
};

TEST_F(BoardLook, CombosFlyFlaresToTheirSpecialsAndPraiseThem) {
    // Ripe crops finished together in one move, and the special they make. A piece's first cell is its lower left.
    const struct {
        std::vector<std::string> piece;
        // The cell that the piece's first cell is dropped on.
        glm::ivec2 at;
        // The cells the whole piece covers. With three waters at (2, 3) these are (2, 3) below and
        // (2, 4) and (3, 4) above, so every crop is watered by the one drop.
        std::vector<glm::ivec2> crops;
        const char* special;
    } COMBOS[] = {
        {{"water", "water"}, {2, 4}, {{2, 4}, {3, 4}}, "firecracker_0"},
        {{"water", "water", "water"}, {2, 3}, {{2, 4}, {3, 4}, {2, 3}}, "bomb_0"},
        {{"water", "water", "water", "water"}, {2, 3}, {{2, 4}, {3, 4}, {2, 3}, {3, 3}}, "keg_0"},
    };
    for (const auto& combo : COMBOS) {
        SCOPED_TRACE(combo.special);
        auto level = BoardScene::Fixture("FarmCrops");
        // Only the holes of the fixture stay. Any other crop could ripen or be harvested with the
        // move and upset the counts at the end.
        std::erase_if(level->states, [](const TileState& state) { return state.id != "blank"; });
        for (const glm::ivec2 at : combo.crops)
            level->states.push_back({.id = "wheat_2", .amount = 1, .x = at.x, .y = at.y});
        scene.Load(level);
        scene.Deal(0, combo.piece);
        scene.DragSlotTo(0, combo.at.x, combo.at.y);
        // The board is not settled first, as the flares would be over by then. The second picture
        // comes 2.3 seconds after the drop.
        player.Seconds(1.4);
        Shot(fmt::format("combo_{}", combo.crops.size()));
        player.Seconds(0.9);
        Shot(fmt::format("combo_{}_special", combo.crops.size()));
        ASSERT_TRUE(scene.Settle());
        EXPECT_EQ(scene.GetBoard().GetTileCountByState(combo.special), 1);
        EXPECT_EQ(scene.GetBoard().GetTileCountByState("wheat_2"), 0) << "every crop was harvested";
    }
}

TEST_F(BoardLook, ABombSetsOffTheExplosivesBesideIt) {
    auto level = BoardScene::Fixture("FarmBombs");
    // A combo can itself make a firecracker, as the first row of the table above shows. Without
    // combos, one that is found at the end can only be one that the blast missed.
    level->useCombos = false;
    scene.Load(level);
    scene.TapCell(3, 3);
    player.Seconds(1.3);
    Shot("chained_bombs");
    ASSERT_TRUE(scene.Settle());
    EXPECT_EQ(scene.GetBoard().GetTileCountByState("firecracker_0"), 0) << "the firecracker beside it went off too";
}

TEST_F(BoardLook, TheMissileRisesBurstsAndRainsOnEveryCellOfTheChain) {
    scene.Load(BoardScene::Fixture("FarmCrops"));
    // The piece goes straight into the slot in place of a dealt one, and the half second after it
    // lets it come to rest before it is dragged.
    scene.Slot(0).AddPiece(scene.Model().Data()->GetAddition("upgrade"));
    player.Seconds(0.5);
    scene.DragSlotTo(0, 1, 4);
    // The first picture is taken 0.1 seconds after the drop and the second 0.6 seconds after it,
    // both before the board is settled.
    player.Seconds(0.1);
    Shot("missile_rising");
    player.Seconds(0.5);
    Shot("missile");
    ASSERT_TRUE(scene.Settle());
    EXPECT_EQ(scene.StateOf(1, 4), "wheat_2") << "every wheat grew a step";
    EXPECT_EQ(scene.StateOf(2, 4), "grass") << "and the ripe one was harvested";
}

TEST_F(BoardLook, ThePipetteFeedsACell) {
    auto level = BoardScene::Fixture("FarmCrops");
    scene.Load(level);
    scene.Slot(1).AddPiece(scene.Model().Data()->GetAddition("pipette"));
    player.Seconds(0.5);
    scene.DragSlotTo(1, 4, 3);
    player.Seconds(0.9);
    Shot("pipette");
    ASSERT_TRUE(scene.Settle());
    // One drop carries the crop through all its remaining steps, so the cell ends as bare grass
    // and not as a riper carrot.
    EXPECT_EQ(scene.StateOf(4, 3), "grass") << "fed until the carrot was harvested";
}

TEST_F(BoardLook, ABurstSackSowsTheGrassAroundIt) {
    scene.Load(BoardScene::Fixture("FarmSeeds"));
    scene.Deal(0, {"water"});
    scene.DragSlotTo(0, 1, 1);
    player.Seconds(1.1);
    Shot("seeds");
    ASSERT_TRUE(scene.Settle());
    // A lower bound: the test does not fix which of the cells around the sack are sown.
    EXPECT_GE(scene.GetBoard().GetTileCountByState("tomato_1"), 6);
}

TEST_F(BoardLook, TheBoarPerksUpWhileAnAcornIsHeld) {
    scene.Load(BoardScene::Fixture("FarmBoar"));
    scene.Deal(0, {"acorn"});
    player.Seconds(0.5);
    // Press, move and release are given one by one, since the picture has to be taken while the
    // acorn is still in the hand. It is held over (3, 0) and let go over the boar at (1, 3).
    Press(scene.SlotPixel(0));
    MoveTo(scene.CellPixel(3, 0));
    player.Seconds(0.3);
    Shot("boar");
    Release(scene.CellPixel(1, 3));
    ASSERT_TRUE(scene.Settle());
    EXPECT_EQ(scene.StateOf(1, 3), "boar_1");
}

TEST_F(BoardLook, AGopherWarnsAndComesUpThroughACrop) {
    scene.Load(BoardScene::Fixture("FarmGophers"));
    // The gopher counts moves: sowing (0, 0) and (1, 0) brings the warning, and sowing (2, 0)
    // brings it up. Each move must settle before the next, or the drop could be refused.
    for (int move = 0; move < 3; ++move) {
        scene.Deal(0, {"seed_carrot"});
        ASSERT_TRUE(scene.DropAt(0, move, 0));
        ASSERT_TRUE(scene.Settle());
        if (move == 1) {
            player.Seconds(1);
            Shot("gopher_warning");
        }
    }
    player.Seconds(0.2);
    Shot("gopher");
    EXPECT_EQ(scene.GetBoard().GetTileCountByState("gopher_0"), 1);
}

TEST_F(BoardLook, ATappedCannonShootsAlongItsRow) {
    scene.Load(BoardScene::Fixture("MountainCannons"));
    scene.TapCell(0, 2);
    player.Seconds(0.8);
    Shot("cannon");
    ASSERT_TRUE(scene.Settle());
    EXPECT_GE(scene.GetBoard().GetTileCountByState("pine_1"), 1);
    // The tap is a move as well, so by the time the board is still the cannon has both fired and
    // reloaded; the empty state in between is not seen here.
    EXPECT_EQ(scene.StateOf(0, 2), "cannon_row_2") << "fired, and loaded a ball again with the move";
}

TEST_F(BoardLook, ATreasureRisesWhenTheLastEarthOverItIsGone) {
    auto level = BoardScene::Fixture("ArchDirt");
    // One patch of earth replaces all of the fixture's cells, so a single stroke of the brush on
    // (2, 2) is enough to free the chest, which is placed from (1, 1).
    level->states = {{.id = "dirt_1", .amount = 1, .x = 2, .y = 2}};
    level->treasures = {{.id = "chest", .amount = 1, .x = 1, .y = 1}};
    scene.Load(level);
    scene.Deal(0, {"brush"});
    scene.DragSlotTo(0, 2, 2);
    player.Seconds(1.3);
    Shot("treasure");
    ASSERT_TRUE(scene.Settle());
    EXPECT_FALSE(scene.Cell(1, 1).HasTreasure());
    EXPECT_EQ(scene.Level().goals[0].amount, 1);
}

TEST_F(BoardLook, ALiftedBoneFliesIntoTheTray) {
    scene.Load(BoardScene::Fixture("ArchBones"));
    // The bone needs an empty slot to land in. Emptying this one also fixes where the checks below
    // have to look.
    scene.Slot(2).DestroyPiece();
    scene.Deal(0, {"brush"});
    scene.DragSlotTo(0, 4, 3);
    player.Seconds(1.2);
    Shot("bones");
    ASSERT_TRUE(scene.Settle());
    // A settled board does not mean that the bone has reached the tray, so its flight gets time of
    // its own.
    player.Seconds(1.5);
    ASSERT_TRUE(scene.Slot(2).piece);
    EXPECT_TRUE(scene.Slot(2).piece->ContainsAdditionId("bone"));
}

TEST_F(BoardLook, TheVolcanoErupts) {
    scene.Load(BoardScene::Fixture("ArchVolcano"));
    // The count is set by hand so that the one move below brings the eruption, without playing the
    // moves that lead up to it.
    scene.Cell(2, 3).stateData.stateRepeats = 1;
    scene.Deal(0, {"trowel"});
    scene.DragSlotTo(0, 1, 1);
    player.Seconds(0.3);
    Shot("volcano");
    ASSERT_TRUE(scene.Settle());
    EXPECT_EQ(scene.GetBoard().GetTileCountByState("volcano"), 1);
}

TEST_F(BoardLook, ChosenBoostersAppearWhenTheLevelStarts) {
    scene.Load(BoardScene::Fixture("FarmCrops"),
               {ResourceType::BOOST_FIRE, ResourceType::BOOST_BOMB, ResourceType::BOOST_KEG});
    player.Seconds(1.1);
    Shot("boosters");
    EXPECT_EQ(scene.GetBoard().GetTileCountByState("keg_0"), 1);
}

TEST_F(BoardLook, AWonLevelsLeftoverMovesExplodeForCoins) {
    scene.Load(BoardScene::Fixture("FarmBombs"));
    // With 19 moves made six are left, which is the number of coins expected below.
    scene.Level().moves = 19;
    // The closing explosions are started directly, so the goals need not be met first.
    scene.GetBoard().WinExplosions(scene.Level());
    player.Seconds(2.2);
    Shot("final_explosions");
    // The leftover moves add their explosions to the wait, so it is given a longer limit than the
    // other tests use.
    ASSERT_TRUE(scene.Settle(40));
    EXPECT_GE(scene.Header().goals->landed, 6) << "a coin for each of the six moves left";
}

} // namespace
} // namespace brindlemoor::testing
