// The whole game as a new player meets it, through real input alone: empty folders, the film, the opening, the
// levels, the book and the tasks to the chapter's end, with a level lost, coins bought from the practice store, the
// language changed and the game closed and started again on the way, and never an error in the log.
#include <gtest/gtest.h>

#include "app/Controller.h"
#include "app/Model.h"
#include "quests/QuestsPlayer.h"
#include "support/Journey.h"
#include "support/Player.h"

namespace brindlemoor::testing {
namespace {

constexpr unsigned SEED = 11;

TEST(NewPlayer, PlaysFromTheFilmToTheChaptersEndWithALossAPurchaseAnotherLanguageAndRestarts) {
    Player player{{.seed = SEED, .firstStart = true, .story = true}};
    ASSERT_TRUE(player.WaitFor("Skip", 10)) << "the film can be skipped after a while";
    player.Tap("Skip");

    Journey journey(player, {.restartSeed = SEED, .loseALevel = true, .buyCoins = true, .changeLanguage = true});
    ASSERT_TRUE(journey.PlayToTheEnd()) << journey.Unfinished();
    EXPECT_GE(journey.LevelsLost(), 1);
    EXPECT_TRUE(journey.Bought());
    EXPECT_TRUE(journey.LanguageChanged());
    EXPECT_GE(journey.Restarts(), 5);
    EXPECT_TRUE(player.Errors().empty());
}

} // namespace
} // namespace brindlemoor::testing
