// One cell of the board: it holds a tile state of the world's rules, shows it through a pooled item, and runs the
// state machine of the cell. Every transition it starts ends, after its whole chain of "pipette" and "auto"
// steps, with exactly one report to the board.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "board/BoardData.h"
#include "engine/core/Color.h"
#include "engine/core/Description.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/PointerEvent.h"
#include "foundation/utils/Poolable.h"
#include "foundation/utils/PoolableUI.h"
#include "foundation/utils/Pooler.h"
#include "foundation/utils/hex/Tile.h"
#include "levels/definition/TEffect.h"
#include "levels/definition/TransitionTile.h"

namespace engine {
class SpriteRenderer;
struct Sprite;
} // namespace engine

namespace brindlemoor {

class Board;
class BoardTileBarCircle;
class BoardTileEffect;
class BoardTileIcon;
class BoardTileItem;
class BoardTreasure;
class PieceTile;
class PipetteEffect;
class TAddition;
class TState;
class TTransition;
class TTreasure;

using Harrowfen::Utils::Hex::Tile;

/// A pooled decoration that stands with a state.
class BoardTileDecor : public Harrowfen::Utils::Poolable {
public:
    static void Describe(engine::Description<BoardTileDecor>& type);
    BoardTileDecor* Init(int layer);
};

class BoardTile : public Harrowfen::Utils::PoolableUI, public engine::PointerClickHandler, public TransitionTile {
public:
    static void Describe(engine::Description<BoardTile>& type);
    BoardTile();
    ~BoardTile() override;

    BoardTile* Init(Board& board, Tile hex);
    void UpdateTileSize();
    void SetNeighbours(std::vector<BoardTile*> list);

    // States

    void SetState(const TState* newState, float delay);
    void ApplyState(const TState* newState);
    /// The saved state and repeat count of a cell, on a resumed level.
    void SetStateData(const BoardTileStateData& data);

    // Transitions; each gives the state the transition leads to, or null when none started.

    const TState* Transit(std::string_view additionId, bool executeBombs, float showDelay);
    const TState* Transit(const TAddition* addition, bool executeBombs, float showDelay);
    const TState* Transit(const TTransition* transition, bool executeBombs, float showDelay);
    const TState* TransitInternal(const TTransition* transition, bool executeBombs, float showDelay);
    void OnTransitionCompleted(const TTransition* transition, bool executeBombs);

    // Effects

    void ExecuteEffects(const std::vector<TEffect>& effects, bool executeBombs);
    /// Puts one effect on this cell; false when it carries one already, or the type starts no effect object.
    bool AddEffect(const TEffect& data, BoardTile* sourceTile, float delay, const TAddition* payload, bool visualOnly);
    /// The effect that reached the cell called back.
    void EffectDone(BoardTileEffect& done);

    // Questions

    bool CanDrop(const PieceTile& pieceTile) const;
    bool CanTransit() const;
    const TState* GetTransitState(const TAddition* addition);
    const TState* GetTransitState(const TTransition* transition) const;
    bool IsRewardedState() const;

    // The rules' view of the cell
    int StateRepeats() const override { return stateData.stateRepeats; }
    float DataChance() const override { return stateData.GetChance(); }
    int DataRepeat() const override { return stateData.GetRepeat(); }
    const TAddition* DataAddition() const override;
    bool IsNextToTag(std::string_view tag) const override;

    // Extras

    void AddPipette(glm::vec3 piecePosition);
    void PipetteDone();
    bool AddTreasure(const TTreasure& treasure);
    void TryRemoveTreasure();
    void EditSetTreasure(const TTreasure* treasure);
    void EditSetState(const TState* newState);
    void AddComboEffect(const std::vector<BoardTile*>& sources);
    void TransferFromBoardToStorage(TEffect::Type type);
    /// The closing sequence: the cell takes the state and explodes for a coin.
    void FinalTransitAndExplode(const TState* targetState);
    void SpawnRewardCoin();
    /// Transits the cell with the addition after a delay; it takes no other transit meanwhile.
    engine::Routine AddDelayedTransit(std::string additionId, float delay, engine::Ref<BoardTile> target);
    /// Keeps the pooled object until the cell is given back.
    void AddPoolable(Harrowfen::Utils::IPoolable* item) { poolables.AddPoolable(item); }
    void RemovePoolable(Harrowfen::Utils::IPoolable* item) { poolables.RemovePoolable(item); }

