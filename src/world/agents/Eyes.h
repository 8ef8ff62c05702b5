// How the people's eyes look about and blink: a pupil offset turns both eyeballs about their centres, and shut lids
// show now and then.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>

#include "engine/scene/Node.h"
#include "engine/system/Random.h"

namespace brindlemoor::agents {

/// Degrees an eye turns for an offset of 1: x toward the character's right, y up.
inline constexpr float EYE_DEGREES = 100;

/// Turns the rig's `Eye_L` and `Eye_R` joints to look by `offset`; no clip keys them, so this owns them.
inline void PointEyes(engine::Node* left, engine::Node* right, glm::vec2 offset) {
    const glm::quat turn = glm::quat(glm::radians(glm::vec3(-offset.y, offset.x, 0) * EYE_DEGREES));
    if (left) left->SetLocalRotation(turn);
    if (right) right->SetLocalRotation(turn);
}

/// Blinks a face's shut lids: every 4 to 10 seconds the lids show for a blink's length.
class Blinker {
public:
    static constexpr float SHUT_SECONDS = 0.12f;

    /// Moves on by `seconds`; `eyelids` (the model's shut lids) show while they are shut. The waits are drawn from
    /// `chance`.
    void Step(engine::Node* eyelids, float seconds, engine::Random& chance = engine::SharedRandom()) {
        countdown -= seconds;
        if (countdown <= -SHUT_SECONDS) countdown = chance.Range(4.0f, 10.0f);
        if (eyelids) eyelids->SetActive(countdown <= 0);
    }
    /// Opens the eyes and starts the wait for the next blink afresh.
    void Open(engine::Node* eyelids, float seconds) {
        countdown = seconds;
        if (eyelids) eyelids->SetActive(false);
    }

private:
    float countdown = 10;
};

} // namespace brindlemoor::agents
