// The quest manager in the running game: how tasks unlock, activate, count down and complete on the action queue,
// what a save keeps and what a world opened again repairs.
#include <gtest/gtest.h>

#include "app/ShellFixture.h"
#include "engine/ui/Button.h"
#include "levels/play/Game.h"
#include "presentation/dialogs/DialogView.h"
#include "quests/CanyonQuests.h"
#include "quests/book/DialogBook.h"
#include "quests/quests/QuestManager.h"
#include "quests/story/DialogLogbook.h"
#include "world/map/WorldUI.h"

namespace brindlemoor {
namespace {

using testing::Shell;

// Runs the quest manager inside a booted game and checks the states its tasks reach. A test lets
// the queue go idle, completes or edits a task, runs the game for a chosen time and then reads the
// task, the save or the book. Timing carries much of the meaning: the tent's one-second delay
// leaves room to act in the middle of its completion, and paint's 60 seconds are set against the
// seconds run. The camp quest is a chain in which tent unlocks paint and paint unlocks dry, while
// the later quest offers a locked task, a level condition and a second member of group g.
const std::string FILE_TEXT = testing::QuestFile("camp", "tent", R"(  <quest id="camp" slot="camp">
    <tasks>
      <task id="tent" cost="1">
        <effects><effect type="DELAY" value="1"/><effect type="UNLOCK" taskId="paint"/></effects>
      </task>
      <task id="paint" duration="60" groupId="g">
        <effects><effect type="UNLOCK" taskId="dry"/></effects>
      </task>
      <task id="dry" autoComplete="true" duration="5"/>
    </tasks>
  </quest>
  <quest id="later">
    <tasks>
      <task id="locked"/>
      <task id="level" groupId="g"><conditions><condition type="LEVEL_COMPLETED" content="4"/></conditions></task>
    </tasks>
  </quest>)");

/// The canyon with this file for its quests: the world loads them, and restores and repairs them, as it opens.
class Quests : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(shell.Boot());
        // Added after the boot, so completions during the boot itself are not counted.
        quests().OnTaskComplete.Add(this, [this](TaskData*, bool) { ++completions; });
    }

    QuestManager& quests() { return shell.GetModel().QuestManager(); }
    // Dereferences the lookup unchecked, so the ids must exist in the loaded quests. Look a task
    // up again after Restart instead of keeping the old reference.
    TaskData& Task(std::string_view quest, std::string_view id) { return *quests().GetTask(quest, id); }
    /// Until the queue is idle.
    void Settle(double atMost = 10) {
        // RunUntil is bounded by a number of frames, so the seconds are divided by the frame time.
        // Its result is dropped: a queue still busy at the limit shows up in the expectations that
        // follow.
        shell.RunUntil([this] { return !shell.GetModel().HasActions(); },
                       static_cast<int>(atMost / testing::FRAME_SECONDS));
    }
    /// The tent pitched, the paint's countdown started.
    TaskData& StartPainting() {
        // The first wait lets the opening story make the tent ACTIVE, and the second lets the
        // tent's UNLOCK reach paint. No wait follows the last call, because completing an active
        // timed task starts its countdown at once.
        Settle();
        quests().CompleteTask(&Task("camp", "tent"), false);
        Settle();
        TaskData& paint = Task("camp", "paint");
        quests().CompleteTask(&paint, false);
        return paint;
    }
    // Saves first, so the new run starts from the present state. The counter returns to zero and
    // the handler is added again, so completions afterwards holds what was completed since the
    // restart.
    void Restart(double secondsAway = 60) {
        shell.GetModel().Save();
        ASSERT_TRUE(shell.Restart(secondsAway));
        completions = 0;
        quests().OnTaskComplete.Add(this, [this](TaskData*, bool) { ++completions; });
    }

    // Must stay above the shell: members are built in order and destroyed in reverse, so the file
    // is in place before the shell is made and outlasts it.
    testing::CanyonQuests file{FILE_TEXT};
    /// The world's story is the file's.
    Shell shell{true};
    int completions = 0;
};

TEST_F(Quests, ANewGameUnlocksInitAtOnceAndStartASecondLater) {
    shell.RunSeconds(0.5);
    EXPECT_EQ(Task("init", "init").GetState(), TaskState::COMPLETED);
    EXPECT_EQ(Task("init", "start").GetState(), TaskState::LOCKED);
    Settle();
    EXPECT_EQ(Task("init", "start").GetState(), TaskState::COMPLETED);
    EXPECT_EQ(Task("camp", "tent").GetState(), TaskState::ACTIVE);
}

