// A move as the player makes it: a piece taken out of the tray, dragged over the board and dropped, or a cell
// tapped; and the board settling afterwards, once, however its cells report.
#include <gtest/gtest.h>

#include "BoardScene.h"
#include "TestRules.h"
#include "board/pieces/Piece.h"
#include "board/pieces/PieceTile.h"
#include "board/pieces/Storage.h"
#include "board/tiles/BoardTile.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "levels/definition/TLevel.h"
#include "levels/play/LevelData.h"

namespace brindlemoor::testing {
namespace {

// Counts how often the board reports that it has settled. The handler keeps this object's address,
// so a counter must stay where it was made for as long as the board may raise the event.
struct Settled {
    explicit Settled(Board& board) {
        board.OnTransitionsCompleted.Add(this, std::function<void()>([this] { ++count; }));
    }
    int count = 0;
};

/// The farm's crops, with a tray that deals wheat seed alone and refills at once.
void LoadWheatSowing(BoardScene& scene) {
    auto level = BoardScene::Fixture("FarmCrops");
    // With a single entry in each of the two tables the random deal has one outcome, so the tests
    // can rely on what the slots hold.
    level->tiles = {{"1", 1}};
    level->additions = {{"seed_wheat", 1}};
    // A slot is filled again as soon as its piece is gone, which lets a test find a new piece
    // there right after the move.
    level->pieceSpawn = SpawnStrategy::IMMEDIATE;
    scene.Load(level);
}

TEST(BoardMove, APieceDraggedOntoTheBoardChangesItsCellsAndCountsOneMove) {
    Player player{{.draw = true, .firstScene = ""}};
    BoardScene scene{player};
    LoadWheatSowing(scene);
    ASSERT_EQ(scene.StateOf(3, 3), "grass");

    scene.DragSlotTo(0, 3, 3);
    // The move is counted at the drop, before the cell has finished growing.
    EXPECT_EQ(scene.Level().moves, 1);
    ASSERT_TRUE(scene.Settle());
    EXPECT_EQ(scene.StateOf(3, 3), "wheat_1");
    // The level's end is asked for once a move, after the board has settled.
    EXPECT_EQ(scene.Model().levelEndChecks, 1);
    EXPECT_TRUE(scene.Slot(0).piece) << "the slot is dealt a new piece";
    player.Seconds(1);
    player.SaveScreenshot("screenshots/board/first_move.png");
}

TEST(BoardMove, APieceDroppedWhereItCannotGoFliesBackAndCostsNoMove) {
    Player player{{.firstScene = ""}};
    BoardScene scene{player};
    scene.Load(BoardScene::LevelOf(TestLevel(5, 5, At(0, 0, "blank"))), TEST_RULES);
    scene.Deal(0, {"seed"});
    // Kept to tell the same piece coming back from a new one dealt into the slot.
    Piece* piece = scene.Slot(0).piece.Get();

    scene.DragSlotTo(0, 0, 0);
    // Time for the flight back; only then does the piece belong to its slot again.
    player.Seconds(0.5);
    EXPECT_EQ(scene.Level().moves, 0);
    EXPECT_EQ(scene.Slot(0).piece.Get(), piece);
    EXPECT_EQ(piece->GetNode().Parent(), &scene.Slot(0).GetNode());
    EXPECT_EQ(scene.StateOf(0, 0), "blank");
}

TEST(BoardMove, AHeldPieceCastsTheShadowOfItsShapeBelowItUntilItIsLetGo) {
    Player player{{.firstScene = ""}};
    BoardScene scene{player};
    LoadWheatSowing(scene);
    scene.Deal(0, {"seed_wheat", "seed_wheat"});
    player.Seconds(0.5);
    Piece* piece = scene.Slot(0).piece.Get();
    ASSERT_NE(piece, nullptr);
    // Both nodes are found by name, so renaming them in the piece's prefab or code breaks this
    // test. The assertion below stops it before a null is used.
    const engine::Node* shadow = piece->GetNode().FindChild("LiftShadow");
    const engine::Node* outline = piece->GetNode().FindChild("Border/Shadow");
    ASSERT_TRUE(shadow && outline);
    EXPECT_FALSE(shadow->ActiveSelf()) << "a piece in the tray casts none";

    player.Press(scene.SlotPixel(0));
    player.MoveTo(scene.SlotPixel(0), scene.CellPixel(3, 3));
    // The piece has to be lifted and carried before it counts as dragged, and the shadow fades in
    // meanwhile, so its alpha is read only after a wait.
    player.Seconds(0.4);
    ASSERT_TRUE(piece->IsDragging());
    ASSERT_TRUE(shadow->ActiveInHierarchy());
    const auto* cast = shadow->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(cast->GetSprite(), outline->GetComponent<engine::SpriteRenderer>()->GetSprite()) << "the piece's shape";
    EXPECT_FLOAT_EQ(cast->GetColor().a, 1.0f) << "faded in while the piece rose";
    EXPECT_LT(shadow->LocalPosition().y, outline->LocalPosition().y) << "below the piece";

    player.Release(scene.CellPixel(3, 3));
    // Read straight after the release: the shadow goes at once and does not wait for the piece to
    // land.
    EXPECT_FALSE(shadow->ActiveSelf()) << "gone once the piece is let go";
}

TEST(BoardMove, HeldOverTheBoardEachPieceTileSaysWhetherItsCellWouldTakeIt) {
    Player player{{.firstScene = ""}};
    BoardScene scene{player};
    // With its first cell on (1, 1), the piece covers grass at (1, 1) and (2, 1), the hole at (1,
    // 2) and the sprout at (2, 2). One drop thus meets each answer the test looks for.
    scene.Load(BoardScene::LevelOf(TestLevel(5, 5, At(1, 2, "blank") + At(2, 2, "sprout"))), TEST_RULES);
    Piece& piece = scene.Deal(0, {"seed", "seed", "seed", "seed"});
    // The piece's cells: (0, 1) and (1, 1) on top, (0, 0) and (1, 0) below; its first cell goes on (1, 1).
    piece.GetNode().SetParent(&scene.GetBoard().GetNode(), true);
    piece.GetNode().SetLocalScale(glm::vec3(1));
    // The target is worked out in the board's own space. Taking off the offset of the tiles puts
    // the first cell of the piece, and not the middle of its shape, over (1, 1).
    const glm::vec3 at = scene.GetBoard().GetNode().InverseTransformPoint(scene.Cell(1, 1).WorldPosition());
    piece.GetNode().SetLocalPosition(at - glm::vec3(piece.TilesOffset() * scene.GetGame().tileSize, 0));

    // One refusing cell is enough to refuse the whole piece. The call also leaves a state on each
    // piece tile and lights the cells beneath, which is what the checks below read.
    EXPECT_FALSE(scene.GetBoard().CanDrop(piece, true, true));
    std::map<std::pair<int, int>, PieceTileState> states;
    // Keyed by the tile's place in the piece, so the checks do not depend on the order in which
    // the tiles are listed.
    for (const PieceTile* tile : piece.Tiles()) states[{tile->tile.x, tile->tile.y}] = tile->state();
    // The inner parentheses keep the macro from splitting the braces at their comma.
    EXPECT_EQ((states[{0, 0}]), PieceTileState::VALID) << "grass takes a seed";
    EXPECT_EQ((states[{1, 0}]), PieceTileState::VALID);
    EXPECT_EQ((states[{0, 1}]), PieceTileState::INVALID_FIRST) << "a hole, right out of the tray";
    EXPECT_EQ((states[{1, 1}]), PieceTileState::INVALID) << "a sprout takes no seed";
    // The sprout is at rest, so its refusal is a real one and not that of a cell still changing,
    // which has a state of its own.
    EXPECT_TRUE(scene.Cell(2, 2).IsTransition() == false);

    // The cells under the piece answer too: the grass is lit, the sprout shows that it refuses the seed.
    const auto lit = [&](int x, int y, std::string_view light) {
        const engine::Node* node = scene.Cell(x, y).GetNode().FindChild(light);
        // A light that the cell does not have counts as unlit.
        return node && node->ActiveSelf();
    };
    EXPECT_TRUE(lit(1, 1, "Highlight"));
    EXPECT_FALSE(lit(1, 1, "Refusal"));
    EXPECT_FALSE(lit(2, 2, "Highlight"));
    EXPECT_TRUE(lit(2, 2, "Refusal"));
    scene.GetBoard().ClearHighlightedTiles();
    for (const auto& [x, y] : {std::pair{1, 1}, {2, 1}, {2, 2}})
        EXPECT_FALSE(lit(x, y, "Highlight") || lit(x, y, "Refusal")) << x << "," << y;
}

TEST(BoardMove, ACellShowsARefusalOnlyOnceTheBoardHasSettled) {
    Player player{{.firstScene = ""}};
    BoardScene scene{player};
    LoadWheatSowing(scene);
    // Not settled on purpose: the sown cell must still be in transition when the second piece is
    // held over it.
    scene.DragSlotTo(0, 3, 3);
    ASSERT_TRUE(scene.Cell(3, 3).IsTransition()) << "the sown cell is still growing";
    // Dealt into another slot and placed by hand, so that it hovers over the cell without a drag
    // that could end in a drop.
    Piece& piece = scene.Deal(1, {"seed_wheat"});
    piece.GetNode().SetParent(&scene.GetBoard().GetNode(), true);
    piece.GetNode().SetLocalScale(glm::vec3(1));
    piece.GetNode().SetLocalPosition(
        scene.GetBoard().GetNode().InverseTransformPoint(scene.Cell(3, 3).WorldPosition()));
    const engine::Node* refusal = scene.Cell(3, 3).GetNode().FindChild("Refusal");
    ASSERT_TRUE(refusal);

    EXPECT_FALSE(scene.GetBoard().CanDrop(piece, true, true));
    EXPECT_EQ(piece.Tiles().front()->state(), PieceTileState::INVALID_TRANSITION);
    EXPECT_FALSE(refusal->ActiveSelf()) << "the cell only waits for the board";

    ASSERT_TRUE(scene.Settle());
    // The piece has not moved, but its state is only worked out by this call, so it must be asked
    // again. The answer stays no while the reason changes from waiting to refusing.
    EXPECT_FALSE(scene.GetBoard().CanDrop(piece, true, true));
    EXPECT_EQ(piece.Tiles().front()->state(), PieceTileState::INVALID) << "a sprout takes no seed";
    EXPECT_TRUE(refusal->ActiveSelf());
}

TEST(BoardMove, AMoveThatStartsNothingIsStillSettledAndAsksForTheLevelsEnd) {
    Player player{{.firstScene = ""}};
    BoardScene scene{player};
    scene.Load(BoardScene::LevelOf(TestLevel(4, 4)), TEST_RULES);
    Settled settled{scene.GetBoard()};
    // A missile on grass: no chain to fly to, and grass only shrugs.
    scene.Deal(0, {"upgrade"});
    ASSERT_TRUE(scene.DropAt(0, 1, 1));
    // No transition runs, so there is nothing to wait for: a few frames must be enough for the
    // move to be reported.
    player.Frames(3);
    EXPECT_EQ(scene.Level().moves, 1);
    EXPECT_EQ(settled.count, 1);
    EXPECT_EQ(scene.Model().levelEndChecks, 1);
}

TEST(BoardMove, ARetryWhoseFirstMoveStartsNothingIsStillSettled) {
    Player player{{.firstScene = ""}};
    BoardScene scene{player};
    // One counter, made before the first load, listens through both attempts, so the board must
    // keep its listeners when a level is loaded again.
    Settled settled{scene.GetBoard()};
    // The second attempt counts its moves from the start again, so its first move has the id of the first
    // attempt's first move.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        scene.Load(BoardScene::LevelOf(TestLevel(4, 4)), TEST_RULES);
        scene.Deal(0, {"upgrade"});
        ASSERT_TRUE(scene.DropAt(0, 1, 1));
        player.Frames(3);
        EXPECT_EQ(scene.Level().moveId, 1);
        // The counter runs on over the attempts, 1 and then 2, while the model's checks start
        // afresh with each load and are 1 both times.
        EXPECT_EQ(settled.count, attempt) << "attempt " << attempt;
        EXPECT_EQ(scene.Model().levelEndChecks, 1) << "attempt " << attempt;
    }
}

TEST(BoardMove, TwoBombsUnderOnePieceGoOffAndTheBoardSettlesOnce) {
    Player player{{.firstScene = ""}};
    BoardScene scene{player};
    scene.Load(BoardScene::LevelOf(TestLevel(6, 6, At(2, 2, "bomb_0") + At(3, 2, "bomb_0") + At(2, 3, "sprout"))),
               TEST_RULES);
    Settled settled{scene.GetBoard()};
    // The piece covers both bombs, the sprout at (2, 3) and the grass at (3, 3). A sprout takes no
    // seed, so the two seeds have to be the lower cells, on the bombs.
    scene.Deal(0, {"", "", "seed", "seed"});
    ASSERT_TRUE(scene.DropAt(0, 2, 2));
    ASSERT_TRUE(scene.Settle());
    player.Frames(2);
    EXPECT_EQ(scene.StateOf(2, 2), "grass");
    EXPECT_EQ(scene.StateOf(3, 2), "grass");
    EXPECT_EQ(scene.StateOf(2, 3), "grass") << "the blast ripened the sprout, which was harvested";
    // Two blasts go off beside the sprout, yet it is harvested and counted once.
    EXPECT_EQ(scene.Level().goals[0].amount, 1);
    // Both bombs belong to one move, so their ends must not be reported one by one.
    EXPECT_EQ(settled.count, 1);
    EXPECT_EQ(scene.Model().levelEndChecks, 1);
}

TEST(BoardMove, AMoveTransitionThatHasRunOutIsTriedOnceAMove) {
    Player player{{.firstScene = ""}};
    BoardScene scene{player};
    scene.Load(BoardScene::LevelOf(TestLevel(4, 4, At(3, 3, "stuck"))), TEST_RULES);
    // The seeds go along the bottom row, from (0, 0) to (3, 0), so none of the four moves touches
    // the cell at (3, 3).
    for (int move = 0; move < 4; ++move) {
        scene.Deal(0, {"seed"});
        ASSERT_TRUE(scene.DropAt(0, move, 0));
        ASSERT_TRUE(scene.Settle());
        player.Frames(2);
    }
    // The count goes up on the first two moves and stays at 2 on the third and fourth. A cell that
    // kept trying within a move would keep the board from settling, which the loop asserts each
    // time.
    EXPECT_EQ(scene.Cell(3, 3).stateData.stateRepeats, 2) << "it waited its two moves and no more";
    EXPECT_EQ(scene.Model().levelEndChecks, 4);
}

TEST(BoardMove, ATappedExplosiveGoesOffAndHelpsTheCellsAroundItAlong) {
    Player player{{.firstScene = ""}};
    BoardScene scene{player};
    // One sprout is straight above the firecracker and one is diagonal to it, which tells a cross
    // from a full square of cells.
    scene.Load(
        BoardScene::LevelOf(TestLevel(5, 5, At(2, 2, "firecracker_0") + At(2, 3, "sprout") + At(3, 3, "sprout"))),
        TEST_RULES);
    scene.TapCell(2, 2);
    EXPECT_EQ(scene.Level().moves, 1);
    ASSERT_TRUE(scene.Settle());
    EXPECT_EQ(scene.StateOf(2, 2), "grass");
    EXPECT_EQ(scene.StateOf(2, 3), "grass") << "the cross of the blast reached it";
    EXPECT_EQ(scene.StateOf(3, 3), "sprout") << "a diagonal is outside a cross";
    EXPECT_EQ(scene.Level().goals[0].amount, 1);

    // This sprout was left by the blast, so it is still there to be tapped. The count of moves
    // stays at the one made by the firecracker.
    scene.TapCell(3, 3);
    player.Frames(3);
    EXPECT_EQ(scene.Level().moves, 1) << "a sprout does not answer a tap";
}

} // namespace
} // namespace brindlemoor::testing
