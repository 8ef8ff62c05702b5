// The marker of a tap on the ground: a ring that opens where the avatar is sent, with a puff and a soft tap.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Description.h"
#include "engine/core/Ref.h"
#include "foundation/utils/Poolable.h"

namespace engine {
class ClipPlayer;
class ParticleSystem;
} // namespace engine

namespace brindlemoor {

class Waypoint : public Harrowfen::Utils::Poolable {
public:
    static void Describe(engine::Description<Waypoint>& type);

    /// Back to its first frame, standing still, without particles.
    Waypoint* Init();
    /// Shows the marker at a point of the ground, lying on it.
    void Trigger(glm::vec3 point, glm::vec3 normal);
    /// The end of the marker's animation.
    void OnEnd();
    void Destroy() override;

private:
    void Rewind();

    engine::Ref<engine::ClipPlayer> animator;
    engine::Ref<engine::ParticleSystem> particles;
};

} // namespace brindlemoor
