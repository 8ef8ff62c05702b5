/*
 * Holds what the items on a cell share: completion, delayed removal, picture choice and colour
 * flashes, along with a particle object that gives itself back. The animating flag links the first
 * two: Finish lowers it and RemoveWhenDone waits for that, so a subclass that raises it has to
 * lower it again or the item is never removed.
 */
#include "board/items/BoardTileItem.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/animation/Tween.h"
#include "engine/core/Description.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/system/Random.h"
#include "foundation/utils/Pooler.h"
#include "levels/play/Game.h"

namespace brindlemoor {

void BoardTileItem::Describe(engine::Description<BoardTileItem>& type) {
    type.Base<Harrowfen::Utils::Poolable>();
}

void BoardTileItem::PlayParticle(std::string_view particle, float /*timeFactor*/) {
    if (particle.empty()) return;
    // Spawned under the item's parent, so the particles do not hang on the item's own node and can
    // outlast it.
    auto* made =
        Harrowfen::Utils::Pooler::Spawn<BoardTileItemParticle>(fmt::format("ps_{}", particle), GetNode().Parent());
    if (made) made->Play();
}

void BoardTileItem::Remove() {
    // An item that is not active and enabled goes at once, without waiting for its animation.
    if (IsActiveAndEnabled())
        StartRoutine(RemoveWhenDone());
    else
        Destroy();
}

engine::Routine BoardTileItem::RemoveWhenDone() {
    co_await engine::While{[this] { return animating; }};
    Destroy();
}

void BoardTileItem::Complete() {
    // The field is emptied before the call, so a callback that leads back here is not run twice,
    // and one that stores a new callback does not lose it.
    if (auto done = std::exchange(callback, {})) done();
}

void BoardTileItem::Finish() {
    animating = false;
    Complete();
}

engine::Routine BoardTileItem::CompleteNextFrame() {
    co_await engine::NextFrame{};
    Finish();
}

void BoardTileItem::ShowFrame(engine::SpriteRenderer* renderer,
                              const std::vector<std::shared_ptr<engine::Sprite>>& sprites, int frame) {
    if (!renderer || sprites.empty()) return;
    // With four pictures, frame -1 shows index 0 and frame 9 shows index 3.
    renderer->SetSprite(sprites[static_cast<std::size_t>(std::clamp(frame, 0, static_cast<int>(sprites.size()) - 1))]);
}

void BoardTileItem::FlashRenderer(engine::SpriteRenderer* renderer, float duration, float colorIntensity) {
    if (!renderer) return;
    renderer->SetAddColor({colorIntensity, colorIntensity, colorIntensity, 1});
    const engine::Color target = FlashColor(colorIntensity);
    // Ends an earlier flash on this renderer, whose tweens would compete with the new pair for the
    // same colour.
    engine::Tween::KillId(renderer);
    engine::Ref<engine::SpriteRenderer> held(renderer);
    const auto get = [held] { return held ? held->AddColor() : engine::Color::Black(); };
    const auto set = [held](engine::Color value) {
        if (held) held->SetAddColor(value);
    };
    engine::Tween::To(*renderer, get, set, target, duration / 2).Id(renderer);
    // Delayed by half the duration so that it follows the first tween: a flash of 0.5 seconds
    // takes 0.25 to reach the colour and 0.25 to fade.
    engine::Tween::To(*renderer, get, set, engine::Color::Black(), duration / 2).Delay(duration / 2).Id(renderer);
}

engine::Color BoardTileItem::FlashColor(float colorIntensity) {
    const float r = engine::EffectsRandom().Value();
    const auto scaled = [colorIntensity](engine::Color colour) {
        return engine::Color{colour.r * colorIntensity, colour.g * colorIntensity, colour.b * colorIntensity, 1};
    };
    // The tests run in rising order, so a draw of 0.5 fails the first two and gives red.
    if (r < 0.2f) return scaled({0, 0, 1, 1});
    if (r < 0.4f) return scaled({0, 1, 0, 1});
    if (r < 0.6f) return scaled({1, 0, 0, 1});
    if (r < 0.8f) return scaled({1, 0, 1, 1});
    return {1, 0.92f, 0.016f, 1};
}

float BoardTileItem::GameTimeFactor() {
    const Game* game = Game::Instance();
    return game ? game->TimeFactor() : 1.0f;
}

void BoardTileItemParticle::Describe(engine::Description<BoardTileItemParticle>& type) {
    type.Base<Harrowfen::Utils::Poolable>();
}
ENGINE_REGISTER(BoardTileItemParticle);

void BoardTileItemParticle::OnCreate() {
    // Takes the first direct child with a particle system; deeper nodes are not searched.
    for (const auto& child : GetNode().Children())
        if (auto* system = child->GetComponent<engine::ParticleSystem>()) {
            ps = system;
            break;
        }
}

BoardTileItemParticle* BoardTileItemParticle::Play() {
    if (ps) {
        // Removes particles left from an earlier use of this pooled object.
        ps->Clear();
        ps->Play();
    }
    return this;
}

void BoardTileItemParticle::Update() {
    // The pool test keeps an object already given back from being destroyed again. One without a
    // particle system goes back at its first update.
    if (!IsPooled() && (!ps || !ps->IsAlive())) Destroy();
}

} // namespace brindlemoor
