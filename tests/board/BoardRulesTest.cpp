// What the board works out from its rules: the cells a pattern covers, how blasts spread, combos, and whether the
// player can still move.
#include <set>

#include <gtest/gtest.h>

#include "BoardScene.h"
#include "TestRules.h"
#include "board/BoardBorder.h"
#include "board/BoardData.h"
#include "board/pieces/Piece.h"
#include "board/pieces/Storage.h"
#include "board/tiles/BoardTile.h"
#include "levels/definition/GameData.h"
#include "levels/definition/TLevel.h"
#include "levels/play/LevelData.h"

namespace brindlemoor::testing {
namespace {

// Coordinates go into a set, so order and repeats vanish. The size of the result counts distinct
// cells, whereas the size of the raw vector would count a tile returned twice as two.
std::set<std::pair<int, int>> Cells(const std::vector<BoardTile*>& tiles) {
    std::set<std::pair<int, int>> cells;
    for (const BoardTile* tile : tiles) cells.insert({tile->tile.x, tile->tile.y});
    return cells;
}

// The 7 x 7 board gives the middle cell (3, 3) three cells on either side, so the ranges used here
// fit in full; the corner case further down is the one that is cut off by the edge.
TEST(BoardRules, PatternsCoverTheCellsTheyNameAndStayOnTheBoard) {
    Player player{{.firstScene = ""}};
    BoardScene scene{player};
    scene.Load(BoardScene::LevelOf(TestLevel(7, 7, At(0, 3, "sprout") + At(6, 3, "sprout"))), TEST_RULES);
    BoardTile& middle = scene.Cell(3, 3);
    const auto pattern = [](TPattern::Type type, int from, int to) {
        TPattern made;
        made.type = type;
        made.rangeMin = from;
        made.rangeMax = to;
        return made;
    };
    struct Case {
        TPattern pattern;
        std::size_t count;
    };
    // The counts follow from the geometry around (3, 3). A ring from 1 to 2 is the 5 x 5 square
    // without its centre, 25 - 1 = 24; a cross from 2 to 3 has four arms of two cells, 8; a
    // diamond up to 2 is 13 cells less the centre, 12; a full row is 7 - 1 = 6. A ring of 0 to 0
    // still yields the 8 neighbours, and ALL yields 49, centre included, even though the flag
    // passed is false.
    const Case cases[] = {
        {pattern(TPattern::Type::NONE, 1, 1), 0},     {pattern(TPattern::Type::RING, 0, 0), 8},
        {pattern(TPattern::Type::RING, 1, 2), 24},    {pattern(TPattern::Type::CROSS, 2, 3), 8},
        {pattern(TPattern::Type::DIAMOND, 0, 2), 12}, {pattern(TPattern::Type::HORIZONTAL, 0, 0), 6},
        {pattern(TPattern::Type::VERTICAL, 0, 0), 6}, {pattern(TPattern::Type::ALL, 0, 0), 49},
    };
    for (const Case& each : cases)
        EXPECT_EQ(scene.GetBoard().GetTiles(&middle, each.pattern, false).size(), each.count)
            << "pattern " << static_cast<int>(each.pattern.type);

    const auto cross = Cells(scene.GetBoard().GetTiles(&middle, pattern(TPattern::Type::CROSS, 2, 3), false));
    EXPECT_FALSE(cross.contains({4, 3})) << "a cross from 2 skips the direct neighbours";
    EXPECT_TRUE(cross.contains({6, 3}));
    EXPECT_EQ(scene.GetBoard().GetTiles(&scene.Cell(0, 0), pattern(TPattern::Type::RING, 1, 1), true).size(), 4u)
        << "from a corner: itself and three neighbours";
    EXPECT_EQ(scene.GetBoard().GetTiles(&middle, pattern(TPattern::Type::HORIZONTAL, 0, 0), false, "").size(), 6u);
    // ALL needs no origin, so a null tile is accepted. Going through Cells also proves that the 49
    // tiles are 49 different cells.
    EXPECT_EQ(Cells(scene.GetBoard().GetTiles(nullptr, pattern(TPattern::Type::ALL, 0, 0), true, "")).size(), 49u);
}

TEST(BoardRules, ABlastOwnsTheCellsItReachesFirstAndPassesOnlyToBombsAndSeeds) {
    Player player{{.firstScene = ""}};
    BoardScene scene{player};
    scene.Load(BoardScene::LevelOf(TestLevel(
                   7, 5, At(1, 2, "bomb_0") + At(3, 2, "bomb_0") + At(2, 3, "sack") + At(5, 2, "firecracker_0"))),
               TEST_RULES);
    Board& board = scene.GetBoard();
    // The result is a list of generations: the first holds the two starting bombs in the order
    // given, the second holds what they set off. The order matters, because a cell both could
    // reach is credited to the earlier one.
    const auto tree = board.GetBombTree({&scene.Cell(1, 2), &scene.Cell(3, 2)}, 1, "upgrade");
    ASSERT_EQ(tree.size(), 2u);
    ASSERT_EQ(tree[0].size(), 2u);
    const auto first = Cells([&] {
        std::vector<BoardTile*> hit;
        for (const auto& score : tree[0][0].affectedTiles) hit.push_back(score.tile);
        return hit;
    }());
    EXPECT_TRUE(first.contains({2, 2})) << "the overlap belongs to the first bomb";
    for (const auto& score : tree[0][1].affectedTiles) EXPECT_NE(score.tile, &scene.Cell(2, 2));
    // The sack is a seed: it joins the next generation whatever sets it off.
    ASSERT_EQ(tree[1].size(), 1u);
    EXPECT_EQ(tree[1][0].tile, &scene.Cell(2, 3));

    // Starting from one bomb with another kind of trigger, the bomb at (1, 2) must be missing from
    // all generations, not just from the first, so the whole tree is walked.
    const auto seeded = board.GetBombTree({&scene.Cell(3, 2)}, 1, "seed");
    for (const auto& generation : seeded)
        for (const auto& leaf : generation) EXPECT_NE(leaf.tile, &scene.Cell(1, 2)) << "a bomb passes only on upgrade";
}

TEST(BoardRules, CombosTurnTheCellsFinishedTogetherIntoSpecials) {
    struct Case {
        const char* name;
        std::vector<std::string> piece;
        std::string disabled;
        std::multiset<std::string> specials;
    };
    // The number of waters in the piece is the number of sprouts finished by one drop: two give a
    // firecracker, three a bomb, four a keg. The last case repeats the four with the keg disabled,
    // and the result falls back to the bomb instead of to nothing.
    const Case cases[] = {
        {"two make a firecracker", {"water", "water"}, "", {"firecracker_0"}},
        {"three make a bomb", {"water", "", "water", "water"}, "", {"bomb_0"}},
        {"four make a keg", {"water", "water", "water", "water"}, "", {"keg_0"}},
        {"without kegs four make a bomb", {"water", "water", "water", "water"}, "keg_0", {"bomb_0"}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        Player player{{.firstScene = ""}};
        BoardScene scene{player};
        const std::string disabled =
            each.disabled.empty() ? "" : "<disabledStates><string>" + each.disabled + "</string></disabledStates>";
        scene.Load(
            BoardScene::LevelOf(TestLevel(
                6, 6, At(2, 2, "sprout") + At(3, 2, "sprout") + At(2, 3, "sprout") + At(3, 3, "sprout"), disabled)),
            TEST_RULES);
        // Dealing has to follow Load, since it writes the piece into the definition of the loaded
        // level.
        scene.Deal(0, each.piece);
        ASSERT_TRUE(scene.DropAt(0, 2, 2));
        ASSERT_TRUE(scene.Settle());
        // A multiset keeps repeats, so two bombs where one is expected would fail the comparison.
        std::multiset<std::string> specials;
        for (const BoardTile* tile : scene.GetBoard().Tiles())
            if (tile->State()->HasTag("bomb")) specials.insert(tile->State()->id);
        EXPECT_EQ(specials, each.specials);
    }
}

// The bomb sits in a ring of eight sprouts. With combos on, the eight finished cells make two
// kegs, one for four cells; with combos off no keg appears. The goal counts 8 in both runs, so
// combos change what is left on the board and not what is credited.
TEST(BoardRules, ABlastThatFinishesEightCellsMakesTwoKegsAndNoneWithoutCombos) {
    for (const bool combos : {true, false}) {
        Player player{{.firstScene = ""}};
        BoardScene scene{player};
        std::string ring;
        for (int x = 1; x <= 3; ++x)
            for (int y = 1; y <= 3; ++y)
                if (x != 2 || y != 2) ring += At(x, y, "sprout");
        scene.Load(BoardScene::LevelOf(
                       TestLevel(5, 5, ring + At(2, 2, "bomb_0"), combos ? "" : "<useCombos>false</useCombos>")),
                   TEST_RULES);
        scene.TapCell(2, 2);
        ASSERT_TRUE(scene.Settle());
        int kegs = 0;
        for (const BoardTile* tile : scene.GetBoard().Tiles()) kegs += tile->State()->id == "keg_0" ? 1 : 0;
        EXPECT_EQ(kegs, combos ? 2 : 0);
        EXPECT_EQ(scene.Level().goals[0].amount, 8);
    }
}

/// A 3 x 3 board whose only playable cell is the middle one, holding the state.
std::shared_ptr<TLevel> MiddleCellOnly(std::string_view state) {
    // The other eight cells are blanked out, so whether a move exists hangs on the middle cell and
    // the pieces in the tray alone.
    std::string cells = At(1, 1, state);
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y)
            if (x != 1 || y != 1) cells += At(x, y, "blank");
    return BoardScene::LevelOf(TestLevel(3, 3, cells));
}

TEST(BoardRules, WithoutAFittingPieceTheTrayIsDealtAgainUntilTheRetriesRunOut) {
    Player player{{.firstScene = ""}};
    BoardScene scene{player};
    scene.Load(MiddleCellOnly("sprout"), TEST_RULES);
    // Only seeds are dealt, and the one cell left is a sprout.
    EXPECT_FALSE(scene.GetBoard().HasValidMoves());
    // Dealing again cannot help here, so the call has to give up and report false instead of
    // trying forever.
    EXPECT_FALSE(scene.GetBoard().ForceValidMoves());

    // Only slot 1 is changed, which shows that one fitting piece anywhere in the tray is enough
    // for a valid move.
    scene.Deal(1, {"water"});
    EXPECT_TRUE(scene.GetBoard().HasValidMoves());
}

TEST(BoardRules, ATapThatHasUsedUpItsRepeatsIsNoMoveLeft) {
    Player player{{.firstScene = ""}};
    BoardScene scene{player};
    scene.Load(MiddleCellOnly("lever"), TEST_RULES);
    Board& board = scene.GetBoard();
    EXPECT_TRUE(board.HasValidMoves()) << "the lever can be pulled once";
    board.Click(scene.Cell(1, 1));
    ASSERT_TRUE(scene.Settle());
    // The move counter proves that the click was taken as a real move; without it, the false below
    // could also come from a lever that never reacted.
    EXPECT_EQ(scene.Level().moveId, 1);
    EXPECT_FALSE(board.HasValidMoves()) << "and then no more, with only seeds dealt";
}

TEST(BoardRules, ACellThatHasUsedUpItsRepeatsRefusesTheDropItsPreviewWouldShow) {
    Player player{{.firstScene = ""}};
    BoardScene scene{player};
    scene.Load(MiddleCellOnly("well"), TEST_RULES);
    Board& board = scene.GetBoard();
    Piece& first = scene.Deal(0, {"water"});
    EXPECT_TRUE(board.CanDrop({1, 1}, first, false, false)) << "the well takes water once";
    ASSERT_TRUE(scene.DropAt(0, 1, 1));
    ASSERT_TRUE(scene.Settle());

    // The second piece has the same additions as the first, so the refusal can only come from what
    // the cell has already used up.
    Piece& second = scene.Deal(0, {"water"});
    EXPECT_FALSE(board.CanDrop({1, 1}, second, false, false)) << "and then no more";
    EXPECT_FALSE(board.HasValidMoves());
}

TEST(BoardData, TheCellsDataIsReadAsARecordOrAsPlainText) {
    GameData rules = GameData::Parse(TEST_RULES, "test rules");
    struct Case {
        std::optional<std::string> text;
        int stateRepeats;
        int repeat;
        float chance;
        std::string addition;
    };
    // A bare whole number fills both fields, so "3" gives repeat 3 and chance 3, while "0.25" sets
    // the chance and leaves repeat at its default of -1. Other plain text is taken as an addition
    // id. In a list the repeat count picks the entry and wraps round: with two entries, 3 and -3
    // both land on index 1, "water", and -2 lands on index 0, "seed". Text that looks like a
    // record but cannot be parsed yields the defaults, not an error.
    const Case cases[] = {
        {std::nullopt, 0, -1, 1, ""},
        {"3", 0, 3, 3, ""},
        {"0.25", 0, -1, 0.25f, ""},
        {"water", 0, -1, 1, "water"},
        {R"({"repeat": 2, "chance": 0.5})", 0, 2, 0.5f, ""},
        {R"({"additions": ["seed", "water"]})", 3, -1, 1, "water"},
        {R"({"additions": ["seed", "water"]})", -3, -1, 1, "water"},
        {R"({"additions": ["seed", "water"]})", -2, -1, 1, "seed"},
        {"{broken", 0, -1, 1, ""},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.text.value_or("(none)"));
        BoardTileStateData data;
        data.stateData = each.text;
        data.stateRepeats = each.stateRepeats;
        EXPECT_EQ(data.GetRepeat(), each.repeat);
        EXPECT_FLOAT_EQ(data.GetChance(), each.chance);
        const TAddition* addition = data.GetAddition(rules);
        EXPECT_EQ(addition ? addition->id : "", each.addition);
    }
}

TEST(BoardBorder, TheOutlineFollowsThePlayableCellsAroundHolesToo) {
    const glm::vec2 tile{140, 140};
    // Three cells of 140 are 420 wide and the outline is centred on the origin, so the right edge
    // of the cells lies at 210.
    const auto full = BoardBorder::Outline(std::vector<bool>(9, true), 3, 3, tile);
    ASSERT_EQ(full.size(), 1u);
    float right = -1e9f;
    for (const glm::vec2 point : full[0]) right = std::max(right, point.x);
    EXPECT_NEAR(right, 210 + 20, 8) << "the outline stands 20 units outside the cells, give or take its wobble";

    // Cells are passed as one flat list; index 2 * 5 + 2 = 12 is the middle of the 25.
    std::vector<bool> ring(25, true);
    ring[2 * 5 + 2] = false;
    EXPECT_EQ(BoardBorder::Outline(ring, 5, 5, tile).size(), 2u) << "a hole has an outline of its own";
    EXPECT_TRUE(BoardBorder::Outline(std::vector<bool>(4, false), 2, 2, tile).empty());
}

TEST(BoardBorder, ARebuildWithFewerOutlinesGivesTheSurplusLinesBack) {
    Player player{{.firstScene = ""}};
    BoardScene scene{player};
    scene.Load(BoardScene::LevelOf(TestLevel(5, 5, At(2, 2, "blank"))), TEST_RULES);
    // Counts the border lines currently taken from the pool, which is how a line that was not
    // handed back would show up.
    const auto lines = [] {
        const auto out = BoardScene::ObjectsOut();
        return std::count(out.begin(), out.end(), "BoardBorderLine");
    };
    EXPECT_EQ(lines(), 2);
    // Filling the hole removes the inner outline. The count is read straight afterwards with no
    // frame run in between, so the rebuild has to happen within this call.
    scene.Cell(2, 2).EditSetState(scene.Model().Data()->GetState("grass"));
    EXPECT_EQ(lines(), 1);
}

} // namespace
} // namespace brindlemoor::testing
