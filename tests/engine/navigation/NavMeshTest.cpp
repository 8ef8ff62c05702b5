#include <cmath>

#include <gtest/gtest.h>

#include "Terrain.h"
#include "engine/core/EngineFixture.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"

namespace engine {
namespace {

using testing::EngineFixture;
using testing::Terrain;

// Height is voxelised in tenths.
constexpr float HEIGHT_SLACK = 0.15f;

const glm::vec3 SOUTH{0, 0, -8};
const glm::vec3 NORTH{0, 0, 8};

// True when some stretch of the path runs through the wall's line within `reach` of x = `x`.
bool CrossesNear(const NavMeshPath& path, float x, float reach) {
    for (std::size_t i = 1; i < path.corners.size(); ++i) {
        const glm::vec3 a = path.corners[i - 1];
        const glm::vec3 b = path.corners[i];
        if ((a.z < 0) == (b.z < 0)) continue;
        const float at = a.x + (b.x - a.x) * (0 - a.z) / (b.z - a.z);
        if (std::abs(at - x) <= reach) return true;
    }
    return false;
}

class NavMeshTest : public EngineFixture {
protected:
    Scene scene{"Navigation"};
    Terrain terrain{scene};
};

TEST(NavMeshSurface, BuildsForTheFirstWhoAsksBeforeTheSceneStarts) {
    Engine engine(EngineOptions{.headless = true, .fixedFrameSeconds = testing::FRAME_SECONDS, .seed = 7});
    Scene scene{"Navigation"};
    // The surface is switched on before the ground below it, as in a scene that is loading.
    Node& root = scene.AddRoot("World");
    root.SetActive(false);
    Terrain terrain(scene, false);
    terrain.root.SetParent(&root);
    root.SetActive(true);
    Node& goat = scene.AddRoot("Goat");
    auto& agent = goat.AddComponent<NavMeshAgent>();
    EXPECT_TRUE(agent.Warp({5, 0, -5}));
    const std::uint64_t built = NavMesh::Version();
    engine.Step();
    engine.Step();
    EXPECT_EQ(NavMesh::Version(), built); // not built again when the scene starts
    EXPECT_TRUE(agent.SetDestination(NORTH));
}

TEST_F(NavMeshTest, NearestPointsLieOnTheGroundAndNothingIsNearFarAway) {
    ASSERT_TRUE(NavMesh::Exists());
    const auto hit = NavMesh::SamplePosition({8, 5, 3}, 10);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->position.x, 8, 0.01f);
    EXPECT_NEAR(hit->position.y, Terrain::Height(8), HEIGHT_SLACK);
    EXPECT_NEAR(hit->distance, 5 - Terrain::Height(8), HEIGHT_SLACK);

