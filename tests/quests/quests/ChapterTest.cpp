// The canyon chapter played to its end through the quest manager, as the world, the book and the levels drive
// it: levels won for notes, tasks paid for, walks taken, a paint left to dry; and again with the game closed and
// started at many moments on the way.
#include <algorithm>
#include <optional>
#include <random>

#include <gtest/gtest.h>

#include "app/ShellFixture.h"
#include "economy/resources/Resource.h"
#include "economy/resources/ResourceManager.h"
#include "presentation/dialogs/DialogView.h"
#include "quests/quests/QuestManager.h"
#include "quests/story/DialogLogbook.h"
#include "quests/story/LogbookItem.h"
#include "quests/story/LogbookItemChoice.h"
#include "world/map/WorldDefinition.h"

namespace brindlemoor {
namespace {

using testing::Shell;

constexpr int NOTES_PER_LEVEL = 2;
constexpr int CHAPTER_NOTES = 25;
constexpr int MAX_STEPS = 2000;
constexpr double STEP_SECONDS = 0.25;
/// Longer than the paint takes to dry.
constexpr double AWAY_FOR_PAINT = 310;
constexpr double TICK_SECONDS = 1.5;
constexpr float NOTES_FLIGHT_SECONDS = 0.6f;
/// Steps between restarts: mostly short, so that the game is closed in the middle of walks, pans and dialogues; and
/// every few restarts long enough for the longest sequence of the chapter (a walk, a pan and a dialogue read through)
/// to play out, since a sequence broken off plays again from its start.
constexpr int MIN_RESTART_STEPS = 2;
constexpr int MAX_RESTART_STEPS = 24;
constexpr int LONG_RESTART_STEPS = 200;
constexpr int LONG_RESTART_EVERY = 3;

class Chapter {
public:
    /// With a seed, the game is closed and started again after a varying number of steps.
    explicit Chapter(std::optional<unsigned> restartSeed = std::nullopt) {
        if (restartSeed) random.emplace(*restartSeed);
        EXPECT_TRUE(shell.Boot());
        notesAtStart = Notes();
    }

    Model& GetModel() { return shell.GetModel(); }
    QuestManager& Quests() { return GetModel().QuestManager(); }

    int Notes() { return Resources().GetResourceObject(ResourceType::NOTE)->Amount(); }

    /// Plays until every task of the chapter is completed; false when it stops short.
    bool PlayToTheEnd() {
        for (int step = 0; step < MAX_STEPS; ++step) {
            if (Finished()) return true;
            if (random && step == nextRestart) {
                Restart(1);
                nextRestart =
                    step + (restarts % LONG_RESTART_EVERY == 0
                                ? LONG_RESTART_STEPS
                                : std::uniform_int_distribution(MIN_RESTART_STEPS, MAX_RESTART_STEPS)(*random));
            }
            Advance();
        }
        return Finished();
    }

    /// Opens the world again, as the game does on coming back from a level: it reads its quests from the save.
    void ReopenWorld(WorldSceneData data = {}) {
        shell.GetController().OpenWorld(GetModel().CurrentWorld(), LoadingStyle::NONE, data);
        shell.RunUntil([] { return Shell::Booted(); });
    }

    bool Finished() {
        if (GetModel().HasActions() || !InWorld()) return false;
        for (const auto& quest : Quests().Quests())
            for (const auto& task : *quest->tasks)
                if (task->GetState() != TaskState::COMPLETED) return false;
        return true;
    }

    std::string Unfinished() {
        std::string text;
        for (const auto& quest : Quests().Quests())
            for (const auto& task : *quest->tasks)
                if (task->GetState() != TaskState::COMPLETED) text += task->ToString() + " ";
        return text;
    }

    int notesEarned = 0;
    int notesAtStart = 0;
    int restarts = 0;
    Shell shell{true};

private:
    ResourceManager& Resources() { return *GetModel().GetResourceManager(); }

    /// The world's scene is open, with its interface on top where it has one.
    bool InWorld() {
        const auto world = GetModel().CurrentWorld();
        if (shell.GetController().IsOpeningScene() || !world || !ControllerLocal::Instance()) return false;
        return std::ranges::any_of(engine::Scenes::Loaded(),
                                   [&](const auto& scene) { return scene->Name() == world->worldScene; });
    }

    void Restart(double secondsAway) {
        ASSERT_TRUE(shell.Restart(secondsAway));
        ++restarts;
    }

    /// A dialogue read on: the next line, or the first answer once the answers are offered.
    static void ReadOn(DialogLogbook& logbook) {
        LogbookItem* speaker = logbook.ItemLeft() ? logbook.ItemLeft() : logbook.ItemRight();
        if (!speaker) return;
        if (speaker->State() == LogbookItem::LogbookItemState::WAITING_CHOICE && !speaker->Choices().empty()) {
            if (LogbookItemChoice* answer = speaker->Choices().front().Get()) answer->OnClick();
            return;
        }
        speaker->TrySkip();
    }

    /// A level won: the next level, and its notes.
    void WinLevel() {
        ++GetModel().GameSave()->currentLevel;
        Resources().AddResource({ResourceType::NOTE, NOTES_PER_LEVEL, 0}, true);
        notesEarned += NOTES_PER_LEVEL;
    }

