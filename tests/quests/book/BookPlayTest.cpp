// What a player does with the book: sees a photograph of the story object a task brings, pays notes for a task and
// watches them fly, the book close, the stamp land and the next task appear; rushes a timed task for coins; and
// cannot pay twice by pressing twice.
#include <cmath>

#include <gtest/gtest.h>

#include "economy/resources/DialogStarsMissing.h"
#include "engine/animation/StateMachine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "foundation/utils/Pooler.h"
#include "quests/QuestsPlayer.h"
#include "quests/book/BookTaskButton.h"
#include "quests/book/BookTaskItem.h"
#include "quests/book/BookTaskProgress.h"
#include "quests/book/DialogBook.h"
#include "quests/book/DialogBookTasks.h"
#include "quests/book/NoteParticle.h"
#include "quests/quests/QuestWorld.h"
#include "quests/quests/TaskData.h"
#include "quests/story/SnapshotFactory.h"
#include "world/map/CameraControls.h"
#include "world/map/World.h"
#include "world/map/WorldTrigger.h"

namespace brindlemoor {
namespace {

using testing::Amount;
using testing::OpenDialog;
using testing::Player;
using testing::Quests;

// Nothing here unlocks itself, so each test unlocks what it needs. The tent costs notes and leads
// on to the campfire, `pick` counts a place's progress, `call` has an area apart from its quest's
// slot and a model for its picture, and `paint` takes 300 seconds. Prices, ids and slots are
// repeated in the tests' checks, so a change here has to be made there too.
constexpr std::string_view CAMP = R"(<main>
  <quests>
    <quest id="camp" slot="camp">
      <tasks>
        <task id="tent" cost="3">
          <book>
            <title>The Camp</title>
            <description>Pitch your tent at the camp.</description>
            <button>Pitch it</button>
          </book>
          <effects trigger="COMPLETE"><effect type="UNLOCK" taskId="campfire"/></effects>
        </task>
        <task id="campfire" cost="1">
          <book>
            <description>Light a campfire to keep warm.</description>
            <button>Light it</button>
          </book>
        </task>
      </tasks>
    </quest>
    <quest id="litter" slot="camp">
      <tasks>
        <task id="pick" progressId="litter">
          <book>
            <description>Pick up the litter along the river.</description>
            <button>Go</button>
          </book>
        </task>
      </tasks>
    </quest>
    <quest id="editor" slot="camp">
      <tasks>
        <task id="call" areaId="meadow">
          <book>
            <description>Climb up to the flower meadow and find a signal.</description>
            <button>Go there</button>
            <icon type="PREFAB" viewRotation="20,-30,0"><model prefab="camp_signal_flag"/></icon>
          </book>
        </task>
      </tasks>
    </quest>
    <quest id="sign" slot="sign">
      <tasks>
        <task id="paint" cost="1" duration="300">
          <book>
            <description>Paint the signpost. The paint needs time to dry.</description>
            <button>Paint it</button>
          </book>
        </task>
      </tasks>
    </quest>
  </quests>
</main>)";

// Both ids must exist in the loaded quests. A wrong one is reported by name through `EXPECT_TRUE`,
// because googletest's `ASSERT_TRUE` cannot be used in a function that returns a value.
TaskData& Task(std::string_view quest, std::string_view task) {
    TaskData* found = Quests().GetTask(quest, task);
    EXPECT_TRUE(found) << quest << "/" << task;
    return *found;
}

/// The book's entry for a task, once the book shows it.
BookTaskItem* Entry(const TaskData& task) {
    // Null comes back in three cases: no book is open and fully grown, the book's open panel is
    // not its task list, or no row belongs to this task. Rows are matched by the task's address,
    // so `task` must be the quest manager's own object, as `Task` returns it.
    DialogBook* book = OpenDialog<DialogBook>();
    auto* tasks = book ? dynamic_cast<DialogBookTasks*>(book->GetOpenPanel()) : nullptr;
    if (!tasks) return nullptr;
    for (const auto& row : tasks->Items())
        if (auto* entry = dynamic_cast<BookTaskItem*>(row.Get()); entry && entry->Task() == &task) return entry;
    return nullptr;
}

// Asks the world for the book instead of tapping for it, then waits up to 3 seconds until it takes
// taps. False means that time ran out, so callers assert on the result.
bool OpenBook(Player& player) {
    QuestWorld::OpenBook();
    return player.WaitUntil([] { return OpenDialog<DialogBook>() != nullptr; }, 3, "the book to open");
}

// Joins the names from the root down to the node, as in "Root/Child/Leaf", which is the form of
// path `TextOf` is given below.
std::string PathOf(const engine::Node& node) {
    return node.Parent() ? PathOf(*node.Parent()) + "/" + node.Name() : node.Name();
}

/// The entry's button as the player's finger finds it.
void Press(Player& player, const BookTaskItem& entry) {
    // The tap goes through a hit test on the screen, so a button that is hidden or covered fails
    // the test instead of being pressed anyway.
    const auto* button = entry.Button();
    ASSERT_TRUE(button);
    testing::TapNode(player, button->GetNode());
}

// Each test gets a game of its own with the tent already active and five notes to spend, because
// googletest builds a new fixture for every test.
class BookPlay : public ::testing::Test {
protected:
    // The quests have to be loaded before one of their tasks can be unlocked. Five notes pay the
    // tent's price of 3 and leave the 2 that the tests look for.
    void SetUp() override {
        testing::StartWithQuests(player, CAMP);
        Quests().UnlockTask("camp", "tent", true, false);
        testing::Resources().AddResource({ResourceType::NOTE, 5, 0});
    }

