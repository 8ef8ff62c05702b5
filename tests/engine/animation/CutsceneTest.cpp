#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AnimationProbe.h"
#include "engine/animation/Cutscene.h"
#include "engine/core/EngineFixture.h"
#include "engine/render/Camera.h"
#include "engine/scene/Content.h"
#include "engine/scene/Scene.h"
#include "engine/system/Resources.h"
#include "engine/system/ZipWriter.h"

namespace engine {
namespace {

using testing::AnimationProbe;
using testing::EngineFixture;
using Calls = std::vector<std::string>;

constexpr float CLOSE = 1e-3f;

// The rabbit hops east a unit a second for four seconds; Orrin fades out over two seconds from the first, and
// greets half way through his part.
constexpr std::string_view HOP = R"(<Clip length="4">
  <Track channel="position"><Key t="0" v="0 0 0"/><Key t="4" v="4 0 0"/></Track>
</Clip>)";

constexpr std::string_view GREET = R"(<Clip length="2">
  <Track field="AnimationProbe.alpha"><Key t="0" v="1"/><Key t="2" v="0"/></Track>
  <Event t="1.5" call="OnAction"/>
</Clip>)";

constexpr std::string_view STAGE = R"xml(<Template name="Stage">
  <Node name="Rabbit"/>
  <Node name="Hare" position="0 0 5"/>
  <Node name="Orrin"><AnimationProbe/></Node>
  <Node name="Camera" position="1 2 3"><Camera fieldOfView="50"/></Node>
  <Node name="bunny_enter">
    <Cutscene camera="@Camera">
      <sections>
        <Section name="enter" start="0" end="2"/>
        <Section name="leave" start="2" end="4"/>
      </sections>
      <groups>
        <Group name="Rabbit" actor="@Rabbit"><tracks><Track clip="clips/test/Hop.xml"/></tracks></Group>
        <Group name="Orrin" actor="@Orrin"><tracks><Track clip="clips/test/Greet.xml" start="1"/></tracks></Group>
      </groups>
      <shots>
        <Shot start="0" end="2" position="0 5 -10" rotation="20 0 0" fieldOfView="30"/>
        <Shot start="2" end="4" position="0 3 -6" target="@Rabbit" offset="0 1 0"/>
      </shots>
    </Cutscene>
  </Node>
</Template>)xml";

class CutsceneTest : public EngineFixture {
protected:
    CutsceneTest() {
        resources::MountPackage("cutscene-test.zip", testing::MakeZip({
                                                         {"clips/test/Hop.xml", std::string(HOP)},
                                                         {"clips/test/Greet.xml", std::string(GREET)},
                                                         {"templates/test/Stage.xml", std::string(STAGE)},
                                                     }));
        Content::SetSource(Content::ResourcesSource());
        Steps(1); // the engine's first frame lasts no time
        stage = Scenes::InstantiateTemplate("Stage", &scene.AddRoot("World"));
        rabbit = stage->FindChild("Rabbit");
        hare = stage->FindChild("Hare");
        camera = stage->FindChild("Camera")->GetComponent<Camera>();
        probe = stage->FindChild("Orrin")->GetComponent<AnimationProbe>();
        cutscene = stage->FindChild("bunny_enter")->GetComponent<Cutscene>();
    }
    ~CutsceneTest() override {
        Content::ForgetTemplates();
        resources::UnmountPackage("cutscene-test.zip");
    }

    std::function<void()> Counting() {
        return [this] { ++ended; };
    }

    Scene scene{"Cutscenes"};
    Node* stage = nullptr;
    Node* rabbit = nullptr;
    Node* hare = nullptr;
    Camera* camera = nullptr;
    AnimationProbe* probe = nullptr;
    Cutscene* cutscene = nullptr;
    int ended = 0;
};

