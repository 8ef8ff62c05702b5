/*
 * Pins down the behaviour of a character's area geometry and of agent components that lack what
 * they would normally work with. The first two tests call static helpers on plain corner lists,
 * where no scene is needed. The others build a small scene by hand inside a headless engine, add
 * the components to bare nodes, and check what direct calls return or leave unchanged. No test
 * here runs frames, so each result is the immediate effect of the calls.
 */
#include <gtest/gtest.h>

#include "engine/core/EngineFixture.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "world/agents/AgentAnimal.h"
#include "world/agents/AgentBase.h"
#include "world/map/World.h"

namespace brindlemoor {
namespace {

// Corners in order round a 4 by 4 square lying at y = 0.
const std::vector<glm::vec3> SQUARE{{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {0, 0, 4}};

TEST(AgentBase, APointIsInsideAnAreaByItsGroundAloneWithHalfOpenEdges) {
    struct Case {
        glm::vec3 point;
        bool inside;
    };
    // Height is ignored, so y = 7 still counts as inside. Of the two edges tried, z = 0 belongs to
    // the area and z = 4 does not.
    for (const Case& c : {Case{{2, 7, 2}, true}, Case{{5, 0, 2}, false}, Case{{2, 0, 4}, false}, Case{{2, 0, 0}, true},
                          Case{{-0.01f, 0, 2}, false}})
        EXPECT_EQ(AgentBase::ContainsPoint(&SQUARE, c.point), c.inside)
            << c.point.x << " " << c.point.y << " " << c.point.z;
    EXPECT_FALSE(AgentBase::ContainsPoint(nullptr, {2, 0, 2}));
}

TEST(AgentBase, RandomPointsFallInsideAndAFlatAreaGivesOneOfItsCorners) {
    engine::Engine engine(engine::EngineOptions{.headless = true, .fixedFrameSeconds = 0.1, .seed = 3});
    for (int i = 0; i < 50; ++i) {
        const glm::vec3 point = AgentBase::GetRandomPoint(&SQUARE);
        // A draw landing exactly on z = 4 would fail here, because that edge counts as outside.
        EXPECT_TRUE(AgentBase::ContainsPoint(&SQUARE, point));
        EXPECT_EQ(point.y, 0);
    }
    // All corners share z = 2, so the area has no surface. The exact search below accepts only a
    // listed corner: a point between them, such as {1.5, 1, 2}, would fail.
    const std::vector<glm::vec3> line{{0, 1, 2}, {3, 1, 2}, {6, 1, 2}};
    const glm::vec3 corner = AgentBase::GetRandomPoint(&line);
    EXPECT_NE(std::find(line.begin(), line.end(), corner), line.end());
    const std::vector<glm::vec3> none;
    EXPECT_EQ(AgentBase::GetRandomPoint(&none), glm::vec3(0));
    const engine::Bounds zero = AgentBase::GetBounds(none);
    EXPECT_EQ(zero.min, glm::vec3(0));
    EXPECT_EQ(zero.max, glm::vec3(0));
    const engine::Bounds square = AgentBase::GetBounds(SQUARE);
    EXPECT_EQ(square.min, glm::vec3(0));
    // The bounds include the far corner, although ContainsPoint leaves the z = 4 edge out.
    EXPECT_EQ(square.max, glm::vec3(4, 0, 4));
}

// No quest model holds the animal: it has no slot, so no area to choose or wander in, and it stays where it was
// placed instead of wandering to the origin.
TEST(AgentAnimal, WithoutAModelItHasNoAreaAndStaysPut) {
    engine::Engine engine(engine::EngineOptions{.headless = true, .fixedFrameSeconds = 0.1, .seed = 3});
    engine::Node& goat = engine::Scenes::Create("field").AddRoot("Goat");
    // Placed off the origin, so that moving to the zero RandomPoint returns would show in the
    // position check.
    goat.SetPosition({5, 0, 5});
    goat.AddComponent<engine::NavMeshAgent>();
    auto& animal = goat.AddComponent<AgentAnimal>();
    animal.Init(nullptr);
    EXPECT_EQ(animal.Area(), nullptr);
    animal.SetArea("default");
    // The requested name is dropped, not kept for later.
    EXPECT_TRUE(animal.AreaName().empty());
    animal.GotoNextPoint(360);
    EXPECT_EQ(animal.RandomPoint(), glm::vec3(0));
    EXPECT_EQ(goat.Position(), glm::vec3(5, 0, 5));
    // WALKING is reported even with nowhere to go, so the state alone does not prove movement.
    EXPECT_EQ(animal.State(), AgentState::WALKING);
}

TEST(AgentBase, WithoutAnAnimatorTheQuestsCallsChangeNothing) {
    engine::Engine engine(engine::EngineOptions{.headless = true, .fixedFrameSeconds = 0.1, .seed = 3});
    auto& sign = engine::Scenes::Create("field").AddRoot("Sign").AddComponent<AgentGeneric>();
    sign.SetTrigger("hit");
    sign.SetBool("open", true);
    sign.SetFloat("speed", 1);
    sign.SetState("Broken");
    sign.OnAnimatorEvent("landed");
    EXPECT_EQ(sign.Animator(), nullptr);
    EXPECT_EQ(sign.ModelObject(), nullptr);
    EXPECT_FALSE(sign.OnClick({}));
}

TEST(AgentBase, TheWorldFindsItsFirstCharacterOfAClassAndNothingForOtherNames) {
    engine::Engine engine(engine::EngineOptions{.headless = true, .fixedFrameSeconds = 0.1, .seed = 3});
    engine::Scene& scene = engine::Scenes::Create("field");
    World& world = scene.AddRoot("World").AddComponent<World>();
    auto& sign = scene.AddRoot("Sign").AddComponent<AgentGeneric>();
    engine::Node& goat = scene.AddRoot("Goat");
    goat.AddComponent<engine::NavMeshAgent>();
    auto& animal = goat.AddComponent<AgentAnimal>();
    struct Case {
        std::string_view name;
        const AgentBase* found;
    };
    // "AgentBase" matches derived classes too, and the sign wins because it was added before the
    // goat. "World" names a component that is in the scene but is no agent, so it finds nothing.
    for (const Case& c : {Case{"AgentAnimal", &animal}, Case{"AgentGeneric", &sign}, Case{"AgentBase", &sign},
                          Case{"", nullptr}, Case{"World", nullptr}, Case{"AgentNobody", nullptr}})
        EXPECT_EQ(world.GetAgentByType(c.name), c.found) << c.name;
}

} // namespace
} // namespace brindlemoor
