// Particles: sparks, dust, confetti and glows, emitted from a shape and drawn as sprites facing the camera.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/animation/Curve.h"
#include "engine/core/Color.h"
#include "engine/render/Gradient.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class Mesh;

enum class EmitShape : std::uint8_t {
    POINT,  // from the node's origin
    BOX,    // anywhere inside a box of `shapeSize` around the origin
    CIRCLE, // inside a circle of radius `shapeSize.x` in the x-y plane, moving outwards
    MESH,   // from the surface of the emit mesh, along its faces' normals
};
ENGINE_ENUM(EmitShape, POINT, BOX, CIRCLE, MESH)

enum class SimulationSpace : std::uint8_t {
    LOCAL, // particles move with their node
    WORLD, // once emitted, particles stay where they are in the world
};
ENGINE_ENUM(SimulationSpace, LOCAL, WORLD)

/// A burst of `count` particles `time` seconds into each cycle.
struct ParticleBurst {
    float time = 0;
    int count = 10;

    static void Describe(Description<ParticleBurst>& type);
};

/// Emits over `duration` seconds at `rate` particles a second plus its bursts, again and again when looping.
/// Each particle draws a lifetime, speed, size and rotation from its ranges (min, max) and then moves under
/// `gravity`, its size scaled by `sizeOverLifetime` and its colour multiplied by `colorOverLifetime` (both over its
/// life, 0..1). Sizes and distances are in the units of its space: the world's, or its node's in LOCAL space, so a
/// system under an interface canvas is measured like the interface. It advances in the update phase by scaled time
/// times its simulation speed; random draws come from the engine's seeded numbers.
class ParticleSystem : public Renderer {
public:
    static void Describe(Description<ParticleSystem>& type);

    void Play();
    /// Stops emitting; what is alive lives on, unless `clear` is set.
    void Stop(bool clear = false);
    void Clear();
    /// Emits now, whether playing or not.
    void Emit(int count);
    bool IsPlaying() const { return playing; }
    /// Playing, or with particles still alive.
    bool IsAlive() const { return playing || !particles.empty(); }
    std::size_t AliveCount() const { return particles.size(); }
    /// Runs the simulation by `seconds` (times the simulation speed), as a frame does.
    void Simulate(float seconds);

    float SimulationSpeed() const { return simulationSpeed; }
    void SetSimulationSpeed(float speed) { simulationSpeed = speed; }

    const std::shared_ptr<Sprite>& GetSprite() const { return sprite; }
    void SetSprite(std::shared_ptr<Sprite> value) { sprite = std::move(value); }
    const std::shared_ptr<Mesh>& EmitMesh() const { return emitMesh; }
    void SetEmitMesh(std::shared_ptr<Mesh> mesh);

    float duration = 5;
    bool looping = true;
    bool playOnEnable = true;
    float rate = 10;
    std::vector<ParticleBurst> bursts;
    int maxParticles = 1000;
    EmitShape shape = EmitShape::POINT;
    glm::vec3 shapeSize{1, 1, 1};
    /// The direction of emission from a point or box, and the half-angle (degrees) of the cone around it.
    glm::vec3 direction{0, 1, 0};
    float spread = 180;
    /// Keeps directions in the x-y plane, as a flat scene wants.
    bool planar = true;
    glm::vec2 lifetime{1, 1};
    glm::vec2 speed{1, 1};
    glm::vec2 size{0.1f, 0.1f};
    /// Degrees at birth, and degrees a second.
    glm::vec2 rotation{0, 0};
    glm::vec2 spin{0, 0};
    Color color = Color::White();
    glm::vec3 gravity{0, 0, 0};
    SimulationSpace space = SimulationSpace::LOCAL;
    Curve sizeOverLifetime;
    Gradient colorOverLifetime;

    /// One live particle, in the system's space.
    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        float age;
        float lifetime;
        float size;
        float rotation;
        float spin;
    };
    std::span<const Particle> Particles() const { return particles; }

    void Collect(RenderContext& context) override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Spawn(const glm::mat4& toWorld);
    glm::vec3 Direction();
    void PrepareMesh();

    std::vector<Particle> particles;
    std::shared_ptr<Sprite> sprite;
    std::shared_ptr<Mesh> emitMesh;
    std::vector<float> meshAreas; // running sums of triangle areas
    float simulationSpeed = 1;
    bool playing = false;
    bool started = false;
    float cycleTime = 0;
    float emitDebt = 0;
};

} // namespace engine
