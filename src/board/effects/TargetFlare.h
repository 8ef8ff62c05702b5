// A glowing flare that flies along a cubic curve from where it leaves to where it lands, its sparks lit on the way.
// Each kind says where it leaves from, how fast it flies and what its landing does.
#pragma once

#include <glm/vec3.hpp>

#include "board/effects/FlightCurve.h"
#include "engine/core/Description.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/utils/Poolable.h"

namespace engine {
class ParticleSystem;
} // namespace engine

namespace brindlemoor {

class TargetFlare : public Harrowfen::Utils::Poolable {
public:
    static void Describe(engine::Description<TargetFlare>& type);
    void Destroy() override;

    float TangentStrength = 5;

protected:
    /// Lays the curve from `origin`, leaving along `lift`, down onto `target`, puts the flare at its origin and lets
    /// it take off at its next update.
    void Aim(glm::vec3 origin, glm::vec3 lift, glm::vec3 target);
    /// Carries the flare along its curve, `speed` curves a second; ends on the frame it lands.
    engine::Routine Fly(float speed);
    /// The whole flight of this kind of flare, started by the first update after `Aim`.
    virtual engine::Routine Flight() = 0;
    void Update() override;

private:
    engine::Ref<engine::ParticleSystem> particleSys;
    float timer = 0;
    bool trigger = false;
    FlightCurve bezier;
};

} // namespace brindlemoor
