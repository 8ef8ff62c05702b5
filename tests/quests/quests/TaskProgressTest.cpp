// The timer of a counting task, played through real taps: a rush pays its coins once and completes the task; once
// the time is up, the collect button completes it for nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/Controller.h"
#include "app/Model.h"
#include "economy/resources/Resource.h"
#include "economy/resources/ResourceManager.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "presentation/dialogs/DialogView.h"
#include "quests/quests/Quest.h"
#include "quests/quests/QuestManager.h"
#include "quests/quests/TaskProgress.h"
#include "support/Player.h"
#include "world/map/World.h"

namespace brindlemoor {
namespace {

using testing::Player;

constexpr float CAMERA_DISTANCE = 6;

constexpr std::string_view FILE_TEXT = R"(<main><quests>
  <quest id="init"><tasks><task id="init" autoComplete="true"/><task id="start" autoComplete="true"/></tasks></quest>
  <quest id="sign" slot="signpost">
    <tasks><task id="paint" cost="2" duration="300"/><task id="done"/></tasks>
  </quest>
</quests></main>)";

class Timer : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(player.WaitUntil([] { return Controller::Instance() && Controller::Instance()->Inited(); }));
        player.Seconds(1);
        model().QuestManager().Init(FILE_TEXT, "canyon");
        model().QuestManager().GetTask("sign", "paint")->SetState(TaskState::UNLOCKED);
        model().QuestManager().TryActivateTasks(false);
        player.Seconds(1.5);
    }

    Model& model() { return *Controller::Model(); }
    TaskData& Paint() { return *model().QuestManager().GetTask("sign", "paint"); }
    int Coins() { return model().GetResourceManager()->GetResourceObject(ResourceType::COIN)->Amount(); }

    /// The timer as the quest's view shows it, here drawn over the screen.
    void ShowTimer() {
        // The camera at the quest's place, as a visit from the book leaves it.
        World::Current()->PanToSlotInstant("signpost");
        engine::Node* node = engine::Scenes::InstantiateTemplate("TaskProgress");
        ASSERT_TRUE(node);
        timer = node->GetComponent<TaskProgress>();
        timer->Init(&Paint());
        // Where a slot would hold it: ahead of the canyon's camera.
        const auto cameras = engine::Scenes::FindWithTag("MainCamera");
        ASSERT_FALSE(cameras.empty());
        const engine::Node& camera = *cameras.front();
        node->SetPosition(camera.Position() + camera.Forward() * CAMERA_DISTANCE);
        player.Frames(2);
    }

    Player player{{.draw = true}};
    TaskProgress* timer = nullptr;
};

TEST_F(Timer, ARushPaysItsCoinsOnceAndCompletesTheTask) {
    model().QuestManager().CompleteTask(&Paint(), false);
    ASSERT_EQ(Paint().GetState(), TaskState::IN_PROGRESS);
    model().GetResourceManager()->AddResource({ResourceType::COIN, 1000, 0});
    const int coins = Coins();
    ShowTimer();
    ASSERT_TRUE(player.IsShown("Rush"));
    EXPECT_FALSE(player.IsShown("Collect"));
    // Fast forward, the coin and the price, whatever the task asks and the player holds.
    EXPECT_THAT(player.TextOf("TaskProgress/Rush/Label"), ::testing::MatchesRegex(".*ffw.*coin.* 300.*"));
    EXPECT_EQ(player.TextOf("TaskProgress/Rush/Time"), "5m 0s");
    player.Seconds(2.5);
    EXPECT_EQ(player.TextOf("TaskProgress/Rush/Time"), "4m 58s") << "the time left counts down each second";
    player.Tap("Rush");
    player.Tap("Rush");
    ASSERT_TRUE(player.WaitUntil([&] { return Paint().GetState() == TaskState::COMPLETED; }, 3, "the rush"));
    EXPECT_EQ(Coins(), coins - TaskData::COST_TIME);
    player.Tap("Rush");
    player.Seconds(0.5);
    EXPECT_EQ(Coins(), coins - TaskData::COST_TIME) << "a completed task takes no more coins";
}

TEST_F(Timer, OnceTheTimeIsUpTheCollectButtonCompletesItForNothing) {
    model().QuestManager().CompleteTask(&Paint(), false);
    const int coins = Coins();
    ShowTimer();
    ASSERT_TRUE(player.IsShown("Rush"));
    // Five minutes on: the countdown began that long ago, and the next tick finds it over.
    Paint().timeStarted -= static_cast<engine::Ticks>(Paint().duration) * engine::TICKS_PER_SECOND;
    player.Seconds(2.5);
    ASSERT_TRUE(player.IsShown("Collect"));
    EXPECT_FALSE(player.IsShown("Rush"));
    player.Tap("Collect");
    player.Tap("Collect");
    ASSERT_TRUE(player.WaitUntil([&] { return Paint().GetState() == TaskState::COMPLETED; }, 3, "the collect"));
    EXPECT_EQ(Coins(), coins);
}

TEST_F(Timer, ARushLeftUnpaidLeavesTheButtonWorking) {
    model().QuestManager().CompleteTask(&Paint(), false);
    Resource& coins = *model().GetResourceManager()->GetResourceObject(ResourceType::COIN);
    coins.Remove(coins.Amount());
    ShowTimer();
    player.Tap("Rush");
    player.Seconds(0.5);
    // The shop, where there is one, offers coins; closed unpaid, it leaves the timer as it was.
    if (DialogView::Instance()->HasDialogs()) player.Back();
    ASSERT_TRUE(player.WaitUntil([] { return !DialogView::Instance()->HasDialogs(); }, 3, "the shop to close"));
    EXPECT_EQ(Paint().GetState(), TaskState::IN_PROGRESS);
    model().GetResourceManager()->AddResource({ResourceType::COIN, TaskData::COST_TIME, 0});
    ASSERT_TRUE(player.WaitFor("Rush", 3)) << "the shop's shade fades away";
    player.Tap("Rush");
    ASSERT_TRUE(player.WaitUntil([&] { return Paint().GetState() == TaskState::COMPLETED; }, 3, "the second rush"));
    EXPECT_EQ(coins.Amount(), 0);
}

TEST_F(Timer, TheQuestsPlaceShowsItWhileTheTaskCountsDownAndNotOnceItCompletes) {
    const auto shown = [this] {
        const Quest* view = World::Current()->GetQuest(Paint().quest);
        const TaskProgress* timer = view ? view->GetNode().GetComponentInChildren<TaskProgress>() : nullptr;
        return timer && timer->GetNode().ActiveInHierarchy();
    };
    EXPECT_FALSE(shown()) << "not before the countdown";
    model().QuestManager().CompleteTask(&Paint(), false);
    player.Frames(2);
    ASSERT_EQ(Paint().GetState(), TaskState::IN_PROGRESS);
    EXPECT_TRUE(shown()) << "the map's own timer, from the world's pool";
    model().QuestManager().CompleteTask(&Paint(), true);
    player.Seconds(1);
    EXPECT_FALSE(shown());
}

} // namespace
} // namespace brindlemoor
