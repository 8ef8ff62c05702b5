#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "ClipShelf.h"
#include "engine/animation/Clip.h"
#include "engine/animation/RootMotion.h"
#include "engine/animation/StateMachine.h"
#include "engine/core/EngineFixture.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/Terrain.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

using testing::EngineFixture;

constexpr float CLOSE = 1e-4f;
constexpr float STRIDE = 1.5f; // units a second that the walk carries its root
constexpr float FRAME = static_cast<float>(testing::FRAME_SECONDS);

// A walk that carries the hips forward and bobs them, a quarter turn on the spot, and standing still.
std::shared_ptr<Clip> Clips(std::string_view name) {
    static const testing::ClipShelf shelf{
        {"Idle", R"(<Clip length="1" wrap="loop">
            <Track path="Armature/Hips" channel="position"><Key t="0" v="0 1 0"/><Key t="1" v="0 1 0"/></Track></Clip>)"},
        {"Walk", R"(<Clip length="1" wrap="loop">
            <Track path="Armature/Hips" channel="position">
              <Key t="0" v="0 1 0"/><Key t="0.5" v="-0.75 1.1 0"/><Key t="1" v="-1.5 1 0"/></Track></Clip>)"},
        {"Turn", R"(<Clip length="1">
            <Track path="Armature/Hips" channel="rotation"><Key t="0" v="10 0 0"/><Key t="1" v="10 90 0"/></Track>
            <Track path="Armature/Hips" channel="position"><Key t="0" v="0 1 0"/><Key t="1" v="0 1 0"/></Track>
            </Clip>)"},
    };
    return shelf.Find(name);
}

constexpr std::string_view LEGS = R"xml(<StateMachine>
  <Trigger name="walk"/>
  <Trigger name="stop"/>
  <Trigger name="turn"/>
  <Layer name="Base" default="Idle">
    <State name="Idle" clip="Idle"/>
    <State name="Walk" clip="Walk"/>
    <State name="Turn" clip="Turn"/>
    <Transition from="*" to="Walk"><If parameter="walk"/></Transition>
    <Transition from="*" to="Idle"><If parameter="stop"/></Transition>
    <Transition from="*" to="Turn"><If parameter="turn"/></Transition>
  </Layer>
</StateMachine>)xml";

class Hearer : public Component, public RootMotionListener {
public:
    void OnRootMotion(RootMotion&, const glm::vec3& deltaPosition, const glm::quat&) override {
        travelled += deltaPosition;
    }
    glm::vec3 travelled{0};
};

class RootMotionTest : public EngineFixture {
protected:
    // A character facing east whose armature stands turned a quarter round inside it, as exported rigs do: the
    // walk carries the hips along the armature's -x, which is the character's forward.
    Node& Character(glm::vec3 position) {
        Node& body = scene.AddRoot("Orrin");
        body.SetPosition(position);
        body.SetLocalEulerAngles({0, 90, 0});
        Node& armature = body.AddChild("Armature");
        armature.SetLocalPosition({0, 0, 0.2f});
        armature.SetLocalEulerAngles({0, 90, 0});
        Node& hips = armature.AddChild("Hips");
        hips.SetLocalPosition({0, 1, 0});
        body.AddComponent<RootMotion>().SetRoot(&hips);
        machine = &body.AddComponent<StateMachine>();
        machine->SetDefinition(StateMachineDefinition::Parse(LEGS, "statemachines/Legs.xml", Clips));
        return body;
    }

    Node& Hips(Node& body) const { return *body.FindChild("Armature/Hips"); }

    Scene scene{"RootMotion"};
    StateMachine* machine = nullptr;
};

