// Bombs, kegs and firecrackers: they open while a piece that would set them off hovers their cell, play a fuse
// when a drop has triggered them, and complete the cell's transition at the moment the blast takes effect.
#pragma once

#include <string>

#include "board/items/BoardTileItem.h"
#include "engine/animation/Tween.h"
#include "engine/core/Description.h"

namespace engine {
class ClipPlayer;
class ClipState;
class StateMachine;
} // namespace engine

namespace brindlemoor {

class Piece;

/// What both bomb items share: the hover test, the flash of their material and the camera shake of a blast.
class BoardTileItemBombBase : public BoardTileItem {
public:
    static void Describe(engine::Description<BoardTileItemBombBase>& type);

    void Flash(float duration, float colorIntensity) override;
    void OnPieceMove(Piece* piece);

protected:
    virtual void Open() = 0;
    virtual void Close() = 0;
    void ShakeCamera(float multiplier);
    void SpeedUpParticles();
    void StopListening();

    float scale = 1;
    engine::Ref<engine::SpriteRenderer> transRenderer;
    bool usePickAnimation = true;
    engine::Ref<engine::Node> particleHolder;
    bool pickedAnimation = false;
    engine::Ref<BoardTile> tile;
};

/// Driven by one clip between two numbered "OnState" events.
class BoardTileItemBomb : public BoardTileItemBombBase {
public:
    static constexpr const char* animWaitForExplode = "waitForExplode";
    static constexpr const char* animWaitForExplodeSeed = "waitForExplodeSeed";
    static constexpr int OPEN_FIRST = 6;
    static constexpr int OPEN_LAST = 7;

    static void Describe(engine::Description<BoardTileItemBomb>& type);

    BoardTileItem* Init(BoardTile* tile, const TAnimation& animation, float showDelay, std::function<void()> done,
                        int layer) override;
    void TriggerBombWaitToExplode(bool seed) override;
    void Destroy() override;

    void OnState(int /*state*/) {}
    void Screenshake(float /*multiplier*/) {}
    void OnAction() {}

protected:
    void Open() override;
    void Close() override;

private:
    engine::ClipState* ExplodeState() const;
    float EventTime(int state) const;
    void TweenTo(float time, float delay);
    engine::Routine ActionAfter(float seconds);
    engine::Routine ShakeAfter(float seconds, float multiplier);

    std::string animExplode = "explode";
    engine::Ref<engine::ClipPlayer> anim;
    engine::Tween animTween;
};

/// Driven by a state machine: the state the animation names on layer 0, and the lid on layer 1.
class BoardTileItemBombNew : public BoardTileItemBombBase {
public:
    static void Describe(engine::Description<BoardTileItemBombNew>& type);

    BoardTileItem* Init(BoardTile* tile, const TAnimation& animation, float showDelay, std::function<void()> done,
                        int layer) override;
    void TriggerBombWaitToExplode(bool seed) override;
    void Destroy() override;
    void OnPiecePick(Piece* piece);
    void OnPieceDrop(Piece* piece);

    // Events of the state machine's clips.
    void OnAnimated();
    void OnPlayParticle();
    void OnState(int state);
    void Screenshake(float multiplier);
    void OnAction();

protected:
    void Open() override;
    void Close() override;

private:
    engine::Ref<engine::StateMachine> animator;
    const TAnimation* animation = nullptr;
};

} // namespace brindlemoor