TEST_F(Quests, AGameClosedInTheWorldsFirstSecondStillBeginsTheStory) {
    shell.RunSeconds(0.5);
    Restart();
    Settle();
    EXPECT_EQ(Task("init", "start").GetState(), TaskState::COMPLETED);
    EXPECT_EQ(Task("camp", "tent").GetState(), TaskState::ACTIVE);
}

TEST_F(Quests, ASecondCompletionWhileOneIsQueuedIsPassedOver) {
    Settle();
    // The test compares against this count, so events logged by the opening story do not matter.
    const auto completedBefore = shell.EventsNamed("task_complete").size();
    TaskData& tent = Task("camp", "tent");
    quests().CompleteTask(&tent, false);
    // The second call comes before a frame has run and the third half a second later, inside the
    // tent's one-second DELAY. That covers a completion just queued and one already under way.
    quests().CompleteTask(&tent, false);
    shell.RunSeconds(0.5);
    quests().CompleteTask(&tent, false);
    Settle();
    EXPECT_EQ(tent.GetState(), TaskState::COMPLETED);
    EXPECT_EQ(shell.EventsNamed("task_complete").size(), completedBefore + 1);
    EXPECT_EQ(Task("camp", "paint").GetState(), TaskState::ACTIVE) << "the quest's next task follows once";
}

TEST_F(Quests, ACompletionInterruptedByAClosedGameReplaysOnce) {
    Settle();
    quests().CompleteTask(&Task("camp", "tent"), false);
    shell.RunSeconds(0.5);
    ASSERT_EQ(Task("camp", "tent").GetState(), TaskState::COMPLETION_START);
    // The save holds COMPLETION_START here. Restart resets the counter, so the single completion
    // expected below is the replayed one.
    Restart();
    Settle();
    EXPECT_EQ(Task("camp", "tent").GetState(), TaskState::COMPLETED);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Task("camp", "paint").GetState(), TaskState::ACTIVE);
}

TEST_F(Quests, ATimedTaskCountsDownAcrossARestartAndEndsOnlyOnceItsTimeHasPassed) {
    TaskData& paint = StartPainting();
    ASSERT_EQ(paint.GetState(), TaskState::IN_PROGRESS);
    shell.RunSeconds(30);
    quests().CompleteTask(&paint, false);
    EXPECT_EQ(paint.GetState(), TaskState::IN_PROGRESS) << "half way, completing only waits";
    // 30 seconds played and 31 away make 61 of the 60 needed, yet the task still reads IN_PROGRESS
    // right after the restart. It turns to END_PROGRESS during the next second and a half of play.
    Restart(31);
    TaskData& restored = Task("camp", "paint");
    EXPECT_EQ(restored.GetState(), TaskState::IN_PROGRESS);
    shell.RunSeconds(1.5);
    EXPECT_EQ(restored.GetState(), TaskState::END_PROGRESS);
    quests().CompleteTask(&restored, false);
    Settle();
    EXPECT_EQ(restored.GetState(), TaskState::COMPLETED);
}

TEST_F(Quests, ATimedAutoCompleteTaskWaitsForItsCountdownToBeCollected) {
    Settle();
    quests().CompleteTask(&Task("camp", "tent"), false);
    Settle();
    quests().CompleteTask(&Task("camp", "paint"), false);
    // The 60 seconds of paint and a margin of 1.5; the next call then collects it, which unlocks
    // dry.
    shell.RunSeconds(61.5);
    quests().CompleteTask(&Task("camp", "paint"), false);
    Settle();
    TaskData& dry = Task("camp", "dry");
    // Nobody completed dry: autoComplete started its five-second countdown. Settle returned with
    // the countdown still running, so a countdown does not keep the queue busy.
    EXPECT_EQ(dry.GetState(), TaskState::IN_PROGRESS);
    shell.RunSeconds(6.5);
    EXPECT_EQ(dry.GetState(), TaskState::END_PROGRESS);
    quests().CompleteTask(&dry, false);
    Settle();
    EXPECT_EQ(dry.GetState(), TaskState::COMPLETED);
}

TEST_F(Quests, DevelopersCompleteUpToATaskWithoutCountdowns) {
    Settle();
    quests().UnlockTaskUpTo("camp", "dry");
    // Settle runs for at most ten seconds, so paint with its 60 can be COMPLETED below only if its
    // countdown was skipped.
    Settle();
    EXPECT_EQ(Task("camp", "paint").GetState(), TaskState::COMPLETED);
    EXPECT_EQ(Task("camp", "dry").GetState(), TaskState::COMPLETED);
}

