// The game's own levels: what the list promises a new player, and every level won once by the autoplay player,
// through real input, with a seed that is known to win it.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Controller.h"
#include "app/Model.h"
#include "autoplay/Autoplayer.h"
#include "engine/render/Graphics.h"
#include "engine/system/Random.h"
#include "engine/ui/Canvas.h"
#include "levels/definition/TLevel.h"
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
