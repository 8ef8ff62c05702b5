#include "RenderTest.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"

namespace engine::test {
namespace {

class ParticleTest : public FlatSceneRenderTest {
protected:
    ParticleSystem& AddSystem() {
        auto& system = Add("Particles").AddComponent<ParticleSystem>();
        system.Stop(true);
        return system;
    }

    /// Runs `seconds` in steps of a tenth.
    static void Run(ParticleSystem& system, float seconds) {
        for (int step = 0; step < static_cast<int>(std::lround(seconds * 10)); ++step) system.Simulate(0.1f);
    }
};

TEST_F(ParticleTest, EmitsAtItsRateAndBurstsThenDiesOut) {
    auto& system = AddSystem();
    system.looping = false;
    system.duration = 1;
    system.rate = 10;
    system.lifetime = {0.35f, 0.35f};
    system.bursts = {{0, 20}};
    system.Play();
    system.Simulate(0.1f);
    EXPECT_EQ(system.AliveCount(), 21u); // the burst at the start, and one from the rate
    Run(system, 0.9f);
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_TRUE(system.IsAlive());
    EXPECT_EQ(system.AliveCount(), 4u); // the rate's last ones, each living 0.35 s
    Run(system, 0.4f);
    EXPECT_FALSE(system.IsAlive());

    // Looping bursts again every cycle; twice the simulation speed is twice the cycles.
    system.looping = true;
    system.rate = 0;
    system.bursts = {{0.5f, 3}};
    system.lifetime = {100, 100};
    system.SetSimulationSpeed(2);
    system.Play();
    Run(system, 2);
    EXPECT_EQ(system.AliveCount(), 12u);
    system.maxParticles = 13;
    Run(system, 0.5f);
    EXPECT_EQ(system.AliveCount(), 13u);
    system.Stop();
    EXPECT_TRUE(system.IsAlive());
    system.Stop(true);
    EXPECT_FALSE(system.IsAlive());
}

TEST_F(ParticleTest, ShapesPlaceAndAimWhatTheyEmit) {
    auto& system = AddSystem();
    system.speed = {2, 2};
    system.lifetime = {10, 10};

    system.shape = EmitShape::CIRCLE;
    system.shapeSize = {0.5f, 0, 0};
    system.Emit(200);
    for (const auto& particle : system.Particles()) {
        EXPECT_LE(glm::length(particle.position), 0.5f + 1e-5f);
        EXPECT_NEAR(glm::length(particle.velocity), 2, 1e-4);
        EXPECT_GE(glm::dot(particle.position, particle.velocity), 0) << "outwards";
    }

    system.Clear();
    system.shape = EmitShape::POINT;
    system.direction = {0, 1, 0};
    system.spread = 30;
    system.Emit(200);
    for (const auto& particle : system.Particles()) {
        EXPECT_EQ(particle.position, glm::vec3(0));
        EXPECT_EQ(particle.velocity.z, 0);
        EXPECT_GE(particle.velocity.y / 2, std::cos(glm::radians(30.0f)) - 1e-4f) << "within the cone";
    }

    // A mesh emits from its surface, along the faces' normals: here a unit square in the x-z plane facing up.
    auto floor = std::make_shared<Mesh>();
    floor->positions = {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}};
    floor->indices = {0, 1, 2, 0, 2, 3};
    system.Clear();
    system.shape = EmitShape::MESH;
    system.SetEmitMesh(floor);
    system.Emit(200);
    for (const auto& particle : system.Particles()) {
        EXPECT_NEAR(particle.position.y, 0, 1e-6);
        EXPECT_TRUE(particle.position.x >= 0 && particle.position.x <= 1 && particle.position.z >= 0 &&
                    particle.position.z <= 1);
        EXPECT_NEAR(particle.velocity.y, 2, 1e-4);
    }
}

TEST_F(ParticleTest, WorldSpaceParticlesStayBehindAMovingEmitter) {
    auto& local = AddSystem();
    auto& world = AddSystem();
    world.space = SimulationSpace::WORLD;
    for (ParticleSystem* system : {&local, &world}) {
        system->speed = {0, 0};
        system->size = {0.4f, 0.4f};
        system->lifetime = {10, 10};
        system->Emit(1);
        system->GetNode().SetLocalPosition({0.5f, 0, 0});
    }
    world.color = {0, 1, 0, 1};
    local.colorOverLifetime = Gradient({1, 0, 0, 1}, {0, 0, 1, 1});
    local.Simulate(5); // half its life: half red, half blue
    RenderSystem::RenderFrame();
    const Picture picture = Graphics::ReadPixels();
    EXPECT_TRUE(Near(Under(picture, {0.5f, 0, 0}), {128, 0, 128, 255}, 3));
    EXPECT_EQ(Under(picture, {0, 0, 0}), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(Graphics::DrawCalls(), 1);
}

TEST_F(ParticleTest, LinesRunThroughTheirPointsAtTheirWidth) {
    auto& line = Add("Line").AddComponent<LineRenderer>();
    line.SetPoints({{-0.6f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.8f, 0}});
    line.SetWidth(0.2f);
    line.SetColors(Gradient({1, 0, 0, 1}, {0, 0, 1, 1}));
    RenderSystem::RenderFrame();
    const Picture picture = Graphics::ReadPixels();
    Keep(picture, "line");
    // 2.4 long: a twentieth of a unit from the start is red with a trace of blue.
    EXPECT_TRUE(Near(Under(picture, {-0.55f, -0.5f, 0}), {250, 0, 5, 255}, 3));
    EXPECT_EQ(Under(picture, {-0.55f, -0.35f, 0}), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(Under(picture, {0, -0.42f, 0}).at(3), 255);
    EXPECT_EQ(Under(picture, {0, -0.38f, 0}), (Rgba{0, 0, 0, 255}));
    // The corner keeps its width on the outside: the mitred tip covers (0.58, -0.58).
    EXPECT_NE(Under(picture, {0.58f, -0.58f, 0}), (Rgba{0, 0, 0, 255}));
    EXPECT_TRUE(Near(Under(picture, {0.5f, 0.75f, 0}), {5, 0, 250, 255}, 3));
}

} // namespace
} // namespace engine::test
