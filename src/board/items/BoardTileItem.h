// What stands on a cell: the picture of its state (the state item) or the animation of a running transition (the
// transition item). Each template carries one subclass, which decides how the animation's frame numbers become a
// visible change and when the change counts as done.
//
// Completion: an item keeps the callback it was given; whichever of its completion paths comes first takes it,
// clears the field and then invokes it, so the cell hears once.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Description.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/utils/Poolable.h"

namespace engine {
class ParticleSystem;
class SpriteRenderer;
struct Sprite;
} // namespace engine

namespace brindlemoor {

class BoardTile;
class TAnimation;

class BoardTileItem : public Harrowfen::Utils::Poolable {
public:
    /// The clip event that numbers the states inside an item's clip.
    static constexpr std::string_view DEFAULT_ANIMATION_EVENT = "OnState";

    static void Describe(engine::Description<BoardTileItem>& type);

    /// Starts the item for a cell (none for a preview), with the state's or the transition's animation. The
    /// animation belongs to the rules, which outlive the item.
    virtual BoardTileItem* Init(BoardTile* tile, const TAnimation& animation, float showDelay,
                                std::function<void()> callback, int layer) = 0;
    /// Spawns the named particle object ("ps_" and the name) beside the item.
    virtual void PlayParticle(std::string_view particle, float timeFactor);
    virtual void Animate(const TAnimation& /*animation*/) {}
    virtual void Flash(float /*duration*/, float /*colorIntensity*/) {}
    virtual void TriggerBombWaitToExplode(bool /*seed*/) {}
    virtual void TriggerShake() {}
    /// Seconds the next state's item waits after this transition item is released.
    virtual float GetTransitionDuration() const { return 0; }
    /// Takes the item away once it has finished animating.
    void Remove() override;

protected:
    /// Takes the callback and invokes it, once.
    void Complete();
    /// No longer animating, and completed.
    void Finish();
    /// Tints a renderer's added light to a random colour and back to none.
    static void FlashRenderer(engine::SpriteRenderer* renderer, float duration, float colorIntensity);
    /// Shows the picture of that frame, the first or the last for a frame outside the list; none for no list.
    static void ShowFrame(engine::SpriteRenderer* renderer, const std::vector<std::shared_ptr<engine::Sprite>>& sprites,
                          int frame);
    /// Blue, green, red or magenta at the intensity, or yellow at full strength.
    static engine::Color FlashColor(float colorIntensity);
    /// A routine that completes one frame later.
    engine::Routine CompleteNextFrame();
    engine::Routine RemoveWhenDone();
    /// The game's time factor, 1 without a level scene.
    static float GameTimeFactor();

    std::function<void()> callback;
    bool animating = false;
};

/// A particle effect spawned by an item, which returns itself once its particles are gone.
class BoardTileItemParticle : public Harrowfen::Utils::Poolable {
public:
    static void Describe(engine::Description<BoardTileItemParticle>& type);
    BoardTileItemParticle* Play();

protected:
    void OnCreate() override;
    void Update() override;

private:
    engine::Ref<engine::ParticleSystem> ps;
};

} // namespace brindlemoor
