// The objects that travel to a cell or act on it for an effect of a transition, and then call back into the cell.
// A cell carries at most one at a time, which keeps it busy until the object calls back.
#pragma once

#include <functional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Description.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/utils/Poolable.h"

namespace engine {
class ParticleSystem;
class SpriteRenderer;
} // namespace engine

namespace brindlemoor {

class BoardTile;
class SeedRotation;
class TAddition;
class TEffect;

class BoardTileEffect : public Harrowfen::Utils::Poolable {
public:
    using Callback = std::function<void(BoardTileEffect&)>;

    static void Describe(engine::Description<BoardTileEffect>& type);
    /// Acts after the delay and calls back once.
    virtual void Execute(float delay, Callback done) = 0;

protected:
    /// Takes the callback and invokes it, once.
    void CallBack();

    Callback callback;
};

/// A blast on a cell; its look is the template's own animation.
class EffectBombTile : public BoardTileEffect {
public:
    static void Describe(engine::Description<EffectBombTile>& type);
    EffectBombTile* Init(glm::vec2 sourcePos, BoardTile& target, const TEffect* effect, int layer);
    void Execute(float delay, Callback done) override;
    void OnCompleted();
    void Destroy() override;

private:
    engine::Routine Wait(float delay);
};

/// An opening treasure on its anchor cell; the same as a blast, with a template of its own.
class EffectTreasure : public EffectBombTile {
public:
    static void Describe(engine::Description<EffectTreasure>& type);
};

/// A seed flying from a cell to another along a curve.
class EffectSeed : public BoardTileEffect {
public:
    static constexpr float START_WAIT = 0.1f;

    static void Describe(engine::Description<EffectSeed>& type);
    EffectSeed* Init(glm::vec3 origin, BoardTile& target, const TAddition* addition);
    void Execute(float delay, Callback done) override;
    void Destroy() override;
    const TAddition* Addition() const { return addition; }

    float TangentStrength = 5;

private:
    engine::Routine Flight(float startWait, float speed);

    engine::Ref<engine::ParticleSystem> particleSys;
    engine::Ref<SeedRotation> seedIcon;
    const TAddition* addition = nullptr;
    float timer = 0;
    glm::vec3 p0{0}, p1{0}, p2{0}, p3{0};
};

/// Gives itself back after its time.
class EffectDestroyable : public Harrowfen::Utils::Poolable {
public:
    static void Describe(engine::Description<EffectDestroyable>& type);
    EffectDestroyable* Init(std::function<void()> done = {});
    void Destroy() override;

    float time = 1;

private:
    engine::Routine Later();
    std::function<void()> callback;
};

/// A blast that flies back to where it came from; the board's own effects do not use it.
class HexTileEffectBomb : public BoardTileEffect {
public:
    static void Describe(engine::Description<HexTileEffectBomb>& type);
    HexTileEffectBomb* Init(glm::vec2 sourcePos, BoardTile& target);
    void Execute(float delay, Callback done) override;
    void DoCallback();
    void OnCompleted();
    void Destroy() override;

private:
    glm::vec2 sourcePos{0};
    engine::Ref<BoardTile> target;
};

} // namespace brindlemoor
