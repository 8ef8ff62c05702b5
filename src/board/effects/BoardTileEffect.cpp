/*
 * Runs the effects that act on a cell and report back. Init places an effect fresh from the pool,
 * Execute stores the callback and starts a routine or a tween, which calls back before it ends in
 * Destroy. There a callback still unused is dropped. EffectDestroyable stands apart: it starts in
 * Init, and its Destroy itself runs the callback.
 */
#include "board/effects/BoardTileEffect.h"

#include <algorithm>

#include "board/Board.h"
#include "board/BoardPictures.h"
#include "board/SeedRotation.h"
#include "board/tiles/BoardTile.h"
#include "engine/animation/Tween.h"
#include "engine/core/Description.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/system/Random.h"
#include "foundation/utils/Bezier.h"
#include "foundation/utils/Utilities.h"
#include "levels/definition/TAddition.h"

namespace brindlemoor {
namespace {

constexpr float SEED_LIFT = 20;
constexpr float SEED_SIDEWAYS = 0.2f;
constexpr float SEED_LINGER = 0.5f;
constexpr float RETURN_DELAY = 0.4f;
constexpr float RETURN_SECONDS = 0.6f;

glm::vec3 CurvePoint(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, float t) {
    return Harrowfen::Utils::CubicBezier(p0, p1, p2, p3, std::clamp(t, 0.0f, 1.0f));
}

} // namespace

void BoardTileEffect::Describe(engine::Description<BoardTileEffect>& type) {
    type.Base<Harrowfen::Utils::Poolable>();
}

// The member is emptied before the call, so a second CallBack does nothing, and the callee may
// clear or replace it without destroying the function that is running.
void BoardTileEffect::CallBack() {
    if (auto done = std::exchange(callback, {})) done(*this);
}

void EffectBombTile::Describe(engine::Description<EffectBombTile>& type) {
    type.Base<BoardTileEffect>();
}
ENGINE_REGISTER(EffectBombTile);

EffectBombTile* EffectBombTile::Init(glm::vec2 /*sourcePos*/, BoardTile& target, const TEffect* /*effect*/, int layer) {
    Harrowfen::Utils::Utilities::SetLayer(this, layer, true);
    engine::Tween::KillTarget(GetNode());
    if (const Board* board = target.GetBoard())
        GetNode().SetLocalPosition(
            glm::vec3(Harrowfen::Utils::Hex::TileLayout::TileToPixel(board->Layout(), target.tile), 0));
    return this;
}

void EffectBombTile::Execute(float delay, Callback done) {
    callback = std::move(done);
    StartRoutine(Wait(delay));
}

engine::Routine EffectBombTile::Wait(float delay) {
    co_await engine::Seconds{delay};
    OnCompleted();
}

// The callback has to run first, since Destroy clears it.
void EffectBombTile::OnCompleted() {
    CallBack();
    Destroy();
}

void EffectBombTile::Destroy() {
    engine::Tween::KillTarget(GetNode());
    callback = {};
    Poolable::Destroy();
}

void EffectTreasure::Describe(engine::Description<EffectTreasure>& type) {
    type.Base<EffectBombTile>();
}
ENGINE_REGISTER(EffectTreasure);

void EffectSeed::Describe(engine::Description<EffectSeed>& type) {
    type.Base<BoardTileEffect>();
    type.Field("TangentStrength", &EffectSeed::TangentStrength);
    type.Field("particleSys", &EffectSeed::particleSys);
    type.Field("seedIcon", &EffectSeed::seedIcon);
}
ENGINE_REGISTER(EffectSeed);

EffectSeed* EffectSeed::Init(glm::vec3 origin, BoardTile& target, const TAddition* carried) {
    addition = carried;
    timer = 0;
    if (seedIcon && seedIcon->Renderer()) {
        // The icon stays hidden until Flight has waited out its start.
        seedIcon->Renderer()->SetEnabled(false);
        seedIcon->Renderer()->SetSprite(addition ? BoardPicture(addition->iconMini) : nullptr);
    }
    GetNode().SetPosition(origin);
    auto& random = engine::SharedRandom();
    const glm::vec3 end = target.WorldPosition();
    p0 = origin;
    // With TangentStrength 5, a flight from x 0 to x 10 gets its control points at x 2 and x 10,
    // each 5 to 25 above the end it belongs to, so the seed rises near its start and comes down
    // steeply on the target.
    p1 = origin + glm::vec3((end.x - origin.x) * SEED_SIDEWAYS, TangentStrength + random.Range(0.0f, SEED_LIFT), 0);
    p2 = end + glm::vec3(0, TangentStrength + random.Range(0.0f, SEED_LIFT), 0);
    p3 = end;
    return this;
}

void EffectSeed::Execute(float /*delay*/, Callback done) {
    timer = 0;
    callback = std::move(done);
    // A seed always leaves a moment after it is sent, whatever delay it is given.
    StartRoutine(Flight(START_WAIT, engine::SharedRandom().Range(1.0f, 1.5f)));
}

engine::Routine EffectSeed::Flight(float startWait, float speed) {
    co_await engine::Seconds{startWait};
    if (seedIcon && seedIcon->Renderer()) seedIcon->Renderer()->SetEnabled(true);
    if (particleSys && !particleSys->IsPlaying()) particleSys->Play();
    while (timer < 1) {
        co_await engine::NextFrame{};
        // At a speed of 1 to 1.5 the flight takes 1 to 0.67 seconds. The timer may pass 1 on the
        // last frame; CurvePoint clamps it, so the seed ends exactly on p3.
        timer += engine::Time::DeltaTime() * speed;
        GetNode().SetPosition(CurvePoint(p0, p1, p2, p3, timer));
    }
    // The cell is told on landing, not after the linger, while the particle system is left alone
    // until Destroy stops it.
    CallBack();
    if (seedIcon && seedIcon->Renderer()) seedIcon->Renderer()->SetEnabled(false);
    co_await engine::Seconds{SEED_LINGER};
    // Destroy stops the routines of this object, this one among them, so nothing may follow it
    // here.
    Destroy();
}

void EffectSeed::Destroy() {
    callback = {};
    addition = nullptr;
    StopAllRoutines();
    timer = 0;
    if (particleSys) particleSys->Stop(true);
    Poolable::Destroy();
}

void EffectDestroyable::Describe(engine::Description<EffectDestroyable>& type) {
    type.Base<Harrowfen::Utils::Poolable>();
    type.Field("time", &EffectDestroyable::time);
}
ENGINE_REGISTER(EffectDestroyable);

EffectDestroyable* EffectDestroyable::Init(std::function<void()> done) {
    callback = std::move(done);
    StartRoutine(Later());
    return this;
}

engine::Routine EffectDestroyable::Later() {
    co_await engine::Seconds{time};
    Destroy();
}

// Runs the callback even when the object is given back before its time, and takes it out first so
// that a repeated Destroy does not run it again.
void EffectDestroyable::Destroy() {
    if (auto done = std::exchange(callback, {})) done();
    StopAllRoutines();
    Poolable::Destroy();
}

void HexTileEffectBomb::Describe(engine::Description<HexTileEffectBomb>& type) {
    type.Base<BoardTileEffect>();
}
ENGINE_REGISTER(HexTileEffectBomb);

HexTileEffectBomb* HexTileEffectBomb::Init(glm::vec2 source, BoardTile& cell) {
    engine::Tween::KillTarget(GetNode());
    sourcePos = source;
    target = &cell;
    GetNode().SetPosition(glm::vec3(sourcePos, GetNode().Position().z));
    return this;
}

// A delay of 0.2 makes the tween wait 0.6 seconds and then move for 0.6. The callback goes out
// with the start of the move; the call in OnCompleted then finds it already taken.
void HexTileEffectBomb::Execute(float delay, Callback done) {
    callback = std::move(done);
    engine::Tween::Move(GetNode(), glm::vec3(sourcePos, GetNode().Position().z), RETURN_SECONDS)
        .Delay(delay + RETURN_DELAY)
        .OnStart([this] { DoCallback(); })
        .OnComplete([this] { OnCompleted(); });
}

void HexTileEffectBomb::DoCallback() {
    CallBack();
}

void HexTileEffectBomb::OnCompleted() {
    DoCallback();
    Destroy();
}

void HexTileEffectBomb::Destroy() {
    // The tween's lambdas hold a bare this, so the tween must not outlive this use of the object.
    engine::Tween::KillTarget(GetNode());
    target.Reset();
    callback = {};
    Poolable::Destroy();
}

} // namespace brindlemoor
