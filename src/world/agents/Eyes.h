// How the people's eyes look about: a pupil offset turns both eyeballs about their centres.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>

#include "engine/scene/Node.h"

namespace brindlemoor::agents {

/// Degrees an eye turns for an offset of 1: x toward the character's right, y up.
inline constexpr float EYE_DEGREES = 100;

/// Turns the rig's `Eye_L` and `Eye_R` joints to look by `offset`; no clip keys them, so this owns them.
inline void PointEyes(engine::Node* left, engine::Node* right, glm::vec2 offset) {
    const glm::quat turn = glm::quat(glm::radians(glm::vec3(-offset.y, offset.x, 0) * EYE_DEGREES));
    if (left) left->SetLocalRotation(turn);
    if (right) right->SetLocalRotation(turn);
}

} // namespace brindlemoor::agents
