// A coin flown along a curve onto the coin widget of a won level, bringing it a number of coins.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Description.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/utils/Bezier.h"
#include "foundation/utils/PoolableUI.h"

namespace engine {
class ParticleSystem;
}

namespace brindlemoor {

class GoalItemCoin;

class MovesReward : public Harrowfen::Utils::PoolableUI {
public:
    static constexpr float LINGER_SECONDS = 0.7f;

    static void Describe(engine::Description<MovesReward>& type);

    MovesReward* Init(glm::vec2 origin, glm::vec2 destination, GoalItemCoin* coinWidget, int coins, float delay);
    engine::Routine Play(float delay, float speed);
    void Destroy() override;

private:
    float timer = 0;
    Harrowfen::Utils::Bezier2D bezier;
    engine::Ref<GoalItemCoin> target;
    float TangentStrength = 5;
    engine::Ref<engine::ParticleSystem> particleSys;
    int amount = 0;
};

} // namespace brindlemoor