    // Forwards to the state item

    void TriggerShake();
    void TriggerBombWaitToExplode(bool seed);
    void Flash(float duration, float colorIntensity);
    void FlashItem(float duration, float delay, float colorIntensity);
    void DoPunchScale(float strength, float duration, int vibrato, float elasticity, float delay);

    engine::Node* GetHolderTrans() const;
    engine::Node* GetHolderState() const;
    void OnPointerClick(engine::PointerEvent& pointer) override;
    void Destroy() override;

    /// Shows the icons of the additions the target state's transitions accept, after the delay; a call cancels
    /// the icons still pending from an earlier one.
    void ShowTileIcons(const TState* targetState, float delay, bool animated);

    int Layer() const { return layer; }
    void SetLayer(int value);
    /// Lights the cell under a held piece; a cell that would refuse what is held over it shows that instead.
    void SetHighlight(bool value, bool refusing = false);
    const TState* lastState() const { return _lastState; }
    void ClearLastState() { _lastState = nullptr; }
    bool IsTransition() const;
    bool HasEffects() const;
    bool HasTreasure() const;
    Board* GetBoard() const;
    const TState* State() const { return state; }
    BoardTileItem* StateItem() const;
    BoardTileItem* TransItem() const;
    /// The cell's centre in the world.
    glm::vec3 WorldPosition() const;
    /// The point half a tile height above the transition holder's centre, in the world.
    glm::vec3 RewardPoint() const;

    Tile tile;
    BoardTileStateData stateData;
    bool waitingForTransition = false;
    std::int32_t lastMoveId = -1;
    bool awardCoinOnExplosion = false;
    /// For a covered cell, the anchor cell of the treasure over it.
    engine::Ref<BoardTile> treasureSourceTile;
    engine::Ref<PipetteEffect> ActivePipetteEffect;

private:
    engine::Routine ApplyStateLater(const TState* newState, float delay);
    engine::Routine CompleteNextFrame(const TTransition* transition, bool executeBombs);
    engine::Routine IconsRoutine(const TState* targetState, float delay, bool animated);
    engine::Routine FinalRoutine(const TState* targetState);
    engine::Routine FlashLater(float duration, float delay, float colorIntensity);
    void DespawnStateItem();
    void ReleaseTransItem();
    void DespawnDecor();
    void RemoveIcons();
    void UpdateBar();
    void ReportCompleted();
    void ApplyRotation(engine::Node* holder, bool faceCamera);
    void ExecuteBomb(const TEffect& effect);
    void ExecuteCannon(const TEffect& effect);
    void ExecuteSeed(const TEffect& effect);
    void ExecuteEruption(const TEffect& effect);
    void ClearTreasureLinks();
    void DestroyStrays();

    // Content
    engine::Ref<engine::SpriteRenderer> background;
    engine::Ref<engine::SpriteRenderer> highlight;
    engine::Ref<engine::SpriteRenderer> refusal;
    engine::Ref<engine::Node> holderState;
    engine::Ref<engine::Node> holderTrans;
    engine::Ref<engine::Node> iconsHolder;
    engine::Color highlightColor = engine::Color::Black();

    std::shared_ptr<engine::Sprite> baseSprite;
    engine::Ref<Board> board;
    engine::Ref<BoardTileItem> stateItem;
    engine::Ref<BoardTileItem> transItem;
    engine::Ref<BoardTileDecor> stateDecor;
    const TState* state = nullptr;
    const TState* transitionToState = nullptr;
    engine::Ref<BoardTileEffect> effect;
    std::vector<engine::Ref<BoardTileIcon>> icons;
    engine::Ref<BoardTileBarCircle> bar;
    glm::quat _rotation{1, 0, 0, 0};
    std::vector<BoardTile*> neighbours;
    engine::Ref<BoardTreasure> treasure;
    std::vector<engine::Ref<BoardTile>> treasureTiles;
    Harrowfen::Utils::Pooler::PoolableCache poolables;
    int layer = 0;
    int guiLayer = 0;
    const TState* _lastState = nullptr;
    engine::RoutineHandle iconsRoutine;
    engine::RoutineHandle stateRoutine;
};

} // namespace brindlemoor
