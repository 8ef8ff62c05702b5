// The puzzle board of one level: its grid of cells, the road of a move from the drop to the settled board, and the
// services the cells and the level flow ask of it (patterns, blast trees, valid moves).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <glm/vec3.hpp>

#include "board/BoardData.h"
#include "engine/core/Description.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/utils/BaseBehaviour.h"
#include "foundation/utils/hex/TileLayout.h"

namespace engine {
class Node;
struct Sprite;
} // namespace engine

namespace brindlemoor {

class BoardBorder;
class BoardTile;
class Game;
class GameData;
class GameModel;
class LevelData;
class Piece;
class TEffect;
class TPattern;
class TState;
class VerminHandler;
struct Vermin;

using Harrowfen::Utils::Hex::Tile;

class Board : public Harrowfen::Utils::BaseBehaviour {
public:
    /// Seconds of time left that pay one closing special in a timed level.
    static constexpr std::int32_t NUMBER_OF_SECONDS_PER_BOMB_REWARD = 3;
    static constexpr float IDLE_EVERY_SECONDS = 7.5f;
    static constexpr float DEFAULT_TILE_SIZE = 60;

    static void Describe(engine::Description<Board>& type);
    Board();
    ~Board() override;

    /// A bomb or seed hit by the move, waiting to go off with an addition.
    struct BombTrigger {
        engine::Ref<BoardTile> tile;
        std::string additionId;
    };
    /// A cell hit by a blast, and the delay in seconds at which it is hit.
    struct BoardTileScore {
        BoardTile* tile = nullptr;
        float score = 0;
    };
    /// A cell from which a blast acts, in its generation of the tree.
    struct BombLeaf {
        BombLeaf(BoardTile* tile, std::int32_t depth, float score, std::string_view additionId);

        BoardTile* tile = nullptr;
        float score = 0;
        std::int32_t depth = 0;
        /// The first effect of the transition the cell takes for the addition; null for none.
        const TEffect* effect = nullptr;
        std::vector<BoardTileScore> affectedTiles;
    };
    /// Generation k holds the leaves of depth k.
    using BombTree = std::vector<std::vector<BombLeaf>>;

    // The grid

    void Init(Game& game);
    /// Builds the grid of a level just loaded.
    void LevelLoaded();
    /// The board without its random states and treasures, for the level editor.
    void RemoveRandomStates();
    /// `withBoosters` is not read: boosters are placed once the game is ready.
    void BuildTiles(bool withRandom, bool withBoosters);
    void LevelUnload();
    /// Tears the board down with its scene. (The component itself goes with `Component::Destroy`.)
    void Destroy();
    void OnTileSizeChange();
    std::shared_ptr<engine::Sprite> GetBackgroundSprite(Tile tile) const;
    void RebuildBorder();
    /// A copy of every cell's saved state, in the order the cells were made.
    BoardData GetBoardData() const;

    BoardTile* GetTile(Tile tile) const;
    /// The cell under a world point, or null.
    BoardTile* GetTile(glm::vec3 worldPos) const;
    /// The cell under a world point, as whole grid coordinates.
    Tile WorldToTile(glm::vec3 worldPos) const;
    std::int32_t GetTileCountByState(std::string_view stateId) const;
    std::int32_t GetTileCountByChain(std::string_view chainId) const;
    /// A random free grass cell; without one, null when `emptyOnly`, else any cell.
    BoardTile* GetRandomTile(bool emptyOnly);
    /// Every cell, in the order they were made.
    const std::vector<BoardTile*>& Tiles() const { return tileOrder; }
    /// The idle hint: the cells that lead to the level's goals flash in a diagonal sweep.
    void FlashGoals();

    // A move

    void PiecePick(Piece& piece);
    void PieceMove(Piece& piece);
    void PieceDrop(Piece& piece);
    bool CanDrop(Piece& piece, bool setPieceTileState, bool highlightTile);
    bool CanDrop(Tile centre, Piece& piece, bool setPieceTileState, bool highlightTile);
    void ClearHighlightedTiles();
    /// True when the drop was made.
    bool Drop(Piece& piece);
    void Click(BoardTile& tile);
    /// A cell finished a transition, or had none to start; null when no cell is meant.
    void TileTransitionCompleted(BoardTile* tile);
    void TileEffectCompleted(BoardTile* tile) { TileTransitionCompleted(tile); }
    void AddComboCandidate(BoardTile& tile);
    void OnTutorialClose();
    /// Bombs wait to go off, or a cell is busy.
    bool HasActiveTransitions() const;
    bool InTransition() const { return inTransition; }
    /// Keeps the board from settling for a while, as a cell that is still busy would.
    void HoldFor(float seconds);
    std::vector<BombTrigger>& BombTriggers() { return bombTriggers; }

