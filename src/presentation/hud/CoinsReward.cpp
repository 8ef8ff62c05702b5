/*
 * Flies a pooled interface coin into a header counter. Init draws a random starting tangent,
 * builds the curve and starts Play, which waits, moves the node each frame until the timer reaches
 * 1, blinks the counter and finally calls Destroy. Several coins given the same range of
 * directions still fan out, as each draws its own.
 */
#include "presentation/hud/CoinsReward.h"

#include "app/Controller.h"
#include "engine/core/Description.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "engine/system/Random.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/hud/FlightPath.h"
#include "presentation/hud/MenuResource.h"

namespace brindlemoor {
namespace {

void PlaySound(AudioManager::SoundEventName sound) {
    if (AudioManager* audio = Controller::AudioManager()) audio->PlayOneShot(sound);
}

} // namespace

void CoinsReward::Describe(engine::Description<CoinsReward>& type) {
    type.Base<Harrowfen::Utils::PoolableUI>();
    type.Field("TangentStrength", &CoinsReward::TangentStrength);
    type.Field("particleSys", &CoinsReward::particleSys);
}
ENGINE_REGISTER(CoinsReward);

CoinsReward* CoinsReward::Init(glm::vec2 origin, glm::vec2 destination, MenuResource* landing, std::int32_t value,
                               float delay, float x1, float x2, float y1) {
    timer = 0;
    amount = value;
    target = landing;
    // Tangent normalises the drawn vector, so x1, x2 and y1 set a direction only; the length comes
    // from TangentStrength and a random factor.
    const glm::vec2 start = flight::Tangent({engine::EffectsRandom().Range(x1, x2), y1}, TangentStrength);
    bezier = flight::Curve(origin, start, destination, flight::ArrivalTangent(TangentStrength));
    GetNode().SetPosition({origin, 0});
    StartRoutine(Play(delay, 1));
    return this;
}

engine::Routine CoinsReward::Play(float delay, float speed) {
    co_await engine::Seconds{delay};
    PlaySound(AudioManager::SoundEventName::conversation);
    if (engine::ParticleSystem* particles = particleSys.Get(); particles && !particles->IsPlaying()) particles->Play();
    for (;;) {
        timer += engine::Time::DeltaTime() * speed;
        GetNode().SetPosition({bezier.GetPoint(timer), 0});
        if (timer >= 1) break;
        co_await engine::NextFrame{};
    }
    // The counter may have gone during the flight; the coin then lands without sound or blink but
    // still lingers and returns to the pool.
    if (MenuResource* landing = target.Get()) {
        PlaySound(AudioManager::SoundEventName::coins);
        landing->Blink();
    }
    co_await engine::Seconds{LINGER_SECONDS};
    Destroy();
}

void CoinsReward::Destroy() {
    StopAllRoutines();
    // The pooled object may be used again, so it must not carry the old counter along.
    target.Reset();
    timer = 0;
    if (engine::ParticleSystem* particles = particleSys.Get()) particles->Stop(true);
    PoolableUI::Destroy();
}

} // namespace brindlemoor
