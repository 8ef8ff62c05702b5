// The game's own levels: what the list promises a new player, and every level won once by the autoplay player,
// through real input, with a seed that is known to win it.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "app/Controller.h"
#include "app/Model.h"
#include "autoplay/Autoplayer.h"
#include "board/Board.h"
#include "board/pieces/Storage.h"
#include "board/tiles/BoardTile.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Layers.h"
#include "engine/system/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "levels/definition/TLevel.h"
#include "levels/play/ControllerGame.h"
#include "levels/play/Game.h"
#include "levels/play/LevelData.h"
#include "levels/tutorials/TutorialHand.h"
#include "levels/tutorials/TutorialManager.h"
#include "levels/tutorials/TutorialNarrator.h"
#include "levels/tutorials/TutorialTap.h"
#include "support/LevelPlay.h"
#include "support/Player.h"
#include "support/ScreenPaths.h"

namespace brindlemoor {
namespace {

using testing::LevelPlay;
using testing::Player;
using namespace testing::paths;

/// For each level, a seed with which the autoplay player wins it. One seed is one game, whether the level is played
/// on its own or after others, as here: `autoplay --levels N --seed S --verbose` plays the same game.
const std::map<int, int> WINNING_SEEDS{
    {1, 1},  {2, 1},  {3, 1},  {4, 1},  {5, 1},  {6, 1},  {7, 1},  {8, 1},  {9, 1},  {10, 1},
    {11, 1}, {12, 2}, {13, 1}, {14, 2}, {15, 1}, {16, 3}, {17, 1}, {18, 1}, {19, 1}, {20, 1},
    {21, 2}, {22, 4}, {23, 1}, {24, 1}, {25, 2}, {26, 3}, {27, 1}, {28, 2}, {29, 2}, {30, 1},
    {31, 2}, {32, 7}, {33, 1}, {34, 1}, {35, 1}, {36, 1}, {37, 2}, {38, 3}, {39, 1}, {40, 1},
};

/// Plays shipped level `id` (not a variant) with its first attempt's seed.
::testing::AssertionResult PlayShipped(LevelPlay& play, int id) {
    engine::SharedRandom().Seed(testing::autoplay::AttemptSeed(id, 1));
    if (!play.PlayShipped(id)) return ::testing::AssertionFailure() << "level " << id << " does not open";
    return ::testing::AssertionSuccess();
}

/// The step's item of kind `T` that the tutorial shows now, or null.
template <typename T>
const T* Shown(const TutorialManager& tutorials) {
    for (const auto* item : tutorials.TutorialItems())
        if (const auto* shown = dynamic_cast<const T*>(item)) return shown;
    return nullptr;
}

class ShippedLevels : public ::testing::Test {
protected:
    void SetUp() override {
        // Without a window the screen is laid out at the player's size, as autoplay lays it out.
        if (!engine::Graphics::Started()) {
            engine::Graphics::SetScreenSize({540, 960});
            engine::Canvas::SetScreenSize({540, 960});
        }
        ASSERT_TRUE(player.WaitFor(WORLD_READY, 60));
    }

    static std::vector<std::shared_ptr<TLevel>> Regular() {
        std::vector<std::shared_ptr<TLevel>> regular;
        for (const auto& level : Controller::Model()->Levels().Levels())
            if (level->variantUid == 0) regular.push_back(level);
        return regular;
    }

