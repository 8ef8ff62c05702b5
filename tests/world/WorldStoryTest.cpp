// The canyon playing its story: a new game opens on Orrin's arrival, with the letterbox down and his first lines
// typed out beside his portrait, and leads by itself into the first level; the quests' objects stand at their
// places on the map; and walking into a trigger area finishes the task that waits there, the camera going along
// with him, as does standing in it when the task comes up, and the call waiting there gets through, with Mags's
// portrait beside Orrin's.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "app/Controller.h"
#include "app/Model.h"
#include "app/save/GameSave.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "levels/play/ControllerGame.h"
#include "presentation/dialogs/DialogView.h"
#include "quests/QuestsPlayer.h"
#include "quests/quests/Quest.h"
#include "quests/quests/QuestData.h"
#include "quests/quests/QuestManager.h"
#include "quests/quests/TaskData.h"
#include "quests/story/ChatCharacter.h"
#include "quests/story/DialogLogbook.h"
#include "quests/story/LogbookItem.h"
#include "quests/story/LogbookItemChoice.h"
#include "support/Player.h"
#include "support/ScreenPaths.h"
#include "world/agents/AgentOrrin.h"
#include "world/map/CameraControls.h"
#include "world/map/ControllerWorld.h"
#include "world/map/LocationPin.h"
#include "world/map/Slot.h"
#include "world/map/World.h"
#include "world/map/WorldTrigger.h"
#include "world/map/WorldUI.h"