    EXPECT_FALSE(NavMesh::SamplePosition({8, 5, 3}, 2)); // too far above
    EXPECT_FALSE(NavMesh::SamplePosition({50, 0, 0}, 10));
    EXPECT_FALSE(NavMesh::SamplePosition({NAN, 0, 0}, 10));
    // The wall is no ground: the nearest ground lies beside it, the agent's radius away at least.
    const auto wall = NavMesh::SamplePosition({4, Terrain::Height(4) + 0.1f, 0}, 3);
    ASSERT_TRUE(wall);
    EXPECT_GE(std::abs(wall->position.z), Terrain::WALL_THICKNESS / 2 + 0.3f);
}

TEST_F(NavMeshTest, AWayRunsThroughTheGapAndRoundTheWallWhenAnObstacleFillsIt) {
    const NavMeshPath open = NavMesh::CalculatePath(SOUTH, NORTH);
    ASSERT_EQ(open.status, PathStatus::COMPLETE);
    EXPECT_NEAR(open.Length(), 16, 0.5f);
    EXPECT_TRUE(CrossesNear(open, 0, Terrain::GAP));

    Node& cart = scene.AddRoot("Cart");
    cart.SetPosition({0, 0.5f, 0});
    auto& obstacle = cart.AddComponent<NavMeshObstacle>();
    obstacle.SetSize({3.5f, 2, 1});
    Steps(1); // the mesh changes in the frame
    const NavMeshPath round = NavMesh::CalculatePath(SOUTH, NORTH);
    ASSERT_EQ(round.status, PathStatus::COMPLETE);
    EXPECT_GT(round.Length(), 2 * std::hypot(Terrain::WALL_END, 8.0f) - 1);
    EXPECT_FALSE(CrossesNear(round, 0, Terrain::WALL_END));

    obstacle.SetEnabled(false);
    Steps(1);
    EXPECT_NEAR(NavMesh::CalculatePath(SOUTH, NORTH).Length(), open.Length(), 0.01f);
}

TEST_F(NavMeshTest, ABuildFromSceneryAsItWasGivesTheSameMeshAndChangedSceneryIsBuiltAnew) {
    const NavMeshPath open = NavMesh::CalculatePath(SOUTH, NORTH);
    ASSERT_EQ(open.status, PathStatus::COMPLETE);

    // The east wall stretched across the gap: the way goes round its far end.
    Node& east = *terrain.root.FindChild("EastWall");
    auto& wall = *east.GetComponent<BoxCollider>();
    const float middle = (Terrain::WALL_END - Terrain::GAP) / 2;
    east.SetPosition({middle, Terrain::Height(middle) + 1, 0});
    wall.SetSize({Terrain::WALL_END + Terrain::GAP, 3, Terrain::WALL_THICKNESS});
    ASSERT_TRUE(terrain.surface->Build());
    EXPECT_FALSE(CrossesNear(NavMesh::CalculatePath(SOUTH, NORTH), 0, Terrain::GAP));

    // Put back as it was, the scenery gives back the very same mesh, which obstacles still carve.
    east.SetPosition({(Terrain::GAP + Terrain::WALL_END) / 2, Terrain::Height(3.75f) + 1, 0});
    wall.SetSize({Terrain::WALL_END - Terrain::GAP, 3, Terrain::WALL_THICKNESS});
    ASSERT_TRUE(terrain.surface->Build());
    const NavMeshPath again = NavMesh::CalculatePath(SOUTH, NORTH);
    EXPECT_EQ(again.status, open.status);
    EXPECT_EQ(again.corners, open.corners);
    Node& cart = scene.AddRoot("Cart");
    cart.SetPosition({0, 0.5f, 0});
    cart.AddComponent<NavMeshObstacle>().SetSize({3.5f, 2, 1});
    Steps(1);
    EXPECT_FALSE(CrossesNear(NavMesh::CalculatePath(SOUTH, NORTH), 0, Terrain::WALL_END));
}

TEST_F(NavMeshTest, ObstaclesTurnWithTheirNodes) {
    // A long thin box turned 30 degrees: the point along its turned length is cut away, the point mirrored
    // across its unturned length is not.
    Node& log = scene.AddRoot("Log");
    log.SetPosition({0, 0, 6});
    log.SetLocalEulerAngles({0, 30, 0});
    log.AddComponent<NavMeshObstacle>().SetSize({0.6f, 2, 6});
    Steps(1);
    const float along = 2.5f;
    const float x = along * std::sin(glm::radians(30.0f));
    const glm::vec3 onLog{x, Terrain::Height(x), 6 + along * std::cos(glm::radians(30.0f))};
    const glm::vec3 mirrored{-x, Terrain::Height(-x), onLog.z};
    EXPECT_GT(NavMesh::SamplePosition(onLog, 3)->distance, 0.5f);
    EXPECT_LT(NavMesh::SamplePosition(mirrored, 3)->distance, HEIGHT_SLACK);
}

TEST_F(NavMeshTest, AWarpLandsOnTheMeshOrFailsAndChangesNothing) {
    Node& goat = scene.AddRoot("Goat");
    goat.SetPosition({-8, 0, -8});
    auto& agent = goat.AddComponent<NavMeshAgent>();
    ASSERT_TRUE(agent.IsOnNavMesh());

    EXPECT_TRUE(agent.Warp({5, 2, 5}));
    EXPECT_NEAR(goat.Position().y, Terrain::Height(5), HEIGHT_SLACK);
    EXPECT_EQ(goat.Position(), agent.NextPosition());

    agent.SetDestination(SOUTH);
    for (const glm::vec3 away : {glm::vec3(10000, 10000, 10000), glm::vec3(5, NAN, 5), glm::vec3(40, 0, 0)}) {
        EXPECT_FALSE(agent.Warp(away));
        EXPECT_NEAR(goat.Position().x, 5, 0.01f);
        EXPECT_TRUE(agent.HasPath());
    }

    // Switched on off the mesh, an agent stands nowhere and plans nothing until warped.
    Node& stray = scene.AddRoot("Stray");
    stray.SetPosition({0, 0, 40});
    auto& lost = stray.AddComponent<NavMeshAgent>();
    EXPECT_FALSE(lost.IsOnNavMesh());
    EXPECT_FALSE(lost.SetDestination(NORTH));
    EXPECT_TRUE(lost.Warp({0, 0, -5}));
    EXPECT_TRUE(lost.SetDestination(NORTH));
}

TEST_F(NavMeshTest, AnAgentKnowsItsWayAtOnceWalksRoundTheWallAndStops) {
    Node& goat = scene.AddRoot("Goat");
    goat.SetPosition({-3, 0, -8});
    auto& agent = goat.AddComponent<NavMeshAgent>();
    agent.SetSpeed(2);
    agent.SetStoppingDistance(0.5f);
    Node& cart = scene.AddRoot("Cart");
    cart.SetPosition({0, 0.5f, 0});
    cart.AddComponent<NavMeshObstacle>().SetSize({3.5f, 2, 1});
    Steps(1);

    ASSERT_TRUE(agent.SetDestination({-3, 0, 8}));
    ASSERT_TRUE(agent.HasPath());
    const float planned = agent.RemainingDistance();
    EXPECT_GT(planned, 16.5f); // round the west end of the wall
    EXPECT_LT(agent.SteeringTarget().x, -Terrain::WALL_END);
    EXPECT_GT(agent.DesiredVelocity().x, 0.5f * -agent.Speed());

    float walked = 0;
    glm::vec3 last = goat.Position();
    for (int frame = 0; frame < 200 && agent.RemainingDistance() > agent.StoppingDistance(); ++frame) {
        Steps(1);
        const glm::vec3 now = goat.Position();
        walked += glm::distance(now, last);
        last = now;
        ASSERT_FALSE(std::abs(now.z) < Terrain::WALL_THICKNESS / 2 && std::abs(now.x) < Terrain::WALL_END)
            << "through the wall at " << now.x;
        ASSERT_LE(glm::length(agent.Velocity()), agent.Speed() + 1e-3f);
    }
    EXPECT_NEAR(agent.RemainingDistance(), agent.StoppingDistance(), 0.01f);
    EXPECT_NEAR(walked, planned - agent.StoppingDistance(), 0.5f);
    Steps(5);
    EXPECT_EQ(goat.Position(), last);
    EXPECT_EQ(agent.Velocity(), glm::vec3(0));
    // It turned to face the way it went, north.
    EXPECT_NEAR(goat.Forward().z, 1, 0.2f);
}

TEST_F(NavMeshTest, AnAgentPlansAgainWhenAnObstacleFillsItsWay) {
    Node& goat = scene.AddRoot("Goat");
    goat.SetPosition(SOUTH);
    auto& agent = goat.AddComponent<NavMeshAgent>();
    agent.SetUpdatePosition(false); // it stands still and only plans
    ASSERT_TRUE(agent.SetDestination(NORTH));
    EXPECT_NEAR(agent.RemainingDistance(), 16, 0.5f);

    Node& cart = scene.AddRoot("Cart");
    cart.SetPosition({0, 0.5f, 0});
    cart.AddComponent<NavMeshObstacle>().SetSize({3.5f, 2, 1});
    Steps(1);
    ASSERT_TRUE(agent.HasPath());
    EXPECT_GT(agent.RemainingDistance(), 2 * std::hypot(Terrain::WALL_END, 8.0f) - 1);
    EXPECT_NEAR(agent.Destination().z, NORTH.z, 0.01f);
    EXPECT_EQ(goat.Position(), SOUTH);

    // Moving the cart aside opens the gap again.
    cart.SetPosition({0, 0.5f, 4});
    Steps(1);
    EXPECT_NEAR(agent.RemainingDistance(), 16, 1.5f);
}

} // namespace
} // namespace engine
