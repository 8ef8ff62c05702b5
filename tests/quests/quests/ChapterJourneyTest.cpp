// The canyon chapter played to its end through taps and drags alone, as a person plays it (support/Journey.h); and
// again with the game closed and started at many moments on the way: in a dialogue, in a level, between a payment
// and its task's change, during the paint's drying and on a walk. Each time it reaches the end with every task
// completed once, and the notes won less the notes held are the chapter's prices, paid once.
#include <set>

#include <gtest/gtest.h>

#include "app/Controller.h"
#include "app/Model.h"
#include "app/save/GameSave.h"
#include "quests/QuestsPlayer.h"
#include "quests/quests/QuestData.h"
#include "quests/quests/TaskData.h"
#include "support/Journey.h"
#include "support/Player.h"

namespace brindlemoor::testing {
namespace {

int ChapterPrice() {
    int price = 0;
    for (const auto& quest : Quests().Quests())
        for (const auto& task : *quest->tasks) price += task->cost;
    return price;
}

/// Every note the chapter's levels paid went to one of its tasks, or is still held.
void ExpectEachPricePaidOnce(const Journey& journey) {
    EXPECT_EQ(Amount(ResourceType::NOTE), journey.NotesAtStart() + journey.LevelsWon() - ChapterPrice())
        << journey.Unfinished();
}

TEST(ChapterJourney, PlaysToItsEndThroughTapsAndDragsAlone) {
    Player player{{.story = true}};
    Journey journey(player);
    ASSERT_TRUE(journey.PlayToTheEnd()) << journey.Unfinished();
    ExpectEachPricePaidOnce(journey);
    EXPECT_GE(journey.LevelsWon(), ChapterPrice()) << "each level won pays one note";
    Controller::Model()->Save();
    EXPECT_EQ(Controller::Model()->GameSave()->World()->completed, 1.0f);
}

/// Each seed closes the game at moments of its own and answers the dialogues in its own way.
class ChapterJourneyRestarted : public ::testing::TestWithParam<unsigned> {};

TEST_P(ChapterJourneyRestarted, RestartedAtManyMomentsStillReachesTheEndWithNothingLostAndNothingPaidTwice) {
    const std::set<Moment> everyMoment = {Moment::DIALOGUE,   Moment::LEVEL, Moment::PAYMENT,
                                          Moment::TIMED_TASK, Moment::WALK,  Moment::WORLD};
    const unsigned seed = GetParam();
    Player player{{.seed = seed, .story = true}};
    Journey journey(player, {.restartSeed = seed});
    ASSERT_TRUE(journey.PlayToTheEnd()) << journey.Unfinished();
    ExpectEachPricePaidOnce(journey);
    EXPECT_EQ(journey.RestartedAt(), everyMoment);
    EXPECT_GE(journey.Restarts(), 20);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ChapterJourneyRestarted, ::testing::Values(1u, 2u, 3u, 4u));

} // namespace
} // namespace brindlemoor::testing
