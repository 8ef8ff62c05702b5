/*
 * Covers the move of a save from the prologue world to the canyon. The outcome hangs on one task,
 * "brief_0" of the quest "editor": when it is completed the player resumes after the canyon's
 * intro, otherwise the canyon starts from its beginning. Either way the stored worlds are replaced
 * and the look goes back to the default.
 */
#include <gtest/gtest.h>

#include "SaveSamples.h"
#include "app/save/PrologueUpgrade.h"
#include "engine/system/TestSupport.h"

namespace brindlemoor {
namespace {

using namespace brindlemoor::testing;

// Passing no state leaves the prologue world out altogether. The bare canyon record is there to
// show that an existing one does not survive as it was.
GameSave PrologueSave(std::optional<TaskState> brief) {
    GameSave save = FullSave();
    save.currentWorld = save.activeWorld = "prologue";
    save.worlds = {SaveWorld{.id = "canyon"}};
    if (brief) {
        SaveWorld prologue{.id = "prologue"};
        prologue.SetTask("editor", "brief_0", *brief, true, NOW);
        save.worlds.push_back(prologue);
    }
    return save;
}

TEST(PrologueUpgrade, TheFirstBriefDoneStartsTheCanyonAfterItsIntro) {
    engine::testing::LogRecorder log;
    GameSave save = PrologueSave(TaskState::COMPLETED);
    // An hour later than the time stored in the prologue task, so the check below can tell that
    // the new tasks take the time given here.
    UpdateFromPrologue(save, NOW + HOUR);

    EXPECT_EQ(save.currentWorld, "canyon");
    EXPECT_EQ(save.activeWorld, "canyon");
    EXPECT_EQ(save.upgrade, GameSaveUpgrade::FROM_PROLOGUE);
    EXPECT_EQ(save.character, Look::GetDefault());
    ASSERT_EQ(save.worlds.size(), 1u);
    SaveWorld& canyon = save.worlds[0];
    EXPECT_EQ(canyon.id, "canyon");
    int tasks = 0;
    for (const auto& quest : canyon.quests) {
        for (const auto& task : quest.tasks) {
            ++tasks;
            EXPECT_TRUE(task.viewed);
            EXPECT_EQ(task.timeActivated, NOW + HOUR);
            EXPECT_EQ(task.state, quest.id == "outfit" ? TaskState::ACTIVE : TaskState::COMPLETED) << task.id;
        }
    }
    EXPECT_EQ(tasks, 18);
    EXPECT_EQ(canyon.quests.size(), 13u);
    EXPECT_NE(canyon.GetTask("editor", "brief_0_complete"), nullptr);
    EXPECT_NE(canyon.GetTask("bridge", "init"), nullptr);
    EXPECT_EQ(log.lines.back().text, "#Upgrade# Set to Canyon, after Intro");
}

TEST(PrologueUpgrade, AnyoneElseStartsAtTheBeginningOfTheCanyon) {
    const std::pair<std::optional<TaskState>, std::string_view> CASES[] = {
        {TaskState::ACTIVE, "#Upgrade# Set to beginning of Canyon"},
        {std::nullopt, "#Upgrade# No prologue world definition. Set To beginning of Canyon"},
    };
    for (const auto& [brief, line] : CASES) {
        engine::testing::LogRecorder log;
        GameSave save = PrologueSave(brief);
        UpdateFromPrologue(save, NOW);
        EXPECT_EQ(save.activeWorld, "canyon");
        EXPECT_EQ(save.character, Look::GetDefault());
        // Even the canyon record is gone, so no earlier progress there carries over.
        EXPECT_TRUE(save.worlds.empty());
        EXPECT_EQ(log.lines.back().text, line);
    }
}

} // namespace
} // namespace brindlemoor