    // Patterns, blasts and valid moves

    /// The cells a pattern covers around the source, in the pattern's order; only those whose state carries
    /// `withTag` when it is given.
    std::vector<BoardTile*> GetTiles(BoardTile* source, const TPattern& pattern, bool includeSource,
                                     std::string_view withTag = {}) const;
    BombTree GetBombTree(const std::vector<BoardTile*>& triggers, std::int32_t maxDepth,
                         std::string_view additionId) const;
    bool HasValidMoves() const;
    /// A tap on the cell would start a transition.
    bool CanClick(const BoardTile& cell) const;
    /// Deals the tray again until a valid move exists or the retries run out.
    bool ForceValidMoves();

    // Vermin

    BoardTile* GetVerminTarget(const Vermin& vermin) const;

    // Boosters and the closing sequence

    void OnGameReady();
    void WinExplosions(LevelData& level);
    void SkipFinalExplosions();
    bool FinalSequenceRunning() const { return finalRoutine.IsRunning(); }

    // What cells, pieces and items read of the level scene

    Game* GetGame() const;
    GameModel* LevelModel() const;
    LevelData* Level() const;
    const GameData* Rules() const;
    float TimeFactor() const;
    const Harrowfen::Utils::Hex::TileLayout& Layout() const { return tileLayout; }
    /// A point of the board's own plane in the world.
    glm::vec3 LocalToWorld(glm::vec2 local) const;
    /// Where a world point of the board appears in the interface that holds `interfaceNode`, in that interface's
    /// world space: through the world camera to the screen, and back through the interface's view.
    glm::vec3 WorldToInterface(glm::vec3 world, const engine::Node& interfaceNode) const;

    engine::Event<Piece*> OnPiecePick;
    engine::Event<Piece*> OnPieceDrop;
    engine::Event<Piece*> OnPieceMove;
    /// The board has settled after a move.
    engine::Event<> OnTransitionsCompleted;

    float IdleTimer = 0;
    bool skipFinalExplosions = false;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    // Reports that arrive while a drop, a tap or a settling pass runs are noted; the pass runs once they are done.
    class SettleHold {
    public:
        explicit SettleHold(Board& board);
        ~SettleHold();
        SettleHold(const SettleHold&) = delete;
        SettleHold& operator=(const SettleHold&) = delete;

    private:
        Board& board;
    };

    void AddTile(BoardTile& tile);
    void StopBoardRoutines();
    void ReleaseVermins();
    void DestroyTiles();
    void RunNotedSettling();
    void SettlePass();
    void FireBombTriggers();
    /// Forms the combos of the cells collected by the settling pass; true when a special was made.
    bool MakeCombos();
    /// A new move: its own combo candidates, and a new move id.
    void BeginMove();
    void CommitMove();
    engine::Routine SettleNextFrame(std::int32_t moveId);
    engine::Routine Held(float seconds);
    engine::Routine ShowIcons(engine::Ref<BoardTile> tile, const TState* state);
    engine::Routine PlaceBoosters();
    engine::Routine FinalSequence(LevelData* level);

    Harrowfen::Utils::Hex::TileLayout tileLayout{{DEFAULT_TILE_SIZE, DEFAULT_TILE_SIZE}, {0, 0}};
    engine::Ref<BoardBorder> border;
    std::unordered_map<std::int32_t, BoardTile*> tiles;
    std::vector<BoardTile*> tileOrder;
    std::vector<BombTrigger> bombTriggers;
    std::vector<VerminHandler*> vermins;
    engine::Ref<Game> game;
    std::unordered_set<BoardTile*> comboCandidates;
    std::vector<BoardTile*> _finishedTilesList;
    std::vector<BoardTile*> _comboList;
    bool inTransition = false;
    std::vector<BoardTile*> highlightedTiles;
    std::unordered_set<std::string> _chains;

    int settleHolds = 0;
    bool settleNoted = false;
    std::int32_t settledMoveId = -1;
    int timedHolds = 0;
    std::vector<engine::Ref<BoardTile>> reportedTiles;
    engine::RoutineHandle finalRoutine;
};

} // namespace brindlemoor
