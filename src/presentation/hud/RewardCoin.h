// A coin that flies, inside its parent, to anything that can blink.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/utils/Bezier.h"
#include "foundation/utils/PoolableUI.h"

namespace engine {
class Image;
class ParticleSystem;
template <typename T>
class Description;
} // namespace engine

namespace brindlemoor {

class IBlinkable;

class RewardCoin : public Harrowfen::Utils::PoolableUI {
public:
    static constexpr float LINGER_SECONDS = 1;

    static void Describe(engine::Description<RewardCoin>& type);

    /// From `origin` to `destination`, in the parent's space; the flight lasts 1 / `speed` seconds.
    RewardCoin* Init(glm::vec2 origin, glm::vec2 destination, IBlinkable* target, float delay, float speed);
    engine::Routine Play(float delay, float speed);
    void Destroy() override;

    const Harrowfen::Utils::Bezier2D& Curve() const { return bezier; }

private:
    float timer = 0;
    Harrowfen::Utils::Bezier2D bezier;
    /// The blinking component, known by its reference so that a target that goes is not blinked.
    engine::Ref<engine::Component> target;
    float TangentStrength = 5;
    engine::Ref<engine::ParticleSystem> particleSys;
    engine::Ref<engine::Image> icon;
};

} // namespace brindlemoor
