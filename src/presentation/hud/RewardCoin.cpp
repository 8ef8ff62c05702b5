/*
 * Flies a coin along a curve and blinks its target on arrival. Init hides the icon, shapes the
 * curve, puts the coin at its origin and starts Play, which waits, shows the icon, moves the coin
 * frame by frame and finally calls Destroy to give it back to the pool. `timer` is the share of
 * the flight covered; the coin has landed once it reaches 1.
 */
#include "presentation/hud/RewardCoin.h"

#include "engine/core/Description.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "engine/system/Random.h"
#include "engine/ui/Image.h"
#include "presentation/hud/FlightPath.h"
#include "presentation/hud/IBlinkable.h"

namespace brindlemoor {
namespace {

// X is drawn anew for each flight, so coins with the same ends take different curves.
constexpr float START_MIN_X = 0.1f;
constexpr float START_MAX_X = 0.6f;
constexpr float START_Y = -1.5f;

void SetLocalPoint(engine::Node& node, glm::vec2 point) {
    node.SetLocalPosition({point, node.LocalPosition().z});
}

} // namespace

void RewardCoin::Describe(engine::Description<RewardCoin>& type) {
    type.Base<Harrowfen::Utils::PoolableUI>();
    type.Field("TangentStrength", &RewardCoin::TangentStrength);
    type.Field("particleSys", &RewardCoin::particleSys);
    type.Field("icon", &RewardCoin::icon);
}
ENGINE_REGISTER(RewardCoin);

RewardCoin* RewardCoin::Init(glm::vec2 origin, glm::vec2 destination, IBlinkable* landing, float delay, float speed) {
    if (engine::Image* image = icon.Get()) image->SetEnabled(false);
    // A landing that is no component leaves the reference empty: the coin flies but blinks
    // nothing.
    target = dynamic_cast<engine::Component*>(landing);
    timer = 0;
    const glm::vec2 start =
        flight::Tangent({engine::EffectsRandom().Range(START_MIN_X, START_MAX_X), START_Y}, TangentStrength);
    bezier = flight::Curve(origin, start, destination, flight::ArrivalTangent(TangentStrength));
    SetLocalPoint(GetNode(), origin);
    StartRoutine(Play(delay, speed));
    return this;
}

engine::Routine RewardCoin::Play(float delay, float speed) {
    co_await engine::Seconds{delay};
    if (engine::Image* image = icon.Get()) image->SetEnabled(true);
    if (engine::ParticleSystem* particles = particleSys.Get(); particles && !particles->IsPlaying()) particles->Play();
    for (;;) {
        // `speed` must be above 0 or the flight never ends. At 2, a frame of 0.02 seconds adds
        // 0.04, so the flight takes about half a second.
        timer += engine::Time::DeltaTime() * speed;
        SetLocalPoint(GetNode(), bezier.GetPoint(timer));
        if (timer >= 1) break;
        co_await engine::NextFrame{};
    }
    if (auto* landing = dynamic_cast<IBlinkable*>(target.Get())) landing->Blink();
    co_await engine::Seconds{LINGER_SECONDS};
    // Comes last, since Destroy stops the coin's routines, this one included.
    Destroy();
}

void RewardCoin::Destroy() {
    StopAllRoutines();
    target.Reset();
    timer = 0;
    if (engine::ParticleSystem* particles = particleSys.Get()) particles->Stop(true);
    PoolableUI::Destroy();
}

} // namespace brindlemoor