    Player player;
};

TEST_F(ShippedLevels, FortyLevelsInThreeWorldsWithTheFirstOnesGentle) {
    const auto& all = Controller::Model()->Levels().Levels();
    std::set<int> uids;
    for (const auto& level : all) {
        EXPECT_NE(level->uid, 0) << "level " << level->id;
        EXPECT_TRUE(uids.insert(level->uid).second) << "uid " << level->uid << " is taken twice";
        EXPECT_FALSE(level->title.empty()) << "level " << level->id;
    }
    for (const auto& level : all)
        if (level->variantUid != 0)
            EXPECT_TRUE(uids.contains(level->variantUid)) << "variant of level " << level->id << " names no level";

    const auto regular = Regular();
    ASSERT_EQ(regular.size(), 40u);
    std::map<std::string, int> worlds;
    for (std::size_t i = 0; i < regular.size(); ++i) {
        EXPECT_EQ(regular[i]->id, static_cast<int>(i) + 1) << "the levels are numbered in order";
        ++worlds[regular[i]->world];
    }
    EXPECT_EQ(worlds, (std::map<std::string, int>{{"farm", 16}, {"mountain", 12}, {"archaeology", 12}}));
    EXPECT_TRUE(std::ranges::any_of(all, [](const auto& level) { return level->variantUid != 0; }));

    for (const int first : {1, 2}) {
        const TLevel& level = *regular[first - 1];
        EXPECT_FALSE(level.useBoosters) << "level " << first;
        for (const Tupple& size : level.tiles) EXPECT_EQ(size.id, "1") << "level " << first << " deals one-tile pieces";
    }
    EXPECT_TRUE(regular[8]->useBoosters) << "level 9 is the first to offer boosters";
    for (int id = 1; id < 9; ++id) EXPECT_FALSE(regular[id - 1]->useBoosters) << "level " << id;

    const auto has = [&](auto test) { return std::ranges::count_if(regular, test); };
    EXPECT_GE(has([](const auto& level) { return level->limitType == Limit::TIME; }), 3);
    EXPECT_GE(has([](const auto& level) { return level->limitType == Limit::NONE; }), 1);
    EXPECT_GE(has([](const auto& level) { return level->difficulty == Difficulty::HARD; }), 5);
    EXPECT_GE(has([](const auto& level) { return level->pieceSpawn == SpawnStrategy::DELAYED; }), 1);
    EXPECT_GE(has([](const auto& level) { return level->pieceSpawn == SpawnStrategy::IMMEDIATE; }), 1);
    EXPECT_GE(has([](const auto& level) {
                  return std::ranges::any_of(level->goals, [](const auto& goal) { return goal.id == "special"; });
              }),
              1);
}

// One seed is one game: what the tray deals and where the board's chance falls do not hang on how long the player
// looks at the board before each move, nor on how long the game has run, though everything that moves on the
// screen meanwhile draws random numbers of its own.
TEST_F(ShippedLevels, OneSeedDealsOneGameHoweverLongThePlayerLooks) {
    constexpr int LEVEL = 28;
    constexpr int MOVES = 10;
    LevelPlay play(player);
    ASSERT_TRUE(play.Open(1));
    const auto definition = Regular()[LEVEL - 1];
    const auto game = [&](double lookSeconds) {
        std::vector<std::string> seen;
        engine::SharedRandom().Seed(testing::autoplay::AttemptSeed(LEVEL, 1));
        if (!play.Play(definition)) return seen;
        seen.push_back(testing::autoplay::Describe(play));
        for (int move = 0; move < MOVES && !play.Ended(); ++move) {
            player.Seconds(lookSeconds);
            const auto moves = testing::autoplay::VisibleMoves(play);
            if (moves.empty()) break;
            play.Make(testing::autoplay::Choose(play, moves, false));
            if (!play.Settle()) break;
            seen.push_back(testing::autoplay::Describe(play));
        }
        return seen;
    };
    const auto quick = game(0);
    ASSERT_GT(quick.size(), 5u);
    EXPECT_EQ(game(2.5), quick);
    player.Seconds(7);
    EXPECT_EQ(game(0.4), quick);
}

// The tray deals what a lesson's words ask for: on the first level the second water that Orrin says wheat wants,
// right after the first; on Tomato Terrace, once the tomatoes are in, nothing but wheat and its water.
TEST_F(ShippedLevels, TheTrayDealsWhatTheLessonAsksFor) {
    LevelPlay play(player);
    ASSERT_TRUE(play.Open(1));
    const auto& tray = play.GetGame().storage;
    const auto holds = [&](std::size_t slot, const char* addition) { return tray[slot]->ContainsAdditionId(addition); };
    // Whatever the chance of the game, as the seed the player sowed is watered: the slot that the seed left holds
    // the second water, and the one that the first water left the next seed.
    for (int seed = 1; seed <= 4; ++seed) {
        engine::SharedRandom().Seed(testing::autoplay::AttemptSeed(1, seed));
        ASSERT_TRUE(play.PlayShipped(1));
        const TutorialManager& tutorials = *ControllerGame::Instance()->GetTutorialManager();
        for (const int slot : {0, 1}) {
            const BoardTile* shown = tutorials.ForceDropTarget();
            ASSERT_NE(shown, nullptr) << "step " << slot + 1 << " shows a drop";
            play.Make({slot, shown->tile.x, shown->tile.y});
            ASSERT_TRUE(play.Settle());
        }
        ASSERT_EQ(play.Level().moves, 2);
        EXPECT_TRUE(holds(0, "water")) << "seed " << seed << ": the wheat, watered once, has its second water";
        EXPECT_TRUE(holds(1, "seed_wheat")) << "seed " << seed;
    }

    ASSERT_TRUE(PlayShipped(play, 4));
    for (LevelGoalData& goal : play.Level().goals)
        if (goal.goalId == "tomato") goal.amount = goal.target;
    const auto forWheat = [&](std::size_t slot) { return holds(slot, "water") || holds(slot, "seed_wheat"); };
    // The pieces dealt before are played first; every piece dealt since is for the wheat.
    for (int move = 0; move < 9; ++move) {
        const auto moves = play.Moves();
        ASSERT_FALSE(moves.empty());
        const auto stale = std::ranges::find_if(moves, [&](const LevelPlay::Move& next) {
            return !next.Tap() && !forWheat(static_cast<std::size_t>(next.slot));
        });
        const LevelPlay::Move made = stale != moves.end() ? *stale : moves.front();
        play.Make(made);
        ASSERT_TRUE(play.Settle());
        EXPECT_TRUE(forWheat(static_cast<std::size_t>(made.slot)))
            << "move " << move << " deals for a goal that is met";
    }
    EXPECT_TRUE(player.Errors().empty());
}

// A lesson that tells of a rule rather than showing one move lifts the whole tray and lets any piece go anywhere, and
// Orrin's panel leaves the tray and the cells that the line is about in sight.
TEST(ShippedLessons, ARuleLessonLiftsTheTrayAndLeavesWhatItTalksAboutInSight) {
    Player player{testing::PlayerOptions{.draw = true}};
    ASSERT_TRUE(player.WaitFor(WORLD_READY, 60));
    struct Lesson {
        int level;
        int movesBefore;
    };
    LevelPlay play(player);
    ASSERT_TRUE(play.Open(1));
    for (const Lesson lesson : {Lesson{12, 0}, Lesson{14, 1}, Lesson{19, 1}, Lesson{36, 0}}) {
        SCOPED_TRACE("level " + std::to_string(lesson.level));
        ASSERT_TRUE(PlayShipped(play, lesson.level));
        const TutorialManager& tutorials = *ControllerGame::Instance()->GetTutorialManager();
        for (int move = 0; move < lesson.movesBefore; ++move) {
            // A lesson that comes after another is reached with the move that the first one shows.
            const BoardTile* shown = tutorials.ForceDropTarget();
            play.Make(shown ? LevelPlay::Move{0, shown->tile.x, shown->tile.y} : play.Moves().front());
            ASSERT_TRUE(play.Settle());
        }
        const auto narrator = [&] { return Shown<TutorialNarrator>(tutorials); };
        ASSERT_TRUE(player.WaitUntil([&] { return narrator() != nullptr; }, 5, "Orrin's line"));
        player.Seconds(2);
        const engine::Node& panel = narrator()->GetNode();
        const auto covered = [&](glm::vec2 pixel) {
            engine::InterfaceHit hit;
            return engine::EventSystem::Raycast(pixel, hit) && hit.node && hit.node->IsChildOf(panel);
        };
        const Game& game = play.GetGame();
        for (std::size_t slot = 0; slot < game.storage.size(); ++slot) {
            EXPECT_EQ(game.storage[slot]->Layer(), engine::Layers::TUTORIAL) << "slot " << slot << " is lifted";
            EXPECT_FALSE(covered(play.SlotPixel(static_cast<int>(slot)))) << "slot " << slot << " is in sight";
        }
        for (const BoardTile* cell : play.GetBoard().Tiles())
            if (TutorialManager::IsInTutorialLayer(cell->Layer()))
                EXPECT_FALSE(covered(play.CellPixel(cell->tile.x, cell->tile.y)))
                    << "cell (" << cell->tile.x << "," << cell->tile.y << ") is in sight";
        player.SaveScreenshot("screenshots/levels/lesson_" + std::to_string(lesson.level) + ".png");

        // No cell is forced: the first piece goes wherever it fits, and the step is over.
        const int before = play.Level().moves;
        play.Make(play.Moves().front());
        ASSERT_TRUE(play.Settle());
        EXPECT_EQ(play.Level().moves, before + 1);
        EXPECT_FALSE(tutorials.HasTutorial());
    }
    EXPECT_TRUE(player.Errors().empty());
}

// A step that shows a tap puts its ring on the cell it lifts, and one that shows a drag carries its tile to the cell
// the piece must go to, wherever the board stands on a phone's or a tablet's screen.
class ShippedLessonsOnScreen : public ::testing::TestWithParam<glm::ivec2> {};

TEST_P(ShippedLessonsOnScreen, TheTapRingAndTheHandLandOnTheCellsTheyPointAt) {
    Player player{testing::PlayerOptions{.draw = true, .size = GetParam()}};
    ASSERT_TRUE(player.WaitFor(WORLD_READY, 60));
    LevelPlay play(player);
    ASSERT_TRUE(play.Open(1));
    // Rings on levels 6, 21 and 22, at the board's middle, edge and near its corner; hands on 5, 9 and 31, onto
    // cells near the board's corners.
    for (const int id : {6, 21, 22, 5, 9, 31}) {
        SCOPED_TRACE("level " + std::to_string(id));
        ASSERT_TRUE(PlayShipped(play, id));
        const TutorialManager& tutorials = *ControllerGame::Instance()->GetTutorialManager();
        const auto ring = [&] { return Shown<TutorialTap>(tutorials); };
        const auto hand = [&] { return Shown<TutorialHand>(tutorials); };
        ASSERT_TRUE(player.WaitUntil([&] { return ring() || hand(); }, 5, "the tap ring or the hand"));
        player.Seconds(1.5);
        player.SaveScreenshot(fmt::format("screenshots/levels/aim_{}_{}x{}.png", id, GetParam().x, GetParam().y));
        const BoardTile* aimed = tutorials.ForceDropTarget();
        if (!aimed)
            for (const BoardTile* cell : play.GetBoard().Tiles())
                if (TutorialManager::IsInTutorialLayer(cell->Layer())) aimed = cell;
        ASSERT_NE(aimed, nullptr);
        const glm::vec2 cell = play.CellPixel(aimed->tile.x, aimed->tile.y);
        const int side = aimed->tile.x > 0 ? -1 : 1;
        const float size = glm::distance(cell, play.CellPixel(aimed->tile.x + side, aimed->tile.y));
        const engine::Node& node = ring() ? ring()->GetNode() : hand()->GetNode();
        const glm::vec3 world = ring() ? node.Position() : node.TransformPoint(glm::vec3(hand()->Target(), 0));
        const glm::vec2 at = engine::Canvas::RootOf(node)->WorldToScreen(world);
        EXPECT_LE(glm::distance(at, cell), 0.15f * size)
            << (ring() ? "the ring" : "the hand's drop") << " at (" << at.x << "," << at.y << ") on its cell at ("
            << cell.x << "," << cell.y << ")";
    }
    EXPECT_TRUE(player.Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Screens, ShippedLessonsOnScreen,
                         ::testing::Values(glm::ivec2{540, 960}, glm::ivec2{1080, 2400}, glm::ivec2{768, 1024}),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

TEST_F(ShippedLevels, TheAutoplayPlayerWinsEveryLevelWithItsSeed) {
    LevelPlay play(player);
    for (const auto& level : Regular()) {
        SCOPED_TRACE("level " + std::to_string(level->id) + " " + level->title);
        const auto seed = WINNING_SEEDS.find(level->id);
        ASSERT_NE(seed, WINNING_SEEDS.end()) << "no winning seed recorded";
        if (!ControllerGame::Instance()) ASSERT_TRUE(play.Open(1));
        const auto attempt = testing::autoplay::Play(
            play, player, level, testing::autoplay::AttemptSeed(level->id, seed->second), false, [] { return false; });
        EXPECT_TRUE(attempt.played);
        EXPECT_FALSE(attempt.unsettled);
        EXPECT_TRUE(attempt.won) << "lost with seed " << seed->second << ": " << attempt.lostWith;
    }
    EXPECT_TRUE(player.Errors().empty());
}

} // namespace
} // namespace brindlemoor
