/*
 * Shakes a node by knocking it off its resting position and drawing it back a step per update.
 * Punch moves the node and sets doUpdate, and Update clears the flag once the node is close enough
 * to rest.
 */
#include "board/ScreenShake.h"

#include <glm/geometric.hpp>

#include "engine/core/Description.h"
#include "engine/scene/Node.h"
#include "engine/system/Random.h"

namespace brindlemoor {
namespace {

// Compared with a squared distance, so rest begins about 0.032 units from the core.
constexpr float AT_REST = 0.001f;

// Draws points in a cube until one falls inside the unit sphere, which keeps directions even.
glm::vec3 InsideUnitSphere() {
    auto& random = engine::EffectsRandom();
    while (true) {
        const glm::vec3 point(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f));
        if (glm::dot(point, point) <= 1) return point;
    }
}

} // namespace

void ScreenShake::Describe(engine::Description<ScreenShake>& type) {
    type.Field("intensityCore", &ScreenShake::intensityCore);
    type.Field("recoverySpeed", &ScreenShake::recoverySpeed);
    type.Field("maxDistanceFromOrigin", &ScreenShake::maxDistanceFromOrigin);
}
ENGINE_REGISTER(ScreenShake);

// The position at creation is the one all shakes return to.
void ScreenShake::OnCreate() {
    corePosition = GetNode().LocalPosition();
    doUpdate = true;
}

void ScreenShake::CascadeShake(int cycles, float interval, float intensityMultiplier) {
    if (IsActiveAndEnabled()) StartRoutine(Cascade(cycles, interval, intensityMultiplier));
}

engine::Routine ScreenShake::Cascade(int cycles, float interval, float intensityMultiplier) {
    for (int i = 0; i < cycles; ++i) {
        Punch(intensityMultiplier);
        co_await engine::Seconds{interval};
    }
}

void ScreenShake::Punch(float intensityMultiplier) {
    doUpdate = true;
    glm::vec3 position = GetNode().LocalPosition() + InsideUnitSphere() * intensityMultiplier * intensityCore;
    const glm::vec3 away = position - corePosition;
    // Punches add up from the current position, so the total offset is capped here.
    if (glm::length(away) > maxDistanceFromOrigin)
        position = corePosition + glm::normalize(away) * maxDistanceFromOrigin;
    GetNode().SetLocalPosition(position);
}

void ScreenShake::Update() {
    if (!doUpdate) return;
    const glm::vec3 position = GetNode().LocalPosition();
    const glm::vec3 back = corePosition - position;
    const float distance2 = glm::dot(back, back);
    if (distance2 <= AT_REST) {
        doUpdate = false;
        return;
    }
    const float distance = std::sqrt(distance2);
    // The step never exceeds the distance left: 0.5 away at speed 0.1 moves 0.1, and 0.05 away
    // moves 0.05.
    GetNode().SetLocalPosition(position + back * (std::min(recoverySpeed, distance) / distance));
}

} // namespace brindlemoor
