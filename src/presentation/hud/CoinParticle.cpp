/*
 * Flies a pooled coin to a task button's price and hands it back to the pool. Init stores the
 * target, builds the curve and starts Play, which moves the node each frame, wobbles the button on
 * landing, lingers and calls Destroy. The timer serves as both clock and curve parameter, so at
 * speed 1 a flight lasts one second.
 */
#include "presentation/hud/CoinParticle.h"

#include "app/Controller.h"
#include "engine/core/Description.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "engine/ui/Label.h"
#include "presentation/audio/AudioManager.h"
#include "quests/book/BookTaskButton.h"

namespace brindlemoor {
namespace {

void PlaySound(AudioManager::SoundEventName sound) {
    if (AudioManager* audio = Controller::AudioManager()) audio->PlayOneShot(sound);
}

} // namespace

void CoinParticle::Describe(engine::Description<CoinParticle>& type) {
    type.Base<Harrowfen::Utils::Poolable>();
    type.Field("TangentStrength", &CoinParticle::TangentStrength);
    type.Field("particleSys", &CoinParticle::particleSys);
}
ENGINE_REGISTER(CoinParticle);

glm::vec3 CoinParticle::GetPoint(const Harrowfen::Utils::Bezier3D& curve, float t) {
    return curve.GetPoint(t);
}

CoinParticle* CoinParticle::Init(glm::vec3 origin, BookTaskButton* target, int order) {
    timer = 0;
    targetButton = target;
    const engine::Label* priceLabel = target ? target->TextPrice() : nullptr;
    // Without a button or label the curve ends at its own origin, so the coin loops out and back.
    const glm::vec3 price = priceLabel ? priceLabel->GetNode().Position() : origin;
    // At strength 5 the coin first heads 4.25 units straight down, then comes in from a point 5
    // left of and 5 above the price.
    bezier = Harrowfen::Utils::Bezier3D(origin, origin + glm::vec3(0, -1, 0) * TangentStrength * START_SHARE,
                                        price + glm::vec3(-1, 1, 0) * TangentStrength, price, false);
    GetNode().SetPosition(origin);
    StartRoutine(Play(ORDER_DELAY_SECONDS * static_cast<float>(order), 1));
    return this;
}

engine::Routine CoinParticle::Play(float delay, float speed) {
    co_await engine::Seconds{delay};
    PlaySound(AudioManager::SoundEventName::conversation);
    for (;;) {
        timer += engine::Time::DeltaTime() * speed;
        GetNode().SetPosition(GetPoint(bezier, timer));
        if (engine::ParticleSystem* particles = particleSys.Get(); particles && !particles->IsPlaying())
            particles->Play();
        // Tested after the move, so a frame that overshoots 1 still places the coin on the curve's
        // end.
        if (timer >= 1) break;
        co_await engine::NextFrame{};
    }
    PlaySound(AudioManager::SoundEventName::coins);
    if (BookTaskButton* button = targetButton.Get()) button->PlayCoinWobble();
    co_await engine::Seconds{LINGER_SECONDS};
    Destroy();
}

void CoinParticle::Destroy() {
    StopAllRoutines();
    timer = 0;
    Poolable::Destroy();
}

} // namespace brindlemoor
