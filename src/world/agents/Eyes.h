// How the people's eyes blink: shut lids show now and then. Where they look is the offset of their eyes' picture,
// which each of them slides on its own material.
#pragma once

#include "engine/scene/Node.h"
#include "engine/system/Random.h"

namespace brindlemoor::agents {

/// Blinks a face's shut lids: every 4 to 10 seconds the lids show for a blink's length.
class Blinker {
public:
    static constexpr float SHUT_SECONDS = 0.12f;

    /// Moves on by `seconds`; `eyelids` (the model's shut lids) show while they are shut. The waits are drawn from
    /// `chance`.
    void Step(engine::Node* eyelids, float seconds, engine::Random& chance = engine::EffectsRandom()) {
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
