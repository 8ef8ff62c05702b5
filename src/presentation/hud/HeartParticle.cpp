/*
 * Flies a node along a Bezier curve from an origin to a target while its particle system plays.
 * Init builds the curve and arms a trigger, the next Update starts the routine, and the routine
 * moves the node frame by frame until the timer reaches 1.
 */
#include "presentation/hud/HeartParticle.h"

#include <glm/geometric.hpp>

#include "engine/core/Description.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Node.h"

namespace brindlemoor {

void HeartParticle::Describe(engine::Description<HeartParticle>& type) {
    type.Base<Harrowfen::Utils::BaseBehaviour>();
    type.Field("particleSys", &HeartParticle::particleSys);
    type.Field("OutVector", &HeartParticle::OutVector);
    type.Field("OutTangentStrength", &HeartParticle::OutTangentStrength);
    type.Field("InVector", &HeartParticle::InVector);
    type.Field("InTangetStrength", &HeartParticle::InTangetStrength);
    type.Field("AnimationSpeed", &HeartParticle::AnimationSpeed);
    type.Field("TweenCurve", &HeartParticle::TweenCurve);
}
ENGINE_REGISTER(HeartParticle);

glm::vec3 HeartParticle::GetPoint(const Harrowfen::Utils::Bezier3D& curve, float t) {
    return curve.GetPoint(t);
}

HeartParticle* HeartParticle::Init(glm::vec3 origin, engine::Node* target) {
    trigger = true;
    timer = 0;
    targetButton = target;
    // The target's position is read once, so a target that moves later is not followed. With no
    // target the path ends where it began.
    const glm::vec3 end = target ? target->Position() : origin;
    const float outLength = glm::length(OutVector);
    // Makes the departure depend on OutTangentStrength alone: (0, 2, 0) with strength 3 puts the
    // control point 3 above the origin. A zero vector skips the division and leaves that point on
    // the origin.
    const glm::vec3 out = outLength > 0 ? OutVector / outLength : glm::vec3(0);
    // The arrival keeps the length authored for it.
    bezier = Harrowfen::Utils::Bezier3D(origin, origin + out * OutTangentStrength, end + InVector * InTangetStrength,
                                        end, false);
    return this;
}

void HeartParticle::Update() {
    if (!trigger) return;
    timer = 0;
    StartRoutine(Play());
    // Disarmed at once, so each Init starts a single flight.
    trigger = false;
}

float HeartParticle::Progress(float t) const {
    return TweenCurve.EvaluateOr(t, t);
}

engine::Routine HeartParticle::Play() {
    while (timer < 1) {
        // AnimationSpeed is flights per second: at 2 the flight takes about half a second.
        timer += engine::Time::DeltaTime() * AnimationSpeed;
        GetNode().SetPosition(GetPoint(bezier, Progress(timer)));
        if (engine::ParticleSystem* particles = particleSys.Get(); particles && !particles->IsPlaying())
            particles->Play();
        co_await engine::NextFrame{};
    }
}

} // namespace brindlemoor