TEST_F(CutsceneTest, ASectionPlaysOnceAtItsSpeedFilmedFromItsShot) {
    ASSERT_TRUE(cutscene && camera && probe);
    EXPECT_EQ(cutscene->Length(), 4);
    cutscene->SetSpeed(2);
    ASSERT_TRUE(cutscene->PlaySection("enter", Counting()));
    Steps(5); // one second at twice the speed: half the section
    EXPECT_TRUE(cutscene->IsPlaying());
    EXPECT_NEAR(rabbit->Position().x, 1, CLOSE);
    EXPECT_NEAR(probe->alpha, 1, CLOSE);
    EXPECT_NEAR(camera->GetNode().Position().z, -10, CLOSE);
    EXPECT_NEAR(camera->GetNode().EulerAngles().x, 20, 0.01f);
    EXPECT_EQ(camera->FieldOfView(), 30);

    Steps(5);
    EXPECT_FALSE(cutscene->IsPlaying());
    EXPECT_EQ(ended, 1);
    EXPECT_NEAR(rabbit->Position().x, 2, CLOSE); // its end, not a step beyond
    EXPECT_NEAR(probe->alpha, 0.5f, CLOSE);
    EXPECT_TRUE(probe->TakeCalls().empty()); // the greeting lies in the next section
    // The camera is given back as it was.
    EXPECT_EQ(camera->GetNode().Position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(camera->FieldOfView(), 50);
    Steps(3);
    EXPECT_NEAR(rabbit->Position().x, 2, CLOSE);
    EXPECT_EQ(ended, 1);

    EXPECT_FALSE(cutscene->PlaySection("Enter", Counting())); // names are exact
    EXPECT_FALSE(cutscene->IsPlaying());
    EXPECT_EQ(ended, 1);
}

TEST_F(CutsceneTest, AnActorRecastMidwayTakesUpThePartAndTheShotFramesIt) {
    ASSERT_TRUE(cutscene->Play(Counting()));
    Steps(10);
    EXPECT_TRUE(cutscene->SetActor(0, hare));
    cutscene->SetFramingTarget(hare);
    EXPECT_FALSE(cutscene->SetActor(2, rabbit));
    Steps(5);                                    // 1.5 s
    EXPECT_NEAR(rabbit->Position().x, 1, CLOSE); // keeps the pose it had
    EXPECT_NEAR(hare->Position().x, 1.5f, CLOSE);
    EXPECT_NEAR(probe->alpha, 0.75f, CLOSE);

    Steps(11); // 2.6 s: past the greeting, which came once; the second shot looks at the hare
    EXPECT_EQ(probe->TakeCalls(), Calls{"OnAction"});
    const glm::vec3 toHare = hare->Position() + glm::vec3(0, 1, 0) - camera->GetNode().Position();
    EXPECT_NEAR(glm::dot(camera->GetNode().Forward(), glm::normalize(toHare)), 1, 1e-4f);
    EXPECT_EQ(camera->FieldOfView(), 50);

    Steps(16);
    EXPECT_FALSE(cutscene->IsPlaying());
    EXPECT_NEAR(hare->Position().x, 4, CLOSE);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(probe->TakeCalls().empty());
}

TEST_F(CutsceneTest, EveryPlayEndsOnceWhateverEndsIt) {
    ASSERT_TRUE(cutscene->Play(Counting()));
    Steps(3);
    ASSERT_TRUE(cutscene->PlaySection("leave", Counting())); // the first play is over
    EXPECT_EQ(ended, 1);
    cutscene->Stop();
    EXPECT_EQ(ended, 2);

    // Its owner destroyed mid-play, the cutscene acts no more and lets its waiter go.
    ASSERT_TRUE(cutscene->Play(Counting()));
    Steps(10);
    const float x = rabbit->Position().x;
    cutscene->GetNode().Destroy();
    EXPECT_EQ(ended, 3);
    Steps(10);
    EXPECT_EQ(rabbit->Position().x, x);
    EXPECT_EQ(camera->GetNode().Position(), glm::vec3(1, 2, 3));
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(CutsceneTest, ACallMayDestroyTheCutsceneThatMadeIt) {
    // The greeting's call takes the cutscene down with its node.
    probe->onAction = [this](AnimationProbe&) { cutscene->GetNode().Destroy(); };
    ASSERT_TRUE(cutscene->Play(Counting()));
    Steps(26);
    EXPECT_EQ(probe->TakeCalls(), Calls{"OnAction"});
    EXPECT_EQ(ended, 1);
    const float x = rabbit->Position().x;
    EXPECT_NEAR(x, 2.6f, CLOSE); // posed in the frame of the call, and no more
    Steps(3);
    EXPECT_EQ(rabbit->Position().x, x);
    EXPECT_TRUE(TakeErrors().empty());
}

} // namespace
} // namespace engine