    void Advance() {
        if (shell.GetController().IsOpeningScene()) {
            shell.RunSeconds(STEP_SECONDS);
            return;
        }
        if (!InWorld()) {
            // A task opened a level: it is won, and the world opens again.
            WinLevel();
            ReopenWorld({.IsFromGame = true});
            return;
        }
        if (DialogLogbook* logbook =
                DialogView::Instance() ? DialogView::Instance()->GetDialog<DialogLogbook>() : nullptr) {
            ReadOn(*logbook);
            shell.RunSeconds(STEP_SECONDS);
            return;
        }
        if (GetModel().HasActions()) {
            shell.RunSeconds(STEP_SECONDS);
            return;
        }
        const std::vector<TaskData*> active = Quests().GetActiveTasks();
        for (TaskData* task : active) {
            if (!Quests().AcceptsPress(task)) continue;
            if (!task->areaId.empty()) {
                Quests().CompleteTasksWithArea(task->areaId);
            } else if (task->GetState() == TaskState::ACTIVE && task->inBook) {
                while (Notes() < task->cost) WinLevel();
                const ResourceValue price{ResourceType::NOTE, task->cost, 0};
                ASSERT_TRUE(Resources().GetResourceObject(ResourceType::NOTE)->Remove(task->cost));
                Quests().HoldPayment(task, price);
                // As the book does: the notes fly to the task before it completes.
                GetModel().AddAction(std::make_shared<ActionItem>(
                    NOTES_FLIGHT_SECONDS, [this, id = task->id, quest = task->QuestId()](ActionItem&) {
                        Quests().CompleteTask(Quests().GetTask(quest, id), false);
                    }));
            } else if (task->GetState() == TaskState::IN_PROGRESS) {
                Restart(AWAY_FOR_PAINT);
                // The countdown is checked once a second.
                shell.RunSeconds(TICK_SECONDS);
            } else if (task->GetState() == TaskState::END_PROGRESS) {
                Quests().CompleteTask(task, false);
            }
            break;
        }
        shell.RunSeconds(STEP_SECONDS);
        if (active.empty() && !GetModel().HasActions()) {
            // Held back by a condition on levels: play one.
            WinLevel();
            Quests().TryActivateTasks(false);
        }
    }

    std::optional<std::minstd_rand> random;
    int nextRestart = MIN_RESTART_STEPS;
};

TEST(Chapter, PlaysToItsEndAndSpendsEachTasksNotesOnce) {
    Chapter chapter;
    ASSERT_TRUE(chapter.PlayToTheEnd()) << chapter.Unfinished();
    EXPECT_EQ(chapter.Notes(), chapter.notesAtStart + chapter.notesEarned - CHAPTER_NOTES);
    chapter.GetModel().Save();
    EXPECT_EQ(chapter.GetModel().GameSave()->World()->completed, 1.0f);
}

TEST(Chapter, RestartedAtManyMomentsStillReachesTheEndWithNothingLostAndNothingPaidTwice) {
    for (unsigned seed = 1; seed <= 5; ++seed) {
        Chapter chapter(seed);
        ASSERT_TRUE(chapter.PlayToTheEnd()) << "seed " << seed << ": " << chapter.Unfinished();
        EXPECT_GE(chapter.restarts, 8);
        EXPECT_EQ(chapter.Notes(), chapter.notesAtStart + chapter.notesEarned - CHAPTER_NOTES) << "seed " << seed;
    }
}

TEST(Chapter, GoesOnFromASaveBroughtOverFromThePrologue) {
    Chapter chapter;
    GameSave& save = *chapter.GetModel().GameSave();
    save.currentLevel = 7;
    SaveWorld* canyon = save.GetWorld("canyon");
    if (!canyon) {
        save.worlds.push_back({});
        canyon = &save.worlds.back();
        canyon->id = "canyon";
    }
    canyon->Reset();
    const std::pair<const char*, const char*> done[] = {
        {"init", "init"},     {"init", "start"},      {"intro", "init"},     {"intro", "intro_0"},
        {"intro", "intro_1"}, {"intro", "intro_2"},   {"editor", "brief_0"}, {"editor", "brief_0_complete"},
        {"trash", "init"},    {"picnic", "init"},     {"lake", "init"},      {"water_wheel", "init"},
        {"pond", "init"},     {"beaver_dam", "init"}, {"direction", "init"}, {"boulder", "init"},
        {"bridge", "init"}};
    for (const auto& [quest, task] : done)
        canyon->SetTask(quest, task, TaskState::COMPLETED, true, chapter.shell.Now());
    canyon->SetTask("outfit", "clothes", TaskState::ACTIVE, false, chapter.shell.Now());
    chapter.ReopenWorld();
    ASSERT_TRUE(chapter.PlayToTheEnd()) << chapter.Unfinished();
    EXPECT_EQ(chapter.Notes(), chapter.notesAtStart + chapter.notesEarned - CHAPTER_NOTES);
}

} // namespace
} // namespace brindlemoor
