// The items of cells that fire at other cells or count moves: the cannon and the seed with their addition cards,
// and the volcano that counts down to its eruption.
#pragma once

#include <vector>

#include "board/items/BoardTileItem.h"
#include "board/items/BoardTileItemAnimationSimple.h"
#include "engine/animation/Tween.h"
#include "engine/core/Description.h"

namespace engine {
class ClipPlayer;
class ClipState;
class Renderer;
class StateMachine;
} // namespace engine

namespace brindlemoor {

class BoardTileItemCannon : public BoardTileItem {
public:
    /// The state after which the next state's item waits a second.
    static constexpr const char* RELOAD_STATE = "trans_2_3";
    static constexpr float RELOAD_SECONDS = 1;

    static void Describe(engine::Description<BoardTileItemCannon>& type);

    BoardTileItem* Init(BoardTile* tile, const TAnimation& animation, float showDelay, std::function<void()> done,
                        int layer) override;
    float GetTransitionDuration() const override;
    void Destroy() override;
    void OnAction();
    void OnAnimated();

private:
    engine::Routine ShowAfter(float seconds);
    void ShowRenderers(bool shown);

    engine::Ref<engine::SpriteRenderer> cardIcon;
    engine::Ref<engine::StateMachine> animator;
    std::vector<engine::Ref<engine::Renderer>> renderers;
    const TAnimation* animation = nullptr;
};

class BoardTileItemSeed : public BoardTileItem {
public:
    static void Describe(engine::Description<BoardTileItemSeed>& type);

    BoardTileItem* Init(BoardTile* tile, const TAnimation& animation, float showDelay, std::function<void()> done,
                        int layer) override;
    void Destroy() override;
    void OnState(int /*state*/) {}

protected:
    void OnCreate() override;

private:
    void Done();
    engine::Routine ActionAfter(float seconds);

    std::vector<engine::Ref<engine::SpriteRenderer>> cardIcons;
    engine::Ref<engine::ClipPlayer> animator;
    engine::Tween animTween;
    std::string defaultState;
};

/// A two-picture item whose cell erupts when its count of moves runs out. The count lives in the cell's saved
/// repeat count, so it outlives the item and is saved with the level.
class BoardTileItemVolcano : public BoardTileItemAnimationSimple {
public:
    static constexpr const char* ERUPTION_ADDITION = "volcano_special";
    static constexpr int WATER_MOVES = 2;

    static void Describe(engine::Description<BoardTileItemVolcano>& type);

    BoardTileItem* Init(BoardTile* tile, const TAnimation& animation, float showDelay, std::function<void()> done,
                        int layer) override;
    void MoveCommited();
    void ResetCounter();
    void AddCounter();
    void SubstractCounter();
    void OnAction();
    void Destroy() override;

private:
    engine::Ref<BoardTile> tile;
    int eruptionLimit = 5;
};

} // namespace brindlemoor
