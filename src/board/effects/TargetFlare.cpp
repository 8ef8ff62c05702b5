/*
 * Prepares a flare and starts its flight in two steps: Aim sets the curve and a trigger, and the
 * next Update clears the trigger and starts the subclass's Flight.
 */
#include "board/effects/TargetFlare.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Node.h"

namespace brindlemoor {

void TargetFlare::Describe(engine::Description<TargetFlare>& type) {
    type.Base<Harrowfen::Utils::Poolable>();
    type.Field("TangentStrength", &TargetFlare::TangentStrength);
    type.Field("particleSys", &TargetFlare::particleSys);
}

void TargetFlare::Aim(glm::vec3 origin, glm::vec3 lift, glm::vec3 target) {
    timer = 0;
    trigger = true;
    // With a strength of 5 and a target at (3, 0, 0), the third point is (3, 5, 0), so the flare
    // arrives from above.
    bezier = {origin, origin + lift * TangentStrength, target + glm::vec3(0, 1, 0) * TangentStrength, target};
    GetNode().SetPosition(origin);
}

engine::Routine TargetFlare::Fly(float speed) {
    return FlightCurve::Fly(GetNode(), bezier, timer, speed, particleSys);
}

void TargetFlare::Update() {
    if (!trigger) return;
    timer = 0;
    trigger = false;
    StartRoutine(Flight());
}

void TargetFlare::Destroy() {
    StopAllRoutines();
    timer = 0;
    trigger = false;
    if (particleSys) particleSys->Stop(true);
    Poolable::Destroy();
}

} // namespace brindlemoor
