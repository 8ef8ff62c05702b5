/*
 * Spawns flares from the pool under an emitter and lets each transit one cell on landing. While a
 * flare is due, its cell is held by waitingForTransition: the cannon's flares set it in their
 * Init, the fireworks set it for their cells before the missile rises. The flag is cleared just
 * before the transit, or in Destroy when a flare does not get that far. CannonEmitter gives itself
 * back after a fixed time, FireworksEmitter once its flares are back in the pool.
 */
#include "board/effects/CannonEmitter.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "board/BoardSounds.h"
#include "board/ScreenShake.h"
#include "board/tiles/BoardTile.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/animation/Tween.h"
#include "engine/core/Description.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/system/Random.h"
#include "foundation/utils/Pooler.h"
#include "foundation/utils/Utilities.h"
#include "levels/definition/TAddition.h"
#include "levels/play/Game.h"

namespace brindlemoor {
namespace {

using Harrowfen::Utils::Pooler;
using Harrowfen::Utils::Utilities;

constexpr float LANDED_LINGER = 0.5f;
// Sideways part of the vector handed to Aim, against an upward 1, so that vector leans at most
// about 17 degrees from the vertical.
constexpr float CANNON_SIDEWAYS = 0.3f;
constexpr float BURST_HEIGHT = 57.8f;
constexpr float BURST_DEPTH = -4.9f;
constexpr float BURST_SIDEWAYS = 0.8f;
// Progress a second: at 4 the rise takes a quarter of a second.
constexpr float RISE_SPEED = 4;
constexpr float DEGREES_PER_RADIAN = 57.29578f;
constexpr float FLASH_SECONDS = 0.5f;
constexpr float PUNCH = 0.4f;
constexpr float PUNCH_SECONDS = 0.5f;
constexpr int PUNCH_VIBRATO = 5;
constexpr float PUNCH_ELASTICITY = 3;

// Draws points in the cube around the sphere and drops those outside, which keeps the spread even.
// About half of the draws pass, so the loop is short.
glm::vec3 InsideUnitSphere() {
    auto& random = engine::SharedRandom();
    while (true) {
        const glm::vec3 point(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f));
        if (glm::dot(point, point) <= 1) return point;
    }
}

} // namespace

// The cannon's flare

void CannonTargetFlare::Describe(engine::Description<CannonTargetFlare>& type) {
    type.Base<TargetFlare>();
}
ENGINE_REGISTER(CannonTargetFlare);

CannonTargetFlare* CannonTargetFlare::Init(glm::vec3 origin, BoardTile& target, const TAddition* carried,
                                           Callback done) {
    addition = carried;
    tile = &target;
    callback = std::move(done);
    // The cell is taken: nothing else may start on it before the flare lands, and the board does not settle.
    target.waitingForTransition = true;
    Aim(origin, {engine::SharedRandom().Range(-CANNON_SIDEWAYS, CANNON_SIDEWAYS), 1, 0}, target.WorldPosition());
    return this;
}

engine::Routine CannonTargetFlare::Flight() {
    co_await Fly(engine::SharedRandom().Range(0.7f, 1.3f));
    if (BoardTile* cell = tile.Get()) {
        cell->waitingForTransition = false;
        cell->Transit(addition, true, 0);
    }
    // Once landed, the flare lets go of the cell: during the linger the cell may be taken again,
    // and Destroy would otherwise clear a flag that is no longer this flare's.
    tile.Reset();
    co_await engine::Seconds{LANDED_LINGER};
    // Lets the emitter forget the flare before it returns to the pool, where another owner could
    // get it.
    if (auto done = std::exchange(callback, {})) done(*this);
    Destroy();
}

void CannonTargetFlare::Destroy() {
    // A flare given back before it landed frees its cell, which would otherwise wait for good.
    if (BoardTile* cell = tile.Get()) cell->waitingForTransition = false;
    tile.Reset();
    callback = {};
    TargetFlare::Destroy();
}

void CannonEmitter::Describe(engine::Description<CannonEmitter>& type) {
    type.Base<Harrowfen::Utils::Poolable>();
}
ENGINE_REGISTER(CannonEmitter);