TEST_F(Quests, SavesOnlyTheLoadedWorldsRecordAndNothingAfterAFailedLoad) {
    Settle();
    GameSave& save = *shell.GetModel().GameSave();
    // The save now names a world other than the loaded canyon, so Save has to go by the world it
    // loaded.
    save.currentWorld = "prologue";
    quests().Save(save);
    EXPECT_FALSE(save.GetWorld("prologue")) << "another world's record is left alone";
    ASSERT_TRUE(save.GetWorld("canyon"));
    EXPECT_EQ(save.GetWorld("canyon")->GetTask("camp", "tent")->state, TaskState::ACTIVE);
    EXPECT_FLOAT_EQ(save.GetWorld("canyon")->completed, 0.0f);

    // A copy, since a reference would follow whatever Save wrote and the comparison below would
    // prove nothing.
    const SaveWorld before = *save.GetWorld("canyon");
    EXPECT_FALSE(quests().LoadXML("<main>", "broken", "canyon"));
    quests().Save(save);
    EXPECT_EQ(*save.GetWorld("canyon"), before) << "a failed load writes nothing";
}

TEST_F(Quests, QuestsThatCannotBeReadLeaveTheBookShut) {
    Settle();
    const engine::Button& book = *WorldUI::Current()->ButtonBook();
    EXPECT_TRUE(book.Interactable());
    quests().Init("<main><quests>", "canyon");
    EXPECT_FALSE(book.Interactable()) << "a book of no tasks cannot be opened";
    quests().Init(FILE_TEXT, "canyon");
    EXPECT_TRUE(book.Interactable());
}

TEST_F(Quests, ALoadWithNothingActiveUnlocksWhatCompletedTasksLeftLocked) {
    Settle();
    quests().Save(*shell.GetModel().GameSave());
    SaveWorld& record = *shell.GetModel().GameSave()->GetWorld("canyon");
    // Marks the tent completed in the record alone, so its UNLOCK has not run and paint is still
    // locked. Init must find this and repair it at once, as no frame runs before the check.
    record.SetTask("camp", "tent", TaskState::COMPLETED, true, shell.Now());
    quests().Init(FILE_TEXT, "canyon");
    EXPECT_EQ(Task("camp", "paint").GetState(), TaskState::ACTIVE);
}

TEST_F(Quests, ActivatesInQuestOrderAsConditionsAndSlotsAllow) {
    Settle();
    // Set directly, with the task named locked still ahead of it in the quest. The condition on
    // level 4 fails at currentLevel 4 and holds at 5.
    Task("later", "level").SetState(TaskState::UNLOCKED);
    QuestData& later = *quests().GetQuest("later");
    shell.GetModel().GameSave()->currentLevel = 4;
    EXPECT_EQ(later.TryActivateTask(), nullptr) << "level 4 is not finished while it is the current level";
    shell.GetModel().GameSave()->currentLevel = 5;
    EXPECT_EQ(later.TryActivateTask(), &Task("later", "level")) << "a quest without a slot passes locked tasks";
}

TEST_F(Quests, TheBookListsActiveTasksInPlaceOfTheirGroupsCompletedOnes) {
    Settle();
    quests().CompleteTask(&Task("camp", "tent"), false);
    Settle();
    const std::vector<TaskData*> list = quests().GetActiveAndCompletedUnviewedTasks();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->id, "tent");
    EXPECT_EQ(list[1]->id, "paint");
    // Paint is still active and shares group g with this task. The list therefore stays at two
    // entries, with level where paint stood.
    Task("later", "level").SetState(TaskState::ACTIVE);
    const std::vector<TaskData*> grouped = quests().GetActiveAndCompletedUnviewedTasks();
    ASSERT_EQ(grouped.size(), 2u);
    EXPECT_EQ(grouped[1]->id, "level") << "an active task of the same group, even of another quest, takes the place";
}