TEST_F(RootMotionTest, AWalkCarriesTheNodeAsFarAsTheRootTravelsAndTheHipsStayOverIt) {
    Node& body = Character({0, 0, 0});
    Steps(3);
    EXPECT_NEAR(glm::distance(body.Position(), glm::vec3(0)), 0, CLOSE); // standing still moves nothing

    machine->SetTrigger("walk");
    Steps(1); // enters the walk, which starts from its first key
    const glm::vec3 start = body.Position();
    for (int frame = 0; frame < 25; ++frame) { // two and a half loops
        const glm::vec3 before = body.Position();
        Steps(1);
        // Eastward by the stride each frame, across the loop's end too; the hips keep their place and bob.
        EXPECT_NEAR(body.Position().x - before.x, STRIDE * FRAME, CLOSE) << "frame " << frame;
        EXPECT_NEAR(body.Position().z, 0, CLOSE);
        EXPECT_NEAR(Hips(body).LocalPosition().z, 0, CLOSE);
        EXPECT_NEAR(Hips(body).LocalPosition().x, 0, CLOSE);
    }
    EXPECT_NEAR(body.Position().x - start.x, 2.5f * STRIDE, 1e-3f);
    EXPECT_GT(Hips(body).LocalPosition().y, 1.05f); // mid-stride, high

    machine->SetTrigger("stop");
    Steps(2);
    const glm::vec3 stopped = body.Position();
    Steps(5);
    EXPECT_EQ(body.Position(), stopped);
}

TEST_F(RootMotionTest, ATurnOnTheSpotTurnsTheNodeAndKeepsTheHipsTurnsOtherThanTheHeading) {
    Node& body = Character({0, 0, 0});
    Steps(1);
    machine->SetTrigger("turn");
    Steps(13);
    EXPECT_NEAR(body.EulerAngles().y, 180, 0.01f);
    EXPECT_NEAR(glm::distance(body.Position(), glm::vec3(0)), 0, CLOSE);
    // The hips lean forward as the clip has them, and face as they did at rest.
    const glm::vec3 hips = Hips(body).LocalEulerAngles();
    EXPECT_NEAR(hips.x, 10, 0.01f);
    EXPECT_NEAR(std::remainder(hips.y, 360.0f), 0, 0.01f);
}

TEST_F(RootMotionTest, AListenerTakesTheMotionInPlaceOfTheNode) {
    Node& body = Character({2, 0, 0});
    auto& hearer = body.AddComponent<Hearer>();
    machine->SetTrigger("walk");
    Steps(11);
    EXPECT_EQ(body.Position(), glm::vec3(2, 0, 0));
    EXPECT_NEAR(hearer.travelled.x, 10 * STRIDE * FRAME, 1e-3f);
}

TEST_F(RootMotionTest, AnAgentWithAWayAheadMovesOnlyAsItsClipCarriesIt) {
    testing::Terrain terrain(scene);
    Node& body = Character({-4, 0, -6});
    body.SetLocalEulerAngles({0, 0, 0}); // facing north, toward the wall
    auto& agent = body.AddComponent<NavMeshAgent>();
    agent.SetUpdatePosition(false);
    agent.SetUpdateRotation(false);
    ASSERT_TRUE(agent.SetDestination({8, 0, 6}));
    ASSERT_GT(glm::length(agent.DesiredVelocity()), 1);

    Steps(10); // standing: the agent wants to go, the body does not slide
    EXPECT_NEAR(body.Position().x, -4, CLOSE);
    EXPECT_NEAR(body.Position().z, -6, CLOSE);
    EXPECT_EQ(agent.Velocity(), glm::vec3(0));

    machine->SetTrigger("walk");
    Steps(1);
    for (int frame = 0; frame < 20; ++frame) {
        const glm::vec3 before = body.Position();
        Steps(1);
        EXPECT_NEAR(body.Position().z - before.z, STRIDE * FRAME, CLOSE);
        EXPECT_NEAR(body.Position().x, -4, CLOSE);
        EXPECT_NEAR(body.Position().y, testing::Terrain::Height(-4), 0.15f); // on the ground
        EXPECT_NEAR(agent.Velocity().z, STRIDE, 1e-3f);
    }
    EXPECT_EQ(body.Position(), agent.NextPosition());
    // The walk runs into the wall, which holds the body back: the mesh keeps it.
    Steps(40);
    EXPECT_LT(body.Position().z, -testing::Terrain::WALL_THICKNESS / 2);
}

} // namespace
} // namespace engine
