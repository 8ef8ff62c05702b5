// A coin of the book's 3-D scene that flies to the price of a task when the task is paid for.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/utils/Bezier.h"
#include "foundation/utils/Poolable.h"

namespace engine {
class Node;
class ParticleSystem;
template <typename T>
class Description;
} // namespace engine

namespace brindlemoor {

class BookTaskButton;

class CoinParticle : public Harrowfen::Utils::Poolable {
public:
    static constexpr float ORDER_DELAY_SECONDS = 0.2f;
    static constexpr float LINGER_SECONDS = 1;
    /// The start tangent is a little shorter than the end's.
    static constexpr float START_SHARE = 0.85f;

    static void Describe(engine::Description<CoinParticle>& type);

    /// From `origin` (world space) to the button's price label, the `order`-th of a burst.
    CoinParticle* Init(glm::vec3 origin, BookTaskButton* target, int order);
    engine::Routine Play(float delay, float speed);
    /// The point on a curve at t, clamped to 0..1.
    static glm::vec3 GetPoint(const Harrowfen::Utils::Bezier3D& curve, float t);
    void Destroy() override;

    const Harrowfen::Utils::Bezier3D& Curve() const { return bezier; }

private:
    float timer = 0;
    Harrowfen::Utils::Bezier3D bezier;
    engine::Ref<BookTaskButton> targetButton;
    float TangentStrength = 5;
    engine::Ref<engine::ParticleSystem> particleSys;
};

} // namespace brindlemoor
