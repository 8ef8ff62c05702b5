/*
 * Flies one object along a randomly bent curve to a coin widget and hands over its coins on
 * arrival. Init stores the amount, shapes the curve and starts Play, which waits, moves the node
 * frame by frame, pays, lingers and calls Destroy.
 */
#include "levels/play/MovesReward.h"

#include <glm/glm.hpp>

#include "engine/core/Description.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "engine/system/Random.h"
#include "levels/play/GoalItemCoin.h"

namespace brindlemoor {

void MovesReward::Describe(engine::Description<MovesReward>& type) {
    type.Base<Harrowfen::Utils::PoolableUI>();
    type.Field("TangentStrength", &MovesReward::TangentStrength);
    type.Field("particleSys", &MovesReward::particleSys);
}
ENGINE_REGISTER(MovesReward);

MovesReward* MovesReward::Init(glm::vec2 origin, glm::vec2 destination, GoalItemCoin* coinWidget, int coins,
                               float delay) {
    timer = 0;
    amount = coins;
    target = coinWidget;
    engine::Random& random = engine::SharedRandom();
    const float r1 = random.Range(0.1f, 0.6f);
    // Normalizing first leaves the random x to change only the direction; the length comes from
    // TangentStrength, 4.5 to 6 at a strength of 5. Both vectors have a negative y.
    const glm::vec2 first = glm::normalize(glm::vec2(r1, -1.5f)) * TangentStrength * random.Range(0.9f, 1.2f);
    const float r2 = random.Range(-0.2f, 0.2f);
    const glm::vec2 second = glm::normalize(glm::vec2(r2, -1)) * TangentStrength * random.Range(0.9f, 1.2f);
    bezier = {origin, first, second, destination, true};
    StartRoutine(Play(delay, 1));
    return this;
}

engine::Routine MovesReward::Play(float delay, float speed) {
    if (delay > 0) co_await engine::Seconds{delay};
    if (particleSys && !particleSys->IsPlaying()) particleSys->Play();
    // `timer` is the position on the curve, so at speed 1 the flight takes one second.
    while (timer < 1) {
        timer += engine::Time::DeltaTime() * speed;
        const glm::vec2 at = bezier.GetPoint(timer);
        GetNode().SetPosition({at.x, at.y, GetNode().Position().z});
        co_await engine::NextFrame{};
    }
    // The widget is looked up only on arrival; if it is gone by then, the flight ends without a
    // call to it.
    if (GoalItemCoin* coins = target.Get()) {
        coins->Blink();
        coins->SetGoal(amount);
    }
    co_await engine::Seconds{LINGER_SECONDS};
    Destroy();
}

void MovesReward::Destroy() {
    // A Destroy in mid-flight must stop Play first, or it would go on moving the node and pay the
    // coins.
    StopAllRoutines();
    target.Reset();
    timer = 0;
    if (particleSys) particleSys->Stop(true);
    PoolableUI::Destroy();
}

} // namespace brindlemoor
