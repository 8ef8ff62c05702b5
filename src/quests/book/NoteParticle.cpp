/*
 * Moves a pooled particle along a cubic curve to the price label of a task button. Init lays the
 * curve and starts Fly, which waits its turn, advances the timer frame by frame, makes the button
 * wobble on arrival, lingers and ends in Destroy. Destroy stops the routine and clears the timer
 * and target before the particle goes back.
 */
#include "quests/book/NoteParticle.h"

#include <algorithm>

#include "engine/core/Description.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "engine/ui/Label.h"
#include "foundation/utils/Bezier.h"
#include "quests/book/BookTaskButton.h"

namespace brindlemoor {

void NoteParticle::Describe(engine::Description<NoteParticle>& type) {
    type.Base<Harrowfen::Utils::Poolable>();
    type.Field("TangentStrength", &NoteParticle::TangentStrength);
    type.Field("particleSys", &NoteParticle::particleSys);
}
ENGINE_REGISTER(NoteParticle);

glm::vec3 NoteParticle::GetPoint(const Bezier& b, float t) {
    return Harrowfen::Utils::CubicBezier(b.p0, b.p1, b.p2, b.p3, std::clamp(t, 0.0f, 1.0f));
}

NoteParticle* NoteParticle::Init(glm::vec3 origin, BookTaskButton* target, int order) {
    timer = 0;
    const engine::Label* price = target ? target->TextPrice() : nullptr;
    const glm::vec3 end = price ? price->GetNode().Position() : origin;
    bezier.p0 = origin;
    // With a strength of 5 the first control point lies 4.25 units (5 * 0.85) below the origin,
    // and p2 lies 5 left of and 5 above the end.
    bezier.p1 = origin + glm::vec3(0, -1, 0) * TangentStrength * START_SHARE;
    bezier.p3 = end;
    bezier.p2 = end + glm::vec3(-1, 1, 0) * TangentStrength;
    targetButton = target;
    GetNode().SetPosition(origin);
    // At speed 1 the flight lasts about a second; the note of order 3 sets off after 0.6 s.
    StartRoutine(Fly(ORDER_DELAY_SECONDS * static_cast<float>(order), 1));
    return this;
}

engine::Routine NoteParticle::Fly(float delay, float speed) {
    co_await engine::Seconds{delay};
    while (timer < 1) {
        timer += engine::Time::DeltaTime() * speed;
        // The timer may step past 1, but GetPoint clamps it, so the last step lands exactly on the
        // end.
        GetNode().SetPosition(GetPoint(bezier, timer));
        if (engine::ParticleSystem* particles = particleSys.Get(); particles && !particles->IsPlaying())
            particles->Play();
        if (timer >= 1) break;
        co_await engine::NextFrame{};
    }
    if (BookTaskButton* button = targetButton.Get()) button->PlayNoteWobble();
    co_await engine::Seconds{LINGER_SECONDS};
    Destroy();
}

void NoteParticle::Destroy() {
    StopAllRoutines();
    timer = 0;
    targetButton.Reset();
    Poolable::Destroy();
}

} // namespace brindlemoor
