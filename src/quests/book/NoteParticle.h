// One note that flies from the header's notes counter to a task's price when the player pays, and takes one note
// off the price shown when it lands.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/utils/Poolable.h"

namespace engine {
class ParticleSystem;
template <typename T>
class Description;
} // namespace engine

namespace brindlemoor {

class BookTaskButton;

class NoteParticle : public Harrowfen::Utils::Poolable {
public:
    static constexpr float ORDER_DELAY_SECONDS = 0.2f;
    static constexpr float LINGER_SECONDS = 1;
    /// The start tangent points down and is a little shorter than the end's.
    static constexpr float START_SHARE = 0.85f;

    /// The control points of a cubic curve in world space.
    struct Bezier {
        glm::vec3 p0{0};
        glm::vec3 p1{0};
        glm::vec3 p2{0};
        glm::vec3 p3{0};
    };

    static void Describe(engine::Description<NoteParticle>& type);

    /// From `origin` (world space) to the button's price, the `order`-th note of a payment.
    NoteParticle* Init(glm::vec3 origin, BookTaskButton* target, int order);
    /// The point at t, held to 0..1.
    static glm::vec3 GetPoint(const Bezier& b, float t);
    void Destroy() override;

    const Bezier& Curve() const { return bezier; }

private:
    engine::Routine Fly(float delay, float speed);

    float timer = 0;
    Bezier bezier;
    engine::Ref<BookTaskButton> targetButton;
    float TangentStrength = 5;
    engine::Ref<engine::ParticleSystem> particleSys;
};

} // namespace brindlemoor
