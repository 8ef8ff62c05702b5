// A character's look as cutscenes and clips ask for it by name: it warms up toward what it is shown, level with the
// head unless asked to look up, cools down when told to stop, and ends by itself for what stands too close.
#include <gtest/gtest.h>

#include "engine/animation/Animated.h"
#include "engine/animation/LookAt.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/TypeInfo.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "world/agents/AgentLookAt.h"

namespace brindlemoor {
namespace {

class AgentLookAtTest : public engine::testing::EngineFixture {
protected:
    AgentLookAtTest() : character(scene.AddRoot("Character")), head(character.AddChild("Head")) {
        head.SetLocalPosition({0, 1.6f, 0});
        solver = &character.AddComponent<engine::LookAt>();
        look = &character.AddComponent<AgentLookAt>();
        const auto* described = engine::TypeInfo::Find("AgentLookAt");
        described->FindField("head")->Set(described->Self(*look), engine::Ref<engine::Node>(&head));
        Steps(1);
    }

    engine::Node& Mark(glm::vec3 at) {
        engine::Node& mark = scene.AddRoot("Mark");
        mark.SetPosition(at);
        return mark;
    }

    engine::Scene scene{"Look"};
    engine::Node& character;
    engine::Node& head;
    engine::LookAt* solver = nullptr;
    AgentLookAt* look = nullptr;
};

TEST_F(AgentLookAtTest, ALookAskedForByNameWarmsUpLevelWithTheHeadAndCoolsDownWhenEnded) {
    ASSERT_TRUE(engine::detail::CallOperation(character, "SetTarget", engine::Argument(&Mark({0, 4, 5}))));
    Steps(3); // 0.3 s of the 0.6 it takes to warm up
    EXPECT_NEAR(look->Weight(), 0.5f, 0.01f);
    Steps(5);
    EXPECT_FLOAT_EQ(solver->Weight(), 1);
    EXPECT_NEAR(solver->Target().y, 1.6f, 0.01f) << "level with the head";
    EXPECT_GT(solver->Target().z, 0.5f);

    ASSERT_TRUE(engine::detail::CallOperation(character, "SetIdle", engine::Argument{}));
    Steps(3);
    EXPECT_NEAR(look->Weight(), 0, 1e-4f) << "0.3 s to cool down";

    ASSERT_TRUE(engine::detail::CallOperation(character, "SetTargetUpDown", engine::Argument(&Mark({0, 6, 5}))));
    Steps(8);
    EXPECT_GT(solver->Target().y, 2) << "looking up to it";
}

TEST_F(AgentLookAtTest, SomethingCloserThanTwoToTheHeadEndsTheLookAtOnce) {
    look->SetTarget(head.Position() + glm::vec3(0, 0, 1.5f), false);
    EXPECT_TRUE(look->Looking());
    Steps(1);
    EXPECT_FALSE(look->Looking());
    EXPECT_FLOAT_EQ(look->Weight(), 0);
}

} // namespace
} // namespace brindlemoor