namespace brindlemoor::testing {
namespace {

using namespace paths;

bool WorldOpen() {
    return ControllerWorld::Instance() && World::Current() && World::Current()->Inited();
}

DialogLogbook* Logbook() {
    const DialogView* view = DialogView::Instance();
    DialogLogbook* logbook = view ? view->GetDialog<DialogLogbook>() : nullptr;
    return logbook && logbook->State() == DialogState::OPEN ? logbook : nullptr;
}

TaskState StateOf(std::string_view quest, std::string_view task) {
    const TaskData* found = Quests().GetTask(quest, task);
    return found ? found->GetState() : TaskState::ANY;
}

void Shot(Player& player, std::string_view name) {
    if (const char* folder = std::getenv("BRINDLEMOOR_SHOTS"))
        player.SaveScreenshot(std::string(folder) + "/" + std::string(name) + ".png");
}

/// Reads the story's dialogues through by taps on whichever speaker is talking, and on the first answer whenever
/// answers are offered, until `done` holds.
bool ReadUntil(Player& player, const std::function<bool()>& done) {
    for (int step = 0; step < 400; ++step) {
        if (done()) return true;
        player.Seconds(0.25);
        DialogLogbook* logbook = Logbook();
        if (!logbook) continue;
        LogbookItem* speaker = logbook->ItemRight() ? logbook->ItemRight() : logbook->ItemLeft();
        if (speaker && speaker->State() == LogbookItem::LogbookItemState::WAITING_CHOICE &&
            !speaker->Choices().empty()) {
            if (LogbookItemChoice* answer = speaker->Choices().front().Get(); answer && TakesTaps(answer->GetNode()))
                TapNode(player, answer->GetNode());
        } else if (logbook->ItemRight() && player.IsShown(RIGHT_BUBBLE)) {
            player.Tap(RIGHT_BUBBLE);
        } else if (logbook->ItemLeft() && player.IsShown(LEFT_BUBBLE)) {
            player.Tap(LEFT_BUBBLE);
        }
    }
    return done();
}

bool InTheLevel() {
    return ControllerGame::Instance() != nullptr;
}

TEST(WorldStory, ANewGameOpensOnTheArrivalAndLeadsByItselfIntoTheFirstLevel) {
    Player player{{.draw = true, .firstStart = true, .story = true}};
    ASSERT_TRUE(player.WaitUntil(WorldOpen, 40, "the canyon after the film and the splash"));
    EXPECT_FALSE(player.IsShown("ButtonPlay")) << "Play waits for the opening";

    ASSERT_TRUE(player.WaitUntil([] { return Logbook() && Logbook()->ItemLeft(); }, 10, "Orrin's first lines"));
    EXPECT_TRUE(WorldUI::Current()->HasCinematics()) << "the story has the screen: the letterbox is down";
    player.Seconds(1.2);
    EXPECT_EQ(player.TextOf("Dialogs/Holder/DialogLogbook/Chat/Content/Left/LogbookItemLeft/Name"), "Orrin");
    Shot(player, "story_arrival");

    // The placed quests stand at their slots from the first frame of the world.
    World& world = *World::Current();
    ASSERT_FALSE(world.Quests().empty());
    for (const auto& quest : world.Quests()) {
        ASSERT_TRUE(quest && quest->Task());
        EXPECT_EQ(world.GetQuest(quest->Task()->quest), quest.Get());
    }

    ASSERT_TRUE(ReadUntil(player, InTheLevel)) << "the opening ends in the first level";
    EXPECT_NE(StateOf("intro", "intro_0"), TaskState::LOCKED);
    EXPECT_EQ(Controller::Model()->CurrentLevelId(), 1);
    player.Seconds(2);
    Shot(player, "story_level1");
}

/// Plays the opening, wins the first level and opens the canyon again, where the story goes on as far as Mags's
/// first call, which only gets through up on the flower meadow.
void BackFromTheFirstLevel(Player& player) {
    ASSERT_TRUE(player.WaitUntil(WorldOpen, 30, "the canyon"));
    ASSERT_TRUE(ReadUntil(player, InTheLevel)) << "the opening";
    Controller::Model()->GameSave()->currentLevel = 2;
    Controller::Instance()->OpenWorld(Controller::Model()->CurrentWorld(), LoadingStyle::NONE, {.IsFromGame = true});
    ASSERT_TRUE(player.WaitUntil(WorldOpen, 30, "the canyon after the level"));
}

TEST(WorldStory, WalkingIntoTheAreaOfAWaitingTaskCompletesIt) {
    // Drawn, so that the camera has the screen to see the area on.
    Player player{{.draw = true, .story = true}};
    ASSERT_NO_FATAL_FAILURE(BackFromTheFirstLevel(player));
    ASSERT_TRUE(ReadUntil(player, [] {
        return StateOf("editor", "brief_0") == TaskState::ACTIVE && !WorldUI::Current()->HasCinematics() &&
               !DialogView::Instance()->HasDialogs();
    })) << "the call to wait for Orrin on the meadow, and the story to hand the screen back";
    WorldTrigger* meadow = World::Current()->GetArea("meadow");
    ASSERT_TRUE(meadow);
    ASSERT_TRUE(player.WaitUntil([&] { return meadow->Pin() != nullptr; }, 3, "the pin over the meadow"));

    const engine::Camera& camera = *World::Current()->CameraControl()->WorldCamera();
    const AgentOrrin& orrin = *World::Current()->Character();
    // The trigger's box is the area: points are measured in its halves.
    const glm::vec3 size = meadow->GetNode().GetComponent<engine::BoxCollider>()->Size();
    const auto inArea = [&](glm::vec3 point) {
        const glm::vec3 local = meadow->GetNode().InverseTransformPoint(point) / size;
        return std::abs(local.x) < 0.5f && std::abs(local.z) < 0.5f;
    };
    // A tap on the ground of the area, as the player sees it, sends him there, once one finds a place there to walk
    // to.
    bool sent = false;
    const glm::vec2 spots[] = {{0, 0}, {0, 0.3f}, {0, -0.3f}, {0.3f, 0}, {-0.3f, 0}, {0.3f, 0.3f}, {-0.3f, 0.3f}};
    for (const glm::vec2 spot : spots) {
        const glm::vec3 seen =
            camera.WorldToScreenPoint(meadow->GetNode().TransformPoint(glm::vec3{spot.x, -0.5f, spot.y} * size));
        player.TapAt({seen.x, seen.y});
        player.Frames(2);
        if ((sent = inArea(orrin.GetDestination()))) break;
    }
    ASSERT_TRUE(sent) << "a tap in the area sends him there";

    // So does a tap on the pin, and the camera goes along: the player watches him set out from the camp and walk
    // up to the meadow, and is left looking at him there.
    const engine::Node* head = meadow->Pin()->GetNode().FindChild("Model");
    ASSERT_TRUE(head);
    const glm::vec3 pin = camera.WorldToScreenPoint(head->Position() + glm::vec3{0, 1.5f, 0});
    player.TapAt({pin.x, pin.y});
    player.Frames(2);
    EXPECT_TRUE(inArea(orrin.GetDestination())) << "a tap on the pin sends him to the meadow";
    const glm::ivec2 screen = engine::Canvas::ScreenSize();
    const auto inPicture = [&] {
        const glm::vec3 seen = camera.WorldToScreenPoint(orrin.GetNode().Position() + glm::vec3{0, 0.9f, 0});
        return seen.z > 0 && seen.x > 0 && seen.x < screen.x && seen.y > 0 && seen.y < screen.y;
    };
    // The meadow is up the path from the camp: a player waits for the call a short while, not a minute.
    const engine::Ticks sentAt = player.Now();
    int looks = 0, seen = 0;
    while (StateOf("editor", "brief_0") == TaskState::ACTIVE && looks < 240) {
        player.Seconds(0.25);
        ++looks;
        if (inPicture()) ++seen;
        if (looks == 20) Shot(player, "story_walk_to_meadow");
    }
    ASSERT_NE(StateOf("editor", "brief_0"), TaskState::ACTIVE) << "the call gets through once he stands there";
    const double walked = static_cast<double>(player.Now() - sentAt) / engine::TICKS_PER_SECOND;
    std::printf("from the camp to the meadow in %.1f s, in the picture %d of %d looks\n", walked, seen, looks);
    EXPECT_LT(walked, 22) << "the walk up to the meadow";
    EXPECT_GE(seen, looks * 9 / 10) << "he is in the picture all the way";
    EXPECT_TRUE(inPicture()) << "and when the call gets through";
    EXPECT_TRUE(player.WaitUntil([&] { return meadow->Pin() == nullptr; }, 3, "the pin to go"));

    // Up there the call gets through, with him in the picture: Mags speaks first, from the right, with a portrait of
    // her own in the mood of her line, and Orrin answers beside her.
    ASSERT_TRUE(player.WaitUntil([] { return Logbook() && Logbook()->ItemRight(); }, 10, "Mags on the phone"));
    player.Seconds(1.5);
    EXPECT_EQ(player.TextOf("Dialogs/Holder/DialogLogbook/Chat/Content/Right/LogbookItemRight/Name"), "Mags");
    EXPECT_TRUE(inPicture()) << "Orrin on the phone";
    const auto busy = [](const ChatCharacter* speaker) {
        const auto& moods = speaker->States();
        return speaker->GetNode().ActiveInHierarchy() &&
               std::ranges::any_of(moods, [](const MoodStateData& mood) { return mood.id == "Busy"; });
    };
    EXPECT_TRUE(std::ranges::any_of(engine::Scenes::FindObjectsOfType<ChatCharacter>(false), busy))
        << "her portrait is on the screen";
    Shot(player, "story_mags_call");
    ASSERT_TRUE(ReadUntil(player, [] { return Logbook() && Logbook()->ItemLeft(); })) << "Orrin's answer";
    player.Seconds(1.5);
    Shot(player, "story_mags_answer");
}

// Sent up to the meadow before the call waits for him there, Orrin is standing in the area when the task comes up:
// his walking in is over, and the call gets through all the same.
TEST(WorldStory, ATaskThatComesUpWhileOrrinStandsInItsAreaCompletes) {
    Player player{{.story = true}};
    ASSERT_NO_FATAL_FAILURE(BackFromTheFirstLevel(player));
    ASSERT_EQ(StateOf("editor", "brief_0"), TaskState::LOCKED) << "the call waits for Virer's word";
    WorldTrigger* meadow = World::Current()->GetArea("meadow");
    ASSERT_TRUE(meadow);
    AgentOrrin& orrin = *World::Current()->Character();
    ASSERT_TRUE(orrin.WarpTo(meadow->GetNode().Position(), orrin.GetNode().Rotation()));
    player.Frames(2);
    ASSERT_EQ(StateOf("editor", "brief_0"), TaskState::LOCKED);
    EXPECT_TRUE(ReadUntil(player, [] {
        const TaskState state = StateOf("editor", "brief_0");
        return state != TaskState::LOCKED && state != TaskState::UNLOCKED && state != TaskState::ACTIVE;
    })) << "the call never got through to Orrin on the meadow";
}

} // namespace
} // namespace brindlemoor::testing