TEST_F(Quests, APressWaitsForItsTaskAndAPriceHeldIsSavedAsUnspent) {
    Settle();
    TaskData& tent = Task("camp", "tent");
    EXPECT_TRUE(quests().AcceptsPress(&tent));
    GameSave& save = *shell.GetModel().GameSave();
    // Refreshes save.resources, which notes only reads; it has to be called again before each new
    // reading.
    shell.GetModel().BuildSaveGame();
    const auto notes = [&] {
        for (const SaveResource& resource : save.resources)
            if (resource.type == ResourceType::NOTE) return resource.amount;
        return -1;
    };
    const int before = notes();
    // Holding takes nothing from the balance here, so the save shows the held note on top: before
    // + 1 while it is held, and before once the completion has begun.
    quests().HoldPayment(&tent, {ResourceType::NOTE, 1, 0});
    EXPECT_FALSE(quests().AcceptsPress(&tent));
    shell.GetModel().BuildSaveGame();
    EXPECT_EQ(notes(), before + 1);
    quests().CompleteTask(&tent, false);
    shell.RunSeconds(0.1);
    EXPECT_FALSE(quests().AcceptsPress(&tent)) << "a completion under way takes no press";
    shell.GetModel().BuildSaveGame();
    EXPECT_EQ(notes(), before) << "once the task has moved on, the price is spent";
}

TEST_F(Quests, ARushPriceStaysUnspentUntilTheRushCompletesEvenIfTheCountdownEndsFirst) {
    TaskData& paint = StartPainting();
    ASSERT_EQ(paint.GetState(), TaskState::IN_PROGRESS);
    GameSave& save = *shell.GetModel().GameSave();
    // Unlike notes above, this rebuilds the save on each call, so a reading is current.
    const auto coins = [&] {
        shell.GetModel().BuildSaveGame();
        for (const SaveResource& resource : save.resources)
            if (resource.type == ResourceType::COIN) return resource.amount;
        return -1;
    };
    const int before = coins();
    quests().HoldPayment(&paint, {ResourceType::COIN, 300, 0});
    shell.RunSeconds(62);
    ASSERT_EQ(paint.GetState(), TaskState::END_PROGRESS) << "the countdown ended before the rush's step ran";
    EXPECT_FALSE(quests().AcceptsPress(&paint));
    EXPECT_EQ(coins(), before + 300) << "a game closed now gets its coins back, for the task is collected free";
    // Collects the ended countdown. The coins are read before another frame runs, so the hold must
    // be released within this call.
    quests().CompleteTask(&paint, false);
    EXPECT_EQ(coins(), before) << "the rush has done its work: the price is spent";
    Settle();
    EXPECT_EQ(paint.GetState(), TaskState::COMPLETED);
}

// A completion that opens a level, and the story queued behind it: the next task completes by itself with a pan,
// the book, a dialogue and an unlock, which come due once the level is open.
const std::string INTO_A_LEVEL = testing::QuestFile("camp", "tent", R"(  <quest id="camp" slot="camp">
    <tasks>
      <task id="tent"><effects><effect type="UNLOCK" taskId="after"/><effect type="PLAY_GAME"/></effects></task>
      <task id="after" autoComplete="true">
        <effects>
          <effect type="DELAY" value="5"/>
          <effect type="PAN_TO_SLOT"/>
          <effect type="OPEN_TASKS"/>
          <effect type="STORY"><node id="0" person="orrin"><text>Back to the valley.</text><choiceDelayed link="-1"/></node></effect>
          <effect type="UNLOCK" taskId="last"/>
        </effects>
      </task>
      <task id="last"/>
    </tasks>
  </quest>)");

TEST(QuestsBehindALevel, OpenNoDialogueOverTheLevelAndDoNotHoldTheQueue) {
    // Declared before the shell, as in the fixture, so that the shell boots on this story.
    testing::CanyonQuests file{INTO_A_LEVEL};
    Shell shell{true};
    ASSERT_TRUE(shell.Boot());
    QuestManager& quests = shell.GetModel().QuestManager();
    ASSERT_TRUE(shell.RunUntil([&] { return quests.GetTask("camp", "tent")->GetState() == TaskState::ACTIVE; }));
    quests.CompleteTask(quests.GetTask("camp", "tent"), false);
    ASSERT_TRUE(shell.RunUntil([] { return Game::Model() && Shell::Booted(); }, 900)) << "the level opens";
    // Guards the test's premise: with an empty queue here, the checks below would pass without a
    // pan, book or dialogue ever coming due over the level.
    ASSERT_TRUE(shell.GetModel().HasActions()) << "the story's steps are still to come";

    ASSERT_TRUE(shell.RunUntil([&] { return !shell.GetModel().HasActions(); }, 600)) << "nothing holds the queue";
    EXPECT_FALSE(DialogView::Instance()->GetDialog<DialogLogbook>()) << "no dialogue opens over the level";
    EXPECT_FALSE(DialogView::Instance()->GetDialog<DialogBook>()) << "nor the book";
    EXPECT_EQ(quests.GetTask("camp", "last")->GetState(), TaskState::LOCKED)
        << "the world reads its quests again from the save when it opens";
}

} // namespace
} // namespace brindlemoor
