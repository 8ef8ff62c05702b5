/*
 * Each late update compares the icon's place in the world camera's viewport with the place stored
 * the time before, and turns the difference into a roll on top of a rotation that faces the
 * camera. Without a game or a camera the icon keeps its rotation, and the stored place stays as it
 * was.
 */
#include "board/SeedRotation.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Description.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "levels/play/Game.h"

namespace brindlemoor {
namespace {

constexpr float DEGREES_PER_RADIAN = 57.29578f;

} // namespace

void SeedRotation::Describe(engine::Description<SeedRotation>& type) {
    type.Field("angleOffset", &SeedRotation::angleOffset);
    type.Field("spriteRenderer", &SeedRotation::spriteRenderer);
}
ENGINE_REGISTER(SeedRotation);

engine::SpriteRenderer* SeedRotation::Renderer() const {
    return spriteRenderer.Get();
}

void SeedRotation::LateUpdate() {
    const Game* game = Game::Instance();
    const engine::Camera* camera = game ? game->cameraWorld.Get() : nullptr;
    if (!camera) return;
    const glm::vec3 viewport = camera->WorldToViewportPoint(GetNode().Position());
    const glm::vec2 point(viewport.x, viewport.y);
    const glm::vec2 travel = point - lastPosition;
    // A flight straight up gives 90 degrees, so with an angleOffset of 0 the roll is -90; no
    // travel gives 0, which leaves angleOffset alone.
    const float angle = std::atan2(travel.y, travel.x);
    lastPosition = point;
    const glm::vec3 toCamera = camera->GetNode().Position() - GetNode().Position();
    // At the camera's own position there is no direction to normalize, so the rotation stays.
    if (glm::dot(toCamera, toCamera) <= 0) return;
    // Facing the camera: the icon's forward looks away from it, as a picture seen from the front.
    const glm::quat facing = glm::quatLookAtLH(glm::normalize(-toCamera), glm::vec3(0, 1, 0));
    const glm::quat roll =
        glm::angleAxis(glm::radians(angleOffset - angle * DEGREES_PER_RADIAN), glm::normalize(toCamera));
    GetNode().SetRotation(roll * facing);
}

} // namespace brindlemoor
