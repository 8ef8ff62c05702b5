// Deliveries from afar: a glowing flare flies along a curve and transits its target cell when it lands. The cannon
// fires at up to three cells; the fireworks of a missile rise, burst, and rain one flare on each cell of a chain.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "board/effects/TargetFlare.h"
#include "engine/animation/Curve.h"
#include "engine/core/Description.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/utils/Poolable.h"

namespace engine {
class ClipPlayer;
class ParticleSystem;
class SpriteRenderer;
} // namespace engine

namespace brindlemoor {

class BoardTile;
class TAddition;

class CannonTargetFlare : public TargetFlare {
public:
    using Callback = std::function<void(CannonTargetFlare&)>;

    static void Describe(engine::Description<CannonTargetFlare>& type);
    CannonTargetFlare* Init(glm::vec3 origin, BoardTile& target, const TAddition* addition, Callback done);
    void Destroy() override;

protected:
    engine::Routine Flight() override;

private:
    // Set from Init until landing; while it is set, Destroy has to clear the cell's waiting flag.
    engine::Ref<BoardTile> tile;
    // Not owned: it is handed to the transit on landing, so it has to live as long as the flight.
    const TAddition* addition = nullptr;
    // Runs only when the flight ends by itself; Destroy drops it.
    Callback callback;
};

class CannonEmitter : public Harrowfen::Utils::Poolable {
public:
    using Callback = std::function<void(CannonEmitter&)>;
    // Seconds from Init until the emitter goes back, whether or not its flares have landed.
    static constexpr float LIFETIME = 5;

    static void Describe(engine::Description<CannonEmitter>& type);
    CannonEmitter* Init(const std::vector<BoardTile*>& tiles, glm::vec3 piecePosition, const TAddition* addition,
                        int layer, Callback destroyed);
    void OnDestroyCTF(CannonTargetFlare* flare);
    void Destroy() override;

private:
    engine::Routine Expire();

    // Bare pointers to flares not yet back in the pool. A flare that ends its flight is removed
    // through OnDestroyCTF before it returns, so the list does not keep it beyond that.
    std::vector<CannonTargetFlare*> items;
    glm::vec3 initialPiecePosition{0};
    // Called when the lifetime runs out, not when Destroy comes earlier.
    Callback callbackDestroy;
};

class FireworksTargetFlare : public TargetFlare {
public:
    static void Describe(engine::Description<FireworksTargetFlare>& type);
    FireworksTargetFlare* Init(glm::vec3 origin, BoardTile& target, std::string additionId);
    void Destroy() override;

protected:
    engine::Routine Flight() override;

private:
    engine::Ref<BoardTile> tile;
    // The flare's own string, unlike the cannon's pointer, so the caller's may go during the
    // flight.
    std::string additionId;
};

class FireworksEmitter : public Harrowfen::Utils::Poolable {
public:
    static void Describe(engine::Description<FireworksEmitter>& type);
    FireworksEmitter* Init(const std::vector<BoardTile*>& tiles, glm::vec3 piecePosition);
    void Destroy() override;

    // Degrees added to the missile's computed roll.
    float additionalRotation = 0;

private:
    engine::Routine Launch();

    engine::Ref<engine::ParticleSystem> Fireworks;
    engine::Ref<engine::Node> Nuke;
    engine::Ref<engine::SpriteRenderer> NukeRenderer;
    engine::Ref<engine::ClipPlayer> NukeAnimation;
    engine::Curve Lerp;
    // The cells due for a flare, filled in Init and emptied once the flares are launched; Destroy
    // frees those still listed.
    std::vector<engine::Ref<BoardTile>> boardTiles;
    std::vector<engine::Ref<FireworksTargetFlare>> flares;
    // Progress of the rise: 0 at the start, done at 1.
    float timer = 0;
    glm::vec3 initialPiecePosition{0};
};

} // namespace brindlemoor
