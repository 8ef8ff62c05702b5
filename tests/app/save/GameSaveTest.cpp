/*
 * Exercises the in-memory save model without touching a file: the state of a new save, the misc
 * entries, the friend count, and the lookup and change of worlds, quests and tasks. Lookups go by
 * exact id and answer null when nothing matches. Changes that lack an id leave the save as it was.
 */
#include <gtest/gtest.h>

#include "app/save/GameSave.h"
#include "engine/system/TestSupport.h"

namespace brindlemoor {
namespace {

constexpr engine::Ticks NOW = engine::UNIX_EPOCH_TICKS + 1'700'000'000 * engine::TICKS_PER_SECOND;

TEST(GameSave, StartsAtTheFirstLevelWithNothingInIt) {
    const GameSave save(NOW);
    EXPECT_EQ(save.version, 1);
    EXPECT_EQ(save.currentLevel, 1);
    EXPECT_TRUE(save.worlds.empty() && save.resources.empty() && save.achievements.empty() && save.misc.empty() &&
                save.collectables.empty());
    EXPECT_EQ(save.analyticsData.firstPlayTime, NOW);
}

// The number and text forms of TryGetMisc treat a missing key differently: the number form
// succeeds with 0, the text form fails.
TEST(GameSave, MiscNumbersReadAbsentAsZeroAndRefuseText) {
    GameSave save(NOW);
    // Numbers share the text map with everything else, so this one is kept in text form.
    save.SetMisc(GameSave::KEY_RATE_APP_LEVEL, 20);
    save.SetMisc(GameSave::KEY_RATE_APP, "later");
    save.SetMisc("", "lost");
    save.SetMisc("partly", "12ab");

    // Starts at -1 so that the 0 for the absent key is seen to be written, not left over.
    int number = -1;
    EXPECT_TRUE(save.TryGetMisc(GameSave::KEY_RATE_APP_LEVEL, number));
    EXPECT_EQ(number, 20);
    EXPECT_TRUE(save.TryGetMisc("absent", number));
    EXPECT_EQ(number, 0);
    EXPECT_FALSE(save.TryGetMisc(GameSave::KEY_RATE_APP, number));
    // The whole text has to be a number; the leading 12 of "12ab" is not enough.
    EXPECT_FALSE(save.TryGetMisc("partly", number));

    std::string text;
    EXPECT_TRUE(save.TryGetMisc(GameSave::KEY_RATE_APP, text));
    EXPECT_EQ(text, "later");
    EXPECT_FALSE(save.TryGetMisc("absent", text));
    // Four entries were set but three remain, because the one with an empty key is ignored.
    EXPECT_EQ(save.misc.size(), 3u);
}

TEST(GameSave, KeepsTheHighestFriendCount) {
    engine::testing::LogRecorder log;
    GameSave save(NOW);
    save.SetFriendsMaxCount(3);
    save.SetFriendsMaxCount(2);
    EXPECT_EQ(save.FriendsMaxCount(), 3);
    // The line gives the count after the call and, in brackets, the one before it. Offering 2
    // leaves 3, so both are 3.
    EXPECT_EQ(log.lines.back().text, "$Model# Set FriendCount (old count): 3 (3)");
}

TEST(GameSave, FindsTheFirstOfTwoWorldsWithOneId) {
    GameSave save(NOW);
    save.worlds.push_back(SaveWorld{.id = "canyon", .completed = 0.25f});
    save.worlds.push_back(SaveWorld{.id = "canyon", .completed = 0.5f});
    save.currentWorld = "canyon";
    ASSERT_NE(save.World(), nullptr);
    EXPECT_EQ(save.World()->completed, 0.25f);
    // Ids are compared with regard to case.
    EXPECT_EQ(save.GetWorld("Canyon"), nullptr);
}

TEST(GameSave, TextShowsTheCurrentWorldRecordOrNothing) {
    GameSave save(NOW);
    save.currentWorld = "canyon";
    // Without a record for the current world the text after "world:" is empty, and no null is
    // followed.
    EXPECT_EQ(save.ToString(), "[SaveGame\n\tversion:1\n\tcurrentWorld:canyon\n\tworld:\n]");
    save.worlds.push_back(SaveWorld{.id = "canyon"});
    EXPECT_EQ(save.ToString(), "[SaveGame\n\tversion:1\n\tcurrentWorld:canyon\n\tworld:[SaveWorld id:canyon]\n]");
}

TEST(SaveWorld, SetTaskAddsAQuestAndATaskOnceAndThenOnlyChangesThem) {
    SaveWorld world;
    world.SetTask("lake", "init", TaskState::ACTIVE, false, NOW);
    world.SetTask("lake", "init", TaskState::COMPLETED, true, NOW + engine::TICKS_PER_SECOND);
    world.SetTask("lake", "swim", TaskState::LOCKED, false, NOW);

    ASSERT_EQ(world.quests.size(), 1u);
    ASSERT_EQ(world.quests[0].tasks.size(), 2u);
    const SaveTask* task = world.GetTask("lake", "init");
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->state, TaskState::COMPLETED);
    EXPECT_TRUE(task->viewed);
    // The second call came a second later with COMPLETED, yet the time of the first call stays.
    EXPECT_EQ(task->timeActivated, NOW);
    EXPECT_EQ(world.GetTask("lake", "dive"), nullptr);
    EXPECT_EQ(world.GetTask("pond", "init"), nullptr);
}

TEST(SaveWorld, SetTaskWithoutAnIdWarnsAndChangesNothing) {
    engine::testing::LogRecorder log;
    SaveWorld world;
    world.SetTask("", "init", TaskState::ACTIVE, false, NOW);
    world.SetTask("lake", "", TaskState::ACTIVE, false, NOW);
    EXPECT_TRUE(world.quests.empty());
    EXPECT_EQ(log.Problems(), (std::vector<std::string>{"Not setting task", "Not setting task"}));
    EXPECT_EQ(world.GetTask("", ""), nullptr);
}

} // namespace
} // namespace brindlemoor
