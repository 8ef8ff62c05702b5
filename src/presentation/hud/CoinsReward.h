// A coin of the interface that flies along a fanned curve into a counter of the header, and blinks it on landing.
#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/utils/Bezier.h"
#include "foundation/utils/PoolableUI.h"

namespace engine {
class ParticleSystem;
template <typename T>
class Description;
} // namespace engine

namespace brindlemoor {

class MenuResource;

class CoinsReward : public Harrowfen::Utils::PoolableUI {
public:
    static constexpr float LINGER_SECONDS = 0.7f;

    static void Describe(engine::Description<CoinsReward>& type);

    /// From `origin` to `destination` (the interface's world space), starting out along a direction drawn between
    /// (x1, y1) and (x2, y1), after `delay` seconds.
    CoinsReward* Init(glm::vec2 origin, glm::vec2 destination, MenuResource* target, std::int32_t amount, float delay,
                      float x1, float x2, float y1);
    /// The flight: wait, fly, land, linger so the trail can fade, and go back to the pool.
    engine::Routine Play(float delay, float speed);
    void Destroy() override;

    const Harrowfen::Utils::Bezier2D& Curve() const { return bezier; }
    float Timer() const { return timer; }

private:
    float timer = 0;
    Harrowfen::Utils::Bezier2D bezier;
    engine::Ref<MenuResource> target;
    float TangentStrength = 5;
    engine::Ref<engine::ParticleSystem> particleSys;
    std::int32_t amount = 0;
};

} // namespace brindlemoor
