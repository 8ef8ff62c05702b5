// The chapter's films as the story plays them: a task's completion runs its cutscene through the world's camera,
// with the letterbox up, and the story goes on only once the film has ended and the camera is back where it was.
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "app/Controller.h"
#include "app/Model.h"
#include "engine/animation/Cutscene.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "quests/CanyonQuests.h"
#include "quests/quests/QuestManager.h"
#include "support/Player.h"
#include "world/map/World.h"
#include "world/map/WorldUI.h"

namespace brindlemoor {
namespace {

using testing::Player;

constexpr float CLOSE = 0.01f;

// Each film in its own task: the next task unlocks only once the film has let the story go. The last asks for a
// section the film does not have, which must not hold the story.
constexpr std::string_view FILE_TEXT = R"(<main><quests>
  <quest id="init">
    <tasks>
      <task id="init" autoComplete="true"/>
      <task id="start" autoComplete="true"><effects><effect type="UNLOCK" questId="films" taskId="arrival"/></effects></task>
    </tasks>
  </quest>
  <quest id="films">
    <tasks>
      <task id="arrival" autoComplete="true">
        <effects><effect type="CUTSCENE" content="canyon_arrival"/><effect type="UNLOCK" taskId="feast"/></effects>
      </task>
      <task id="feast" autoComplete="true">
        <effects><effect type="CUTSCENE" content="picnic_feast"/><effect type="UNLOCK" taskId="gerald"/></effects>
      </task>
      <task id="gerald" autoComplete="true">
        <effects><effect type="CUTSCENE" content="gerald_rolls"/><effect type="UNLOCK" taskId="wheel"/></effects>
      </task>
      <task id="wheel" autoComplete="true">
        <effects><effect type="CUTSCENE" content="wheel_turns" target="stream"/><effect type="UNLOCK" taskId="lost"/></effects>
      </task>
      <task id="lost" autoComplete="true">
        <effects><effect type="CUTSCENE" content="wheel_turns" target="nowhere"/><effect type="UNLOCK" taskId="end"/></effects>
      </task>
      <task id="end"/>
    </tasks>
  </quest>
</quests></main>)";

class Films : public ::testing::Test {
protected:
    Model& model() { return *Controller::Model(); }
    TaskData& Task(std::string_view id) { return *model().QuestManager().GetTask("films", id); }
    engine::Node& Camera() { return *engine::Scenes::FindWithTag("MainCamera").front(); }
    engine::Cutscene* Playing() { return World::Current() ? World::Current()->GetPlayingCutscene() : nullptr; }

    testing::CanyonQuests file{FILE_TEXT};
    Player player{{.story = true}};
};

TEST_F(Films, EachFilmHoldsTheStoryToItsEndThenGivesTheCameraBack) {
    struct Film {
        std::string_view task, cutscene, next;
        float seconds; // as the chapter plays it
    };
    const std::vector<Film> films = {{"arrival", "canyon_arrival", "feast", 7},
                                     {"feast", "picnic_feast", "gerald", 5},
                                     {"gerald", "gerald_rolls", "wheel", 5},
                                     {"wheel", "wheel_turns", "lost", 2.5f}};
    ASSERT_TRUE(player.WaitUntil([] { return World::Current() && World::Current()->Inited(); }, 20, "the canyon"));
    for (const Film& film : films) {
        SCOPED_TRACE(film.cutscene);
        ASSERT_TRUE(player.WaitUntil([&] { return Playing() != nullptr; }, 5, "the film to start"));
        engine::Cutscene& playing = *Playing();
        EXPECT_EQ(playing.GetNode().Name(), film.cutscene);
        EXPECT_EQ(Task(film.task).GetState(), TaskState::COMPLETION_START);
        EXPECT_TRUE(WorldUI::Current()->HasCinematics()) << "the letterbox is up";

        // Half way, the camera stands where the film's shot puts it, and the story waits.
        player.Seconds(film.seconds / 2);
        ASSERT_EQ(Playing(), &playing);
        const engine::CameraShot* shot = nullptr;
        for (const engine::CameraShot& each : playing.Shots())
            if (each.start <= playing.Time() && playing.Time() <= each.end) shot = &each;
        ASSERT_TRUE(shot);
        EXPECT_LT(glm::distance(Camera().Position(), shot->position), CLOSE);
        EXPECT_EQ(Task(film.next).GetState(), TaskState::LOCKED);

        ASSERT_TRUE(player.WaitUntil([&] { return Task(film.next).GetState() != TaskState::LOCKED; },
                                     film.seconds / 2 + 1, "the story to go on"));
        EXPECT_EQ(Playing(), nullptr);
        EXPECT_GT(glm::distance(Camera().Position(), shot->position), 1) << "the camera is back on its rail";
    }
    ASSERT_TRUE(player.WaitUntil([&] { return Task("end").GetState() == TaskState::ACTIVE; }, 3,
                                 "a film without the section asked for to let the story go"));
    player.Seconds(1);
    EXPECT_FALSE(WorldUI::Current()->HasCinematics());
}

} // namespace
} // namespace brindlemoor