    Player player;
};

// Follows one payment from the press to the stamp. The notes leave the purse at once, but the task
// completes after their flight, and the book has to be opened a second time to show the stamp and
// the campfire.
TEST_F(BookPlay, NotesPayForATaskTheBookClosesTheStampLandsAndTheNextTaskAppears) {
    TaskData& tent = Task("camp", "tent");
    ASSERT_EQ(tent.GetState(), TaskState::ACTIVE);
    ASSERT_TRUE(OpenBook(player));
    BookTaskItem* entry = Entry(tent);
    ASSERT_TRUE(entry);
    EXPECT_TRUE(entry->HasAddedNewTask()) << "a task the player has not seen arrives with its animation";
    // Gives the entry's arrival time to play before its button is read and pressed.
    player.Seconds(1);
    EXPECT_EQ(player.TextOf(PathOf(entry->Button()->GetNode()) + "/Face/Price/Amount"), "3")
        << "the entry shows the task's price";

    Press(player, *entry);
    EXPECT_EQ(Amount(ResourceType::NOTE), 2) << "the price is taken at the press";
    // Long enough for all three notes to be on their way, and short enough that none has gone yet
    // when they are counted.
    player.Seconds(0.1);
    std::vector<NoteParticle*> notes;
    entry->GetNode().GetComponentsInChildren(notes);
    EXPECT_EQ(notes.size(), 3u) << "one note flies for each note paid";
    Press(player, *entry); // a second press while the first is on its way
    // At 1.6 seconds after the first press the price has counted down from 3 to 0, while the task
    // is still active: the last note's landing and the completion are separate moments.
    player.Seconds(1.5);
    EXPECT_EQ(entry->Button()->Price(), 0) << "each note that lands takes one off the price shown";
    EXPECT_EQ(tent.GetState(), TaskState::ACTIVE) << "the task waits for its notes to land";

    ASSERT_TRUE(player.WaitUntil([&] { return tent.GetState() == TaskState::COMPLETED; }, 3, "the tent to be pitched"));
    ASSERT_TRUE(player.WaitUntil(testing::NoDialogs, 2, "the book to close"));
    EXPECT_EQ(Amount(ResourceType::NOTE), 2) << "the second press paid nothing";

    // The finished task keeps its entry for this opening, so the stamped one and the new one are
    // both found in the list.
    ASSERT_TRUE(OpenBook(player));
    BookTaskItem* stamped = Entry(tent);
    BookTaskItem* next = Entry(Task("camp", "campfire"));
    ASSERT_TRUE(stamped && next);
    EXPECT_TRUE(next->HasAddedNewTask());
    // The stamp is an animation, so its state and the hidden button are checked after it has had
    // time to run.
    player.Seconds(2);
    const auto* states = stamped->GetNode().GetComponent<engine::StateMachine>();
    ASSERT_TRUE(states);
    EXPECT_TRUE(states->CurrentState().IsName(BookTaskItem::STATE_COMPLETE)) << "the finished task is stamped";
    EXPECT_FALSE(stamped->Button()->GetNode().ActiveInHierarchy()) << "the stamp takes the finished task's button away";
}

// The price is 3 and the player holds 2, so the press must lead to another dialog and leave both
// the notes and the task as they were.
TEST_F(BookPlay, TooFewNotesOpenTheWayToMoreAndPayNothing) {
    Resource& notes = *testing::Resources().GetResourceObject(ResourceType::NOTE);
    // Removes whatever is above 2, so the test does not depend on how many notes the player had
    // before.
    notes.Remove(notes.Amount() - 2);
    TaskData& tent = Task("camp", "tent");
    ASSERT_TRUE(OpenBook(player));
    player.Seconds(1);
    Press(player, *Entry(tent));
    EXPECT_TRUE(
        player.WaitUntil([] { return OpenDialog<DialogStarsMissing>() != nullptr; }, 2, "the way to more notes"));
    // Longer than the notes' flight in a paid press, so a payment that came late would be noticed
    // here.
    player.Seconds(2);
    EXPECT_EQ(notes.Amount(), 2);
    EXPECT_EQ(tent.GetState(), TaskState::ACTIVE);
}

// The price is already taken when the book closes, so completing the task must not depend on the
// entry or its flying notes still being there.
TEST_F(BookPlay, ClosingTheBookWhileTheNotesFlyStillCompletesTheTask) {
    TaskData& tent = Task("camp", "tent");
    ASSERT_TRUE(OpenBook(player));
    player.Seconds(1);
    Press(player, *Entry(tent));
    player.Back();
    ASSERT_TRUE(player.WaitUntil(testing::NoDialogs, 2, "the book to close"));
    EXPECT_TRUE(player.WaitUntil([&] { return tent.GetState() == TaskState::COMPLETED; }, 4, "the tent to be pitched"));
}

// The same button is pressed for two different payments: first the task's price in notes, which
// starts the 300 seconds, and after reopening the book a rush for `COST_TIME` coins.
TEST_F(BookPlay, ATimedTaskCountsDownAndIsRushedForCoinsOnce) {
    Quests().UnlockTask("sign", "paint", true, false);
    TaskData& paint = Task("sign", "paint");
    ASSERT_TRUE(OpenBook(player));
    player.Seconds(1);
    BookTaskItem* entry = Entry(paint);
    ASSERT_TRUE(entry);
    EXPECT_TRUE(entry->Button()->HasTime()) << "a timed task shows how long it takes";
    Press(player, *entry);
    ASSERT_TRUE(player.WaitUntil([&] { return paint.GetState() == TaskState::IN_PROGRESS; }, 3, "the paint to dry"));
    ASSERT_TRUE(player.WaitUntil(testing::NoDialogs, 2, "the book to close"));

    player.Seconds(2);
    ASSERT_TRUE(OpenBook(player));
    player.Seconds(1);
    // Looked up again because the first entry belonged to the book that has closed since.
    entry = Entry(paint);
    ASSERT_TRUE(entry);
    EXPECT_TRUE(entry->Button()->HasTime()) << "the countdown shows";
    // Read right before the presses, so the difference is what the rush alone cost.
    const int coins = Amount(ResourceType::COIN);
    Press(player, *entry);
    Press(player, *entry);
    EXPECT_EQ(Amount(ResourceType::COIN), coins - TaskData::COST_TIME) << "two presses, one rush";
    // The 4 seconds allowed are far below the task's 300, so the timer cannot have completed it by
    // itself. The coins are compared once more afterwards in case the second press was charged
    // late.
    ASSERT_TRUE(player.WaitUntil([&] { return paint.GetState() == TaskState::COMPLETED; }, 4, "the rush to finish"));
    EXPECT_EQ(Amount(ResourceType::COIN), coins - TaskData::COST_TIME);
}

// The button is made from its template without a book around it, so the test sets its text and
// time itself and destroys it at the end.
TEST_F(BookPlay, ATimerCountsDownOnceASecondAndEndsOnItsCompletedText) {
    engine::Node* made = engine::Scenes::InstantiateTemplate("BookTaskButton");
    ASSERT_TRUE(made);
    auto& button = *made->GetComponent<BookTaskButton>();
    const auto time = [&] { return made->FindChild("Time/Value")->GetComponent<engine::Label>()->Text(); };
    button.SetText(L10n(0, "Go"), 3, false);
    // The end is a moment on the player's clock, not a length: 65.5 seconds from now. After 1.1
    // seconds 64.4 remain, which reads as 1m 4s, and the half second keeps that reading away from
    // the edge of a second.
    button.SetTime(player.Now() + 65 * engine::TICKS_PER_SECOND + engine::TICKS_PER_SECOND / 2, "Done");
    EXPECT_TRUE(button.HasTime());
    player.Seconds(1.1);
    EXPECT_NE(time().find("1m 4s"), std::string::npos) << time();
    // Now 66.1 seconds have passed, beyond the 65.5 set.
    player.Seconds(65);
    EXPECT_FALSE(button.HasTime()) << "the timer goes when the time is up";
    EXPECT_EQ(made->FindChild("Face/Label")->GetComponent<engine::Label>()->Text(), "Done");
    EXPECT_FALSE(made->FindChild("Face/Price")->ActiveSelf());
    made->Destroy();
}

// The count is tied to the task by its id, which has to equal the `progressId` "litter" in the
// quests. It is in the scene with its 3 of 8 before the book opens.
TEST_F(BookPlay, ATaskOfAPlaceShowsHowFarThePlaceHasCome) {
    auto& count = engine::Scenes::Active()->AddRoot("Litter").AddComponent<WorldProgress>();
    count.id = "litter";
    count.Progress = 3;
    count.ProgressMax = 8;
    Quests().UnlockTask("litter", "pick", true, false);
    ASSERT_TRUE(OpenBook(player));
    player.Seconds(1);
    BookTaskItem* litter = Entry(Task("litter", "pick"));
    ASSERT_TRUE(litter && litter->Progress());
    EXPECT_TRUE(litter->Progress()->GetNode().ActiveInHierarchy());
    EXPECT_EQ(litter->Progress()->Value(), 3);
    EXPECT_EQ(litter->Progress()->ValueMax(), 8);
    // The tent's entry has the bar as well, but the bar's own node is switched off; `ActiveSelf`
    // shows that this is not owed to a hidden parent.
    EXPECT_FALSE(Entry(Task("camp", "tent"))->Progress()->GetNode().ActiveSelf()) << "a task with no count shows none";
}

// The quest's slot is the camp and the task's area is the meadow, so where the camera comes to
// rest tells which of the two was used.
TEST_F(BookPlay, GoingThereShowsThePlaceOfTheTasksAreaNotTheQuestsCamp) {
    const CameraControls& camera = *World::Current()->CameraControl();
    QuestWorld::PanToSlotInstant("camp");
    QuestWorld::PanToSlotInstant("meadow");
    const float meadow = camera.GetCameraPosition();
    // Back at the camp, so the visit really has to move the camera. The two places must be more
    // than 1 apart, or the tolerance of 0.01 below would prove little.
    QuestWorld::PanToSlotInstant("camp");
    ASSERT_GT(std::abs(camera.GetCameraPosition() - meadow), 1) << "the camp and the meadow lie apart on the rail";

    Quests().UnlockTask("editor", "call", true, false);
    ASSERT_TRUE(OpenBook(player));
    player.Seconds(1);
    BookTaskItem* call = Entry(Task("editor", "call"));
    ASSERT_TRUE(call);
    Press(player, *call);
    // A visit is over when the book is gone and the model has no actions left; the camera is read
    // after both, when it has come to rest.
    ASSERT_TRUE(player.WaitUntil([] { return testing::NoDialogs() && !Controller::Model()->HasActions(); }, 10,
                                 "the visit to end"));
    EXPECT_NEAR(camera.GetCameraPosition(), meadow, 0.01f);
    EXPECT_EQ(Task("editor", "call").GetState(), TaskState::ACTIVE) << "a visit leaves the task to the walk";

    // Once done, the entry still shows where until it has been seen: its press still goes there.
    Quests().CompleteTasksWithArea("meadow");
    ASSERT_TRUE(player.WaitUntil([] { return Task("editor", "call").GetState() == TaskState::COMPLETED; }, 10,
                                 "the walk to complete the task"));
    ASSERT_TRUE(player.WaitUntil([] { return !Controller::Model()->HasActions(); }, 10, "the completion to end"));
    // Sent away again, otherwise the camera would still stand at the meadow from the first visit
    // and the second could not be told from no visit.
    QuestWorld::PanToSlotInstant("camp");
    ASSERT_TRUE(OpenBook(player));
    player.Seconds(1);
    BookTaskItem* done = Entry(Task("editor", "call"));
    ASSERT_TRUE(done);
    // Called on the entry itself and not tapped, since the stamp takes away the button of a
    // finished task.
    done->OnUpgradeClick();
    ASSERT_TRUE(player.WaitUntil([] { return testing::NoDialogs() && !Controller::Model()->HasActions(); }, 10,
                                 "the second visit to end"));
    EXPECT_NEAR(camera.GetCameraPosition(), meadow, 0.01f);
}

// The scene is chosen in order: the task's area, then its quest's slot, then the default. Both
// `call` and `tent` belong to the slot "camp", yet `call` gets the meadow because it names an
// area.
TEST_F(BookPlay, APictureStandsInTheSceneOfThePlaceItsTaskIsAbout) {
    Quests().UnlockTask("editor", "call", true, false);
    Quests().UnlockTask("sign", "paint", true, false);
    ASSERT_TRUE(OpenBook(player));
    struct Case {
        const char* quest;
        const char* task;
        const char* scene;
    };
    for (const Case& c : {Case{"editor", "call", "book/place_meadow"},    // the area it sends the player to
                          Case{"camp", "tent", "book/place_camp"},        // its quest's place
                          Case{"sign", "paint", "book/place_default"}}) { // a place with no scene of its own
        SCOPED_TRACE(c.task);
        const BookTaskItem* entry = Entry(Task(c.quest, c.task));
        ASSERT_TRUE(entry);
        const engine::Node* window = entry->GetNode().FindChild("Holder/Picture/Window");
        const auto* backdrop = window ? window->GetComponent<engine::Image>() : nullptr;
        ASSERT_TRUE(backdrop && backdrop->GetSprite());
        EXPECT_EQ(backdrop->GetSprite()->name, c.scene);
    }
}

// Stands outside the fixture because its player has to be made with drawing on: the photograph's
// pixels are read back.
TEST(BookPicture, AStoryObjectsTaskShowsAPhotographOfItThatOnlyTheSnapshotCameraSees) {
    Player player{testing::PlayerOptions{.draw = true}};
    testing::StartWithQuests(player, CAMP);
    Quests().UnlockTask("editor", "call", true, false);
    ASSERT_TRUE(OpenBook(player));
    const BookTaskItem* entry = Entry(Task("editor", "call"));
    ASSERT_TRUE(entry);
    const engine::RenderTexture* photograph = entry->Photograph();
    ASSERT_TRUE(photograph) << "the world's interface holds the camera that takes the book's pictures";
    EXPECT_EQ(photograph->Size(), glm::ivec2(256, 256));
    // The share counts opaque pixels that are not nearly white. Of the 65,536 in a 256 by 256
    // picture, more than about 2,600 and fewer than about 59,000 must be drawn on, which rules out
    // both an empty picture and a filled one.
    const float drawn = testing::DrawnShare(photograph);
    EXPECT_GT(drawn, 0.04f) << "the flag, a thin thing, shows on its picture";
    EXPECT_LT(drawn, 0.9f) << "and stands whole, clear around it for the scene of its place";

    const engine::Camera* world = engine::Camera::Main();
    ASSERT_TRUE(world);
    EXPECT_FALSE(world->Sees(engine::Layers::SNAPSHOT)) << "the world's camera never shows what is photographed";
    const SnapshotFactory* factory = SnapshotFactory::Instance();
    ASSERT_TRUE(factory && factory->Camera());
    // The mask is compared as a whole, so one further layer in it would fail the test, not just a
    // missing one.
    EXPECT_EQ(factory->Camera()->CullingMask(), 1u << engine::Layers::SNAPSHOT) << "nor the photographs the world";
}

// Values outside the bar are pulled to its ends before text and fill are made: 5 of 3 reads 3/3
// and is full, -2 of 4 reads 0/4 and is empty. A maximum of 0 must give a fill of 0 and not the
// result of dividing by it.
TEST(BookTaskProgress, HoldsItsValueToTheBar) {
    struct Case {
        int value, valueMax;
        std::string text;
        float fill;
    };
    const Case cases[] = {{2, 5, "2/5", 0.4f}, {5, 3, "3/3", 1}, {-2, 4, "0/4", 0}, {0, 0, "0/0", 0}};
    Player player;
    // The template is made after the canyon's header has appeared, when the game is up.
    ASSERT_TRUE(player.WaitFor(testing::GEAR));
    engine::Node* made = engine::Scenes::InstantiateTemplate("BookTaskProgress");
    ASSERT_TRUE(made);
    auto& bar = *made->GetComponent<BookTaskProgress>();
    for (const Case& shown : cases) {
        bar.SetProgress(shown.value, shown.valueMax, 0, 0);
        EXPECT_EQ(made->FindChild("Value")->GetComponent<engine::Label>()->Text(), shown.text);
        EXPECT_FLOAT_EQ(bar.Fill(), shown.fill) << shown.text;
    }
    made->Destroy();
}

} // namespace
} // namespace brindlemoor
