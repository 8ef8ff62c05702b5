/*
 * Simulates particles on the processor and draws each as a quad facing the camera. Update hands
 * the frame's time to Simulate, which first ages and moves the living, then walks through the
 * emission cycle and calls Spawn for the rate and the bursts; Collect turns what is left into
 * quads. Stopping ends emission alone, so living particles run out their time unless cleared.
 * Positions and velocities are kept in world or node space, as `space` says, and Spawn and Collect
 * must agree on it.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/core/Time.h"
#include "engine/render/Mesh.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/system/Random.h"

namespace engine {
namespace {

// A range with equal ends takes no random number, so it gives its exact value and leaves the
// sequence untouched.
float Between(glm::vec2 range) {
    return range.x == range.y ? range.x : EffectsRandom().Range(range.x, range.y);
}

/// Two unit vectors perpendicular to `axis` and to each other.
std::pair<glm::vec3, glm::vec3> Basis(const glm::vec3& axis) {
    // A helper nearly parallel to the axis would give a cross product near zero. For the axis (0,
    // 1, 0) the helper is (1, 0, 0), and the pair is (0, 0, -1) and (-1, 0, 0).
    const glm::vec3 helper = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 first = glm::normalize(glm::cross(axis, helper));
    return {first, glm::cross(axis, first)};
}

} // namespace

void ParticleBurst::Describe(Description<ParticleBurst>& type) {
    type.Field("time", &ParticleBurst::time);
    type.Field("count", &ParticleBurst::count);
}

void ParticleSystem::Describe(Description<ParticleSystem>& type) {
    type.Base<Renderer>();
    type.Field("sprite", &ParticleSystem::sprite);
    type.Field("duration", &ParticleSystem::duration);
    type.Field("looping", &ParticleSystem::looping);
    type.Field("playOnEnable", &ParticleSystem::playOnEnable);
    type.Field("rate", &ParticleSystem::rate);
    type.Field("bursts", &ParticleSystem::bursts);
    type.Field("maxParticles", &ParticleSystem::maxParticles);
    type.Field("shape", &ParticleSystem::shape);
    type.Field("shapeSize", &ParticleSystem::shapeSize);
    type.Field("direction", &ParticleSystem::direction);
    type.Field("spread", &ParticleSystem::spread);
    type.Field("planar", &ParticleSystem::planar);
    type.Field("lifetime", &ParticleSystem::lifetime);
    type.Field("speed", &ParticleSystem::speed);
    type.Field("size", &ParticleSystem::size);
    type.Field("rotation", &ParticleSystem::rotation);
    type.Field("spin", &ParticleSystem::spin);
    type.Field("color", &ParticleSystem::color);
    type.Field("gravity", &ParticleSystem::gravity);
    type.Field("space", &ParticleSystem::space);
    type.Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime);
    type.Field("colorOverLifetime", &ParticleSystem::colorOverLifetime);
    type.Property("simulationSpeed", &ParticleSystem::SimulationSpeed, &ParticleSystem::SetSimulationSpeed);
    type.Operation("Play", &ParticleSystem::Play);
    type.Operation("Stop", &ParticleSystem::Stop);
    type.Operation("Clear", &ParticleSystem::Clear);
}
ENGINE_REGISTER(ParticleSystem);

void ParticleSystem::OnEnable() {
    if (playOnEnable && !started) Play();
}

void ParticleSystem::Update() {
    Simulate(Time::DeltaTime());
}

void ParticleSystem::Play() {
    started = true;
    playing = true;
    cycleTime = 0;
    emitDebt = 0;
    particles.reserve(static_cast<std::size_t>(std::max(maxParticles, 0)));
}

void ParticleSystem::Stop(bool clear) {
    playing = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() {
    particles.clear();
}

void ParticleSystem::SetEmitMesh(std::shared_ptr<Mesh> mesh) {
    emitMesh = std::move(mesh);
    meshAreas.clear();
}

void ParticleSystem::Emit(int count) {
    const glm::mat4& toWorld = GetNode().LocalToWorld();
    for (int i = 0; i < count; ++i) Spawn(toWorld);
}

glm::vec3 ParticleSystem::Direction() {
    const glm::vec3 axis = glm::length(direction) > 0 ? glm::normalize(direction) : glm::vec3(0, 1, 0);
    const float halfAngle = glm::radians(std::clamp(spread, 0.0f, 180.0f));
    if (planar) {
        // Only the direction's x and y count here: (1, 0, 0) with a spread of 30 gives angles from
        // -30 to 30 degrees.
        const float base = std::atan2(axis.y, axis.x);
        const float angle = base + EffectsRandom().Range(-halfAngle, halfAngle);
        return {std::cos(angle), std::sin(angle), 0};
    }
    // Uniform over the cap of the sphere within the half-angle.
    const float cosine = EffectsRandom().Range(std::cos(halfAngle), 1.0f);
    const float sine = std::sqrt(std::max(0.0f, 1 - cosine * cosine));
    const float around = EffectsRandom().Range(0.0f, glm::two_pi<float>());
    const auto [first, second] = Basis(axis);
    return axis * cosine + (first * std::cos(around) + second * std::sin(around)) * sine;
}

// Running totals of triangle area, kept until SetEmitMesh clears them: areas 1 and 3 are stored as
// 1 and 4.
void ParticleSystem::PrepareMesh() {
    if (!emitMesh || !meshAreas.empty()) return;
    const auto& positions = emitMesh->positions;
    const auto& indices = emitMesh->indices;
    float total = 0;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const auto a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a < positions.size() && b < positions.size() && c < positions.size())
            total += glm::length(glm::cross(positions[b] - positions[a], positions[c] - positions[a])) / 2;
        // Pushed even for a triangle with an index out of range, so that entry i stays triangle i.
        meshAreas.push_back(total);
    }
}

void ParticleSystem::Spawn(const glm::mat4& toWorld) {
    if (static_cast<int>(particles.size()) >= maxParticles) return;
    glm::vec3 position(0);
    glm::vec3 heading(0);
    switch (shape) {
        case EmitShape::POINT: heading = Direction(); break;
        case EmitShape::BOX:
            position = glm::vec3(EffectsRandom().Range(-0.5f, 0.5f), EffectsRandom().Range(-0.5f, 0.5f),
                                 EffectsRandom().Range(-0.5f, 0.5f)) *
                       shapeSize;
            if (planar) position.z = 0;
            heading = Direction();
            break;
        case EmitShape::CIRCLE: {
            const float angle = EffectsRandom().Range(0.0f, glm::two_pi<float>());
            // The square root spreads points evenly over the disc: a quarter of the area lies
            // within half the radius, and a value of 0.25 gives just that radius.
            const float radius = shapeSize.x * std::sqrt(EffectsRandom().Value());
            heading = {std::cos(angle), std::sin(angle), 0};
            position = heading * radius;
            break;
        }
        case EmitShape::MESH: {
            PrepareMesh();
            if (meshAreas.empty() || meshAreas.back() <= 0) {
                heading = Direction();
                break;
            }
            // A triangle by its share of the area, then a point evenly inside it.
            const float pick = EffectsRandom().Range(0.0f, meshAreas.back());
            // The first total not below the pick: with totals 1 and 4, a pick of 2.5 finds
            // triangle 1, which is hit three times in four.
            const auto triangle = static_cast<std::size_t>(std::lower_bound(meshAreas.begin(), meshAreas.end(), pick) -
                                                           meshAreas.begin());
            const auto& positions = emitMesh->positions;
            const auto& indices = emitMesh->indices;
            const glm::vec3 a = positions[indices[triangle * 3]], b = positions[indices[triangle * 3 + 1]],
                            c = positions[indices[triangle * 3 + 2]];
            float u = EffectsRandom().Value(), v = EffectsRandom().Value();
            // u and v cover a parallelogram; its far half is folded back, so (0.75, 0.5) becomes
            // (0.25, 0.5).
            if (u + v > 1) u = 1 - u, v = 1 - v;
            position = a + (b - a) * u + (c - a) * v;
            const glm::vec3 normal = glm::cross(b - a, c - a);
            heading = glm::length(normal) > 0 ? glm::normalize(normal) : Direction();
            break;
        }
    }
    Particle particle;
    particle.velocity = heading * Between(speed);
    particle.position = position;
    // World particles are placed once, at birth, and no longer follow the node. The 3x3 part
    // leaves out its translation but keeps rotation and scale, so a scaled node also scales their
    // speed.
    if (space == SimulationSpace::WORLD) {
        particle.position = glm::vec3(toWorld * glm::vec4(position, 1));
        particle.velocity = glm::mat3(toWorld) * particle.velocity;
    }
    particle.age = 0;
    // Collect divides by the lifetime, so it must stay above 0.
    particle.lifetime = std::max(Between(lifetime), 1e-4f);
    particle.size = Between(size);
    particle.rotation = Between(rotation);
    particle.spin = Between(spin);
    particles.push_back(particle);
}

void ParticleSystem::Simulate(float seconds) {
    const float step = seconds * simulationSpeed;
    if (step <= 0) return;
    // Age first, so that what is born in this step starts at age zero.
    for (std::size_t i = 0; i < particles.size();) {
        Particle& particle = particles[i];
        particle.age += step;
        if (particle.age >= particle.lifetime) {
            // The last particle fills the gap, which is cheap but does not keep the order. `i`
            // stays, so that the moved one is aged too.
            particle = particles.back();
            particles.pop_back();
            continue;
        }
        particle.velocity += gravity * step;
        particle.position += particle.velocity * step;
        particle.rotation += particle.spin * step;
        ++i;
    }
    if (!playing) return;

    const glm::mat4& toWorld = GetNode().LocalToWorld();
    // A cycle of length 0 would leave no room, and the loop below would never use up its time.
    const float cycle = std::max(duration, 1e-3f);
    float from = cycleTime;
    float left = step;
    // With a looping cycle of 1, `from` at 0.9 and 0.3 left, the first pass covers 0.9..1 and the
    // second 0..0.2, so a long step skips no burst.
    while (left > 0 && playing) {
        // Up to the end of the cycle at most, where bursts start again.
        const float room = cycle - from;
        const bool wraps = left >= room;
        const float to = wraps ? cycle : from + left;
        // The fraction is carried over: a rate of 30 over 0.05 seconds makes 1.5, so one particle
        // now and 0.5 kept.
        emitDebt += rate * (to - from);
        for (; emitDebt >= 1; emitDebt -= 1) Spawn(toWorld);
        // The start counts and the end does not, so a burst on the border of two steps fires once,
        // and one at time 0 fires as a cycle begins.
        for (const ParticleBurst& burst : bursts)
            if (burst.time >= from && burst.time < to)
                for (int i = 0; i < burst.count; ++i) Spawn(toWorld);
        left = wraps ? left - room : 0;
        from = to;
        if (wraps) {
            if (looping) {
                from = 0;
            } else {
                playing = false;
            }
        }
    }
    cycleTime = from;
}

void ParticleSystem::Collect(RenderContext& context) {
    if (particles.empty()) return;
    const glm::mat4 cameraToWorld = glm::inverse(context.view.View());
    const glm::vec3 right = glm::normalize(glm::vec3(cameraToWorld[0]));
    const glm::vec3 up = glm::normalize(glm::vec3(cameraToWorld[1]));
    const bool local = space == SimulationSpace::LOCAL;
    const glm::mat4& toWorld = GetNode().LocalToWorld();
    // Quads are built in world space, so a local size needs the node's scale; the x axis stands
    // for all three.
    const float scale = local ? glm::length(glm::vec3(toWorld[0])) : 1.0f;
    const Texture* texture = sprite ? sprite->texture.get() : nullptr;
    const glm::vec4 uv = sprite ? sprite->uv : glm::vec4(0, 1, 1, 0);
    const bool sized = !sizeOverLifetime.Keys().empty();

    const DrawStyle style = Style(texture, nullptr);
    // Room for a quad per particle is taken up front, so each one must fill its four corners.
    auto corners = context.list.AddQuads(style, Key(), static_cast<int>(particles.size()));
    std::size_t index = 0;
    for (const Particle& particle : particles) {
        const float life = particle.age / particle.lifetime;
        const glm::vec3 center = local ? glm::vec3(toWorld * glm::vec4(particle.position, 1)) : particle.position;
        const float half = particle.size * scale * (sized ? sizeOverLifetime.Evaluate(life) : 1.0f) / 2;
        const float angle = glm::radians(particle.rotation);
        // Half the quad's sides, turned in the camera's plane: at 90 degrees `across` points up
        // and `along` to the left.
        const glm::vec3 across = (right * std::cos(angle) + up * std::sin(angle)) * half;
        const glm::vec3 along = (up * std::cos(angle) - right * std::sin(angle)) * half;
        const Color over = colorOverLifetime.Evaluate(life);
        const glm::u8vec4 tint = VertexColor({color.r * over.r, color.g * over.g, color.b * over.b, color.a * over.a});
        if (context.list.ShowsNothing(style, tint)) {
            // Faded out: a quad of no size, which covers no pixel.
            for (int corner = 0; corner < 4; ++corner) corners[index++] = {center, {uv.x, uv.y}, tint, {}};
            continue;
        }
        corners[index++] = {center - across - along, {uv.x, uv.y}, tint, {}};
        corners[index++] = {center + across - along, {uv.z, uv.y}, tint, {}};
        corners[index++] = {center + across + along, {uv.z, uv.w}, tint, {}};
        corners[index++] = {center - across + along, {uv.x, uv.w}, tint, {}};
    }
}

} // namespace engine