CannonEmitter* CannonEmitter::Init(const std::vector<BoardTile*>& tiles, glm::vec3 piecePosition,
                                   const TAddition* addition, int layer, Callback destroyed) {
    callbackDestroy = std::move(destroyed);
    Utilities::SetLayer(this, layer, true);
    initialPiecePosition = piecePosition;
    // A flare that cannot be spawned leaves its cell unmarked and without a transit, as the
    // marking is done in the flare's Init. The tiles must not be null.
    for (BoardTile* target : tiles) {
        auto* flare = Pooler::Spawn<CannonTargetFlare>(&GetNode());
        if (!flare) continue;
        // The callback goes through a Ref and not a bare this, so it can test whether the emitter
        // is still there when the flare lands.
        engine::Ref<CannonEmitter> self(this);
        flare->Init(initialPiecePosition, *target, addition, [self](CannonTargetFlare& landed) {
            if (CannonEmitter* emitter = self.Get()) emitter->OnDestroyCTF(&landed);
        });
        items.push_back(flare);
    }
    StartRoutine(Expire());
    return this;
}

engine::Routine CannonEmitter::Expire() {
    co_await engine::Seconds{LIFETIME};
    if (auto done = std::exchange(callbackDestroy, {})) done(*this);
    Destroy();
}

void CannonEmitter::OnDestroyCTF(CannonTargetFlare* flare) {
    if (flare) std::erase(items, flare);
}

void CannonEmitter::Destroy() {
    callbackDestroy = {};
    StopAllRoutines();
    const auto flares = std::exchange(items, {});
    // Flares still in the air are given back with the emitter: their cells are freed but get no
    // transit.
    for (CannonTargetFlare* flare : flares) flare->Destroy();
    Poolable::Destroy();
}

// The fireworks

void FireworksTargetFlare::Describe(engine::Description<FireworksTargetFlare>& type) {
    type.Base<TargetFlare>();
}
ENGINE_REGISTER(FireworksTargetFlare);

// Expects the cell to be marked as waiting already; Launch does that before the rise.
FireworksTargetFlare* FireworksTargetFlare::Init(glm::vec3 origin, BoardTile& target, std::string id) {
    additionId = std::move(id);
    tile = &target;
    glm::vec3 lift = InsideUnitSphere();
    // Folds the lower half of the sphere onto the upper, so the lift does not point down.
    lift.y = std::abs(lift.y);
    Aim(origin, lift, target.WorldPosition());
    return this;
}

engine::Routine FireworksTargetFlare::Flight() {
    auto& random = engine::SharedRandom();
    // The random wait and speed spread out the landings of one burst.
    const float delay = random.Range(0.05f, 0.25f);
    const float speed = random.Range(0.8f, 1.2f);
    co_await engine::Seconds{delay};
    co_await Fly(speed);
    if (BoardTile* cell = tile.Get()) {
        cell->waitingForTransition = false;
        cell->Transit(additionId, true, 0);
    }
    tile.Reset();
    co_await engine::Seconds{LANDED_LINGER};
    Destroy();
}

void FireworksTargetFlare::Destroy() {
    if (BoardTile* cell = tile.Get()) cell->waitingForTransition = false;
    additionId.clear();
    tile.Reset();
    TargetFlare::Destroy();
}

void FireworksEmitter::Describe(engine::Description<FireworksEmitter>& type) {
    type.Base<Harrowfen::Utils::Poolable>();
    type.Field("Fireworks", &FireworksEmitter::Fireworks);
    type.Field("Nuke", &FireworksEmitter::Nuke);
    type.Field("NukeRenderer", &FireworksEmitter::NukeRenderer);
    type.Field("NukeAnimation", &FireworksEmitter::NukeAnimation);
    type.Field("Lerp", &FireworksEmitter::Lerp);
    type.Field("additionalRotation", &FireworksEmitter::additionalRotation);
}
ENGINE_REGISTER(FireworksEmitter);

FireworksEmitter* FireworksEmitter::Init(const std::vector<BoardTile*>& tiles, glm::vec3 piecePosition) {
    boardTiles.clear();
    for (BoardTile* cell : tiles) boardTiles.emplace_back(cell);
    initialPiecePosition = piecePosition;
    // An emitter that has flown before still holds a timer of 1 or more, which would skip the
    // rise.
    timer = 0;
    StartRoutine(Launch());
    return this;
}

engine::Routine FireworksEmitter::Launch() {
    if (Nuke) {
        Nuke->SetActive(true);
        Nuke->SetPosition(initialPiecePosition);
    }
    if (NukeRenderer) NukeRenderer->SetEnabled(true);
    const glm::vec3 burst =
        initialPiecePosition +
        glm::vec3(engine::SharedRandom().Range(-BURST_SIDEWAYS, BURST_SIDEWAYS), BURST_HEIGHT, BURST_DEPTH);
    const Game* game = Game::Instance();
    if (const engine::Camera* camera = game ? game->cameraWorld.Get() : nullptr; camera && Nuke) {
        const glm::vec3 a = camera->WorldToViewportPoint(burst);
        const glm::vec3 b = camera->WorldToViewportPoint(Nuke->Position());
        const glm::vec2 dir(a.x - b.x, a.y - b.y);
        const glm::vec3 euler = Nuke->LocalEulerAngles();
        // The roll follows the line from the missile to the burst as seen on the screen: straight
        // up gives 180 degrees and to the right 90, before additionalRotation. The x and y angles
        // are kept.
        Nuke->SetLocalEulerAngles(
            {euler.x, euler.y, std::atan2(dir.x, -dir.y) * DEGREES_PER_RADIAN + additionalRotation});
    }
    if (NukeAnimation) NukeAnimation->Play();
    BoardSounds::PlayOneShot(BoardSounds::Sound::nukeExplosion, GetNode().Position());
    BoardSounds::PlayOneShot(BoardSounds::Sound::dust, GetNode().Position());
    for (auto& cell : boardTiles)
        if (cell) {
            cell->FlashItem(FLASH_SECONDS, 0, 1);
            cell->waitingForTransition = true;
        }
    while (timer < 1) {
        co_await engine::NextFrame{};
        // With frames of 0.1 seconds the timer goes 0.4, 0.8, 1.2: the rise takes three frames,
        // and the last value may lie past 1.
        timer += engine::Time::DeltaTime() * RISE_SPEED;
        const float along = Lerp.EvaluateOr(timer, std::min(timer, 1.0f));
        if (Nuke) Nuke->SetPosition(initialPiecePosition + (burst - initialPiecePosition) * along);
    }
    if (NukeRenderer) NukeRenderer->SetEnabled(false);
    if (game && game->cameraScreenShake) game->cameraScreenShake->CascadeShake(4, 0.05f, 0.6f);
    if (Fireworks) {
        Fireworks->GetNode().SetPosition(burst);
        Fireworks->Play();
    }
    for (auto& cell : boardTiles) {
        BoardTile* target = cell.Get();
        if (!target) continue;
        engine::Tween::PunchScale(target->GetNode(), glm::vec3(PUNCH), PUNCH_SECONDS, PUNCH_VIBRATO, PUNCH_ELASTICITY);
        if (auto* flare = Pooler::Spawn<FireworksTargetFlare>(&GetNode())) {
            flare->Init(burst, *target, "upgrade");
            flares.emplace_back(flare);
        }
    }
    // From here a flare looks after the flag of its own cell. A list kept until Destroy would
    // clear the flag again on cells that may have been taken anew.
    boardTiles.clear();
    // The emitter goes back to its pool once its flares have landed; they fly under it until then.
    co_await engine::Until{[this] {
        // A flare in the pool still exists, so a live Ref is not enough and IsPooled decides. With
        // no flares the wait has nothing to hold it.
        return std::ranges::none_of(
            flares, [](const engine::Ref<FireworksTargetFlare>& flare) { return flare && !flare->IsPooled(); });
    }};
    Destroy();
}

void FireworksEmitter::Destroy() {
    // Cells still marked for a flare that never came would wait for good.
    for (auto& cell : boardTiles)
        if (cell) cell->waitingForTransition = false;
    boardTiles.clear();
    const auto flying = std::exchange(flares, {});
    for (const auto& flare : flying)
        if (flare && !flare->IsPooled()) flare->Destroy();
    StopAllRoutines();
    if (Nuke) Nuke->SetActive(false);
    Poolable::Destroy();
}

} // namespace brindlemoor
