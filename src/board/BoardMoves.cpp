// The road of a move: a piece is picked, dragged and dropped, or a cell is tapped; the covered cells transit, and
// the board settles once every cell has finished.
#include <algorithm>

#include "app/Controller.h"
#include "app/GamePreferences.h"
#include "app/Model.h"
#include "board/Board.h"
#include "board/BoardSounds.h"
#include "board/VerminHandler.h"
#include "board/effects/FireworksEmitter.h"
#include "board/pieces/Piece.h"
#include "board/pieces/PieceTile.h"
#include "board/tiles/BoardTile.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/system/Preferences.h"
#include "foundation/utils/Pooler.h"
#include "levels/definition/GameData.h"
#include "levels/definition/TLevel.h"
#include "levels/play/ControllerGame.h"
#include "levels/play/Game.h"
#include "levels/play/GameModel.h"
#include "levels/play/LevelData.h"
#include "levels/tutorials/TutorialManager.h"
#include "online/analytics/AnalyticsEvents.h"

namespace brindlemoor {
namespace {

using Harrowfen::Utils::Pooler;

TutorialManager* Tutorials() {
    ControllerGame* controller = ControllerGame::Instance();
    return controller ? controller->tutorialManager.Get() : nullptr;
}

// A true result also means that Tutorials() is not null, which CanDrop relies on when it asks for
// the forced target.
bool HasTutorial() {
    const TutorialManager* tutorials = Tutorials();
    return tutorials && tutorials->HasTutorial();
}

constexpr std::pair<const char*, int> PICK_STEPS[] = {
    {"tutorial_step_game_pick_1", 50},
    {"tutorial_step_game_pick_2", 60},
    {"tutorial_step_game_pick_3", 70},
};

} // namespace

// On level 1 a pick sends the first step whose key is not stored yet, then stops. The first pick
// sends 50, the next 60, the next 70, and later ones send nothing, even after a restart, since the
// keys are saved.
void Board::PiecePick(Piece& piece) {
    if (const Model* model = Controller::Model(); model && model->CurrentLevelId() == 1) {
        for (const auto& [key, step] : PICK_STEPS) {
            if (Prefs().HasKey(key)) continue;
            TutorialStep(step).Send();
            Prefs().SetInt(key, 1);
            Prefs().Save();
            break;
        }
    }
    OnPiecePick.Raise(&piece);
}

void Board::PieceMove(Piece& piece) {
    OnPieceMove.Raise(&piece);
}

void Board::PieceDrop(Piece& piece) {
    ClearHighlightedTiles();
    OnPieceDrop.Raise(&piece);
}

// An ended level refuses here, before any highlight or piece tile state is touched.
bool Board::CanDrop(Piece& piece, bool setPieceTileState, bool highlightTile) {
    const LevelData* level = Level();
    if (!level || level->ended) return false;
    return CanDrop(WorldToTile(piece.GetPosition()), piece, setPieceTileState, highlightTile);
}

// Walks all the piece's tiles even after one has failed, so that highlights and tile states are
// complete. With both flags false it changes neither, which lets Drop and HasValidMoves use it as
// a plain question.
bool Board::CanDrop(Tile centre, Piece& piece, bool setPieceTileState, bool highlightTile) {
    const bool busy = HasActiveTransitions();
    if (highlightTile) ClearHighlightedTiles();
    const LevelData* level = Level();
    const GameData* rules = Rules();
    bool ok = true;
    for (PieceTile* pieceTile : piece.Tiles()) {
        BoardTile* target = GetTile(Tile::Add(centre, pieceTile->tile));
        const bool refuses = target && !target->CanDrop(*pieceTile);
        if (highlightTile && target) {
            // A cell that refuses the piece says so itself; one that only waits for the board to settle does not.
            target->SetHighlight(true, refuses && !busy);
            highlightedTiles.push_back(target);
        }
        const bool bad = busy || !target || refuses;
        if (bad) {
            ok = false;
            if (!setPieceTileState) continue;
            // Over a cell with a real state the tile is plainly invalid. Off the board or over a
            // blank cell, a tile still in STORAGE or INVALID_FIRST stays INVALID_FIRST, so a piece
            // just leaving its slot is told apart from one that has already been over a valid
            // cell.
            const bool overCell = target && target->State() && target->State()->id != TState::BLANK;
            if (overCell)
                pieceTile->SetState(inTransition ? PieceTileState::INVALID_TRANSITION : PieceTileState::INVALID);
            else
                pieceTile->SetState(pieceTile->state() == PieceTileState::STORAGE ||
                                            pieceTile->state() == PieceTileState::INVALID_FIRST
                                        ? PieceTileState::INVALID_FIRST
                                        : PieceTileState::INVALID);
        } else if (setPieceTileState) {
            pieceTile->SetState(PieceTileState::VALID);
            const TTransition* transition =
                level && pieceTile->Addition()
                    ? target->State()->GetTransition(pieceTile->Addition()->id, *target, *level->definition)
                    : nullptr;
            // A cell shakes when the addition has no transition there or when the transition leads
            // to grass.
            if (!transition || transition->targetStateId == TState::GRASS) target->TriggerShake();
        }
    }
    (void)rules;
    if (!ok) return false;
    if (!HasTutorial()) return true;
    // A tutorial can force the target. The cell under the piece's centre is compared with it, not
    // the other cells the piece covers.
    const BoardTile* forced = Tutorials()->ForceDropTarget();
    const BoardTile* centreCell = GetTile(centre);
    if (forced && centreCell) return centreCell == forced;
    return true;
}

void Board::ClearHighlightedTiles() {
    for (BoardTile* cell : highlightedTiles) cell->SetHighlight(false);
    highlightedTiles.clear();
}

// Sorts the covered cells into three groups: chains hit by an upgrade, seeds and bombs queued as
// triggers, and cells that transit now. A refused drop returns before the move is counted.
bool Board::Drop(Piece& piece) {
    if (!CanDrop(piece, false, false)) return false;
    LevelData* level = Level();
    GameModel* model = LevelModel();
    // Cells may report while this method is still handing out transitions. While settleHolds is
    // not zero, such reports are noted and not acted on, so the board does not settle on a
    // half-made move.
    SettleHold hold(*this);
    IdleTimer = 0;
    _chains.clear();
    // Must come before the loop: it empties comboCandidates, which the loop fills, and raises
    // moveId, which the loop writes into the cells.
    BeginMove();
    const Tile centre = WorldToTile(piece.GetPosition());
    bool any = false;

    for (PieceTile* pieceTile : piece.Tiles()) {
        const TAddition* addition = pieceTile->Addition();
        if (!addition) continue;
        const std::string& additionId = addition->id;
        if (additionId == TAddition::UPGRADE) ++model->missilesUsed;
        if (additionId == TAddition::PIPETTE) ++model->pipettesUsed;
        BoardTile* target = GetTile(Tile::Add(centre, pieceTile->tile));
        if (!target || !target->State()) continue;
        const TState& targetState = *target->State();

        if (additionId == TAddition::UPGRADE) {
            // An upgrade does not transit its cell here. It notes the chain, and the fireworks
            // below receive all the cells of that chain.
            if (!targetState.chainId.empty() && targetState.id != TState::GRASS) _chains.insert(targetState.chainId);
        } else if (targetState.IsSeed() && addition->type != TAddition::Type::BOMB &&
                   additionId != TAddition::PIPETTE) {
            // A seed hit by an ordinary addition is queued with that addition, while a bomb is
            // queued with UPGRADE whatever was dropped on it. Neither sets any, so a drop on these
            // alone goes off at the end of this method.
            bombTriggers.push_back({target, additionId});
            target->TriggerBombWaitToExplode(true);
            BoardSounds::PlayOneShot(BoardSounds::Sound::dust, GetNode().Position());
        } else if (targetState.IsBomb() && additionId != TAddition::PIPETTE) {
            bombTriggers.push_back({target, std::string(TAddition::UPGRADE)});
            target->TriggerBombWaitToExplode(false);
            BoardSounds::PlayOneShot(BoardSounds::Sound::dust, GetNode().Position());
        } else {
            comboCandidates.insert(target);
            if (additionId == TAddition::PIPETTE && targetState.id == TState::GRASS) {
                pieceTile->Wasted = true;
                // Marking the cell with this move keeps SettlePass from giving it a MOVE
                // transition in the same move.
                target->lastMoveId = level->moveId;
            } else if (additionId == TAddition::PIPETTE) {
                target->AddPipette(piece.GetPosition());
            } else {
                const TState* reached = target->Transit(addition, true, 0);
                if (reached == target->State()) pieceTile->Wasted = true;
                target->lastMoveId = level->moveId;
            }
            any = true;
        }
    }

    if (!_chains.empty()) {
        std::vector<BoardTile*> chained;
        chained.reserve(10);
        for (const std::string& chainId : _chains)
            for (BoardTile* cell : tileOrder)
                if (cell->State() && cell->State()->chainId == chainId) {
                    chained.push_back(cell);
                    comboCandidates.insert(cell);
                    any = true;
                }
        _chains.clear();
        if (!chained.empty())
            if (auto* fireworks = Pooler::Spawn<FireworksEmitter>(&GetNode()))
                fireworks->Init(chained, piece.GetPosition());
    }

    // Triggers fire at once when nothing else is under way. If a piece covers a seed and a cell
    // that transits, the trigger stays queued, and SettlePass fires it once the cells have
    // finished and no combo was made.
    if (!any && !bombTriggers.empty()) {
        comboCandidates.clear();
        FireBombTriggers();
        inTransition = true;
    }
    CommitMove();
    if (any) inTransition = true;
    return true;
}

// A tap becomes a move when the board is at rest, the tutorial allows it and the cell's state has
// a transition for CLICK. Any other tap returns before a move is counted.
void Board::Click(BoardTile& cell) {
    LevelData* level = Level();
    GameModel* model = LevelModel();
    if (!level || !model || level->ended || !model->MoveReady() || HasActiveTransitions()) return;
    // While a tutorial is shown, taps must be allowed and the cell must lie in the tutorial's
    // layer.
    if (const TutorialManager* tutorials = Tutorials();
        tutorials && tutorials->HasTutorial() &&
        (!tutorials->AllowTap() || !tutorials->IsInTutorialLayer(cell.GetNode().Layer())))
        return;
    IdleTimer = 0;
    if (!cell.State()) return;
    const TTransition* transition = cell.State()->GetTransition(TAddition::CLICK, cell, *level->definition);
    if (!transition || !transition->HasAddition(TAddition::CLICK)) return;

    SettleHold hold(*this);
    BeginMove();
    CommitMove();
    inTransition = true;
    cell.Transit(TAddition::CLICK, true, 0);
    // The state is read again after Transit, so the sound depends on what the cell is now, not on
    // what was tapped.
    if (cell.State() && cell.State()->IsBomb())
        BoardSounds::PlayOneShot(BoardSounds::Sound::dust, GetNode().Position());
}

// Opens a move. The raised moveId makes older lastMoveId values count as earlier, so cells may
// take their MOVE transition again.
void Board::BeginMove() {
    comboCandidates.clear();
    // A crop finished alone in an earlier move makes no combo with this move's.
    for (BoardTile* cell : tileOrder) cell->ClearLastState();
    if (LevelData* level = Level()) ++level->moveId;
}

void Board::CommitMove() {
    GameModel* model = LevelModel();
    LevelData* level = Level();
    // The level starts with its first committed move, not when it is shown.
    if (model && level && !level->running) model->LevelStart();
    if (game) game->MoveCommited();
    // A move that starts nothing reports nothing, so the board looks again once the frame is over.
    if (level) StartRoutine(SettleNextFrame(level->moveId));
}

// Carries the id of its own move. If that move has settled by the next frame, no second look is
// needed.
engine::Routine Board::SettleNextFrame(std::int32_t moveId) {
    co_await engine::NextFrame{};
    if (settledMoveId != moveId) TileTransitionCompleted(nullptr);
}

void Board::AddComboCandidate(BoardTile& cell) {
    comboCandidates.insert(&cell);
}

// SettlePass stops short of finishing while a modal tutorial is open, so closing it has to ask for
// settling again, or the move would stay open.
void Board::OnTutorialClose() {
    const TutorialManager* tutorials = Tutorials();
    if (!tutorials || !tutorials->HasModalTutorial()) TileTransitionCompleted(nullptr);
}

void Board::HoldFor(float seconds) {
    if (IsActiveAndEnabled()) StartRoutine(Held(seconds));
}

// A count, not a flag, because holds can overlap: with holds of 1 and 2 seconds started together,
// the count is still 1 after the first ends. It must drop before the report, as SettlePass returns
// while it is above zero.
engine::Routine Board::Held(float seconds) {
    ++timedHolds;
    co_await engine::Seconds{seconds};
    --timedHolds;
    TileTransitionCompleted(nullptr);
}

// Queued triggers and timed holds count as activity even when no cell is moving, so CanDrop and
// Click refuse until they are gone.
bool Board::HasActiveTransitions() const {
    if (!bombTriggers.empty() || timedHolds > 0) return true;
    return std::ranges::any_of(tileOrder, [](const BoardTile* cell) { return cell->IsTransition(); });
}

void Board::FireBombTriggers() {
    // Take the list first: a bomb that goes off may queue its neighbour.
    const auto triggers = std::exchange(bombTriggers, {});
    // A trigger whose cell no longer exists is skipped.
    for (const BombTrigger& trigger : triggers)
        if (BoardTile* cell = trigger.tile.Get()) cell->Transit(trigger.additionId, true, 0);
}

// A null cell asks for settling without naming a cell that finished. During a hold the request is
// remembered in settleNoted.
void Board::TileTransitionCompleted(BoardTile* cell) {
    if (cell) reportedTiles.push_back(cell);
    settleNoted = true;
    if (settleHolds == 0) RunNotedSettling();
}

// The hold stops reports raised inside the loop from entering it a second time. They set
// settleNoted instead, and the loop makes another pass, so nested reports are handled in turn and
// not by recursion.
void Board::RunNotedSettling() {
    SettleHold hold(*this);
    while (settleNoted) {
        settleNoted = false;
        const auto reported = std::exchange(reportedTiles, {});
        for (const auto& ref : reported) {
            BoardTile* cell = ref.Get();
            // A finished cell matters here if it has become grass: the cell it names as treasure
            // source may then be able to give up its treasure.
            if (!cell || !cell->State() || cell->State()->id != TState::GRASS) continue;
            if (BoardTile* anchor = cell->treasureSourceTile.Get()) anchor->TryRemoveTreasure();
        }
        SettlePass();
    }
}

// Runs the stages in a fixed order: combos, queued bombs, MOVE transitions, vermin, end of move. A
// stage that starts something returns, and the next report begins again from the top, so the move
// ends on a pass in which nothing new began.
void Board::SettlePass() {
    LevelData* level = Level();
    GameModel* model = LevelModel();
    if (!level || !model) return;

    if (timedHolds > 0) return;
    bool effectsRunning = false;
    _finishedTilesList.clear();
    _comboList.clear();
    for (BoardTile* cell : tileOrder) {
        // One cell still in transition ends the pass. The lists are half filled by then and are
        // emptied.
        if (cell->IsTransition()) {
            _finishedTilesList.clear();
            _comboList.clear();
            return;
        }
        effectsRunning = effectsRunning || cell->HasEffects();
        if (cell->lastState() && cell->lastState()->isCombo) {
            // One list takes all cells whose last state can combine, the other just those this
            // move has touched.
            _finishedTilesList.push_back(cell);
            if (comboCandidates.contains(cell)) _comboList.push_back(cell);
        }
    }

    const bool combosMade = level->definition->useCombos && MakeCombos();
    _finishedTilesList.clear();
    _comboList.clear();
    if (combosMade) return;

    if (!bombTriggers.empty()) {
        comboCandidates.clear();
        FireBombTriggers();
        return;
    }

    bool moved = false;
    if (!effectsRunning) {
        for (BoardTile* cell : tileOrder) {
            // In move 5, a cell marked 5 has had its turn and is passed over, while one marked 4
            // is tried.
            if (cell->lastMoveId >= level->moveId || !cell->State()) continue;
            if (!cell->State()->HasTransition(TAddition::MOVE, *cell, *level->definition, false)) continue;
            // One try a move: a spent "move" transition that starts nothing is not tried again.
            cell->lastMoveId = level->moveId;
            if (cell->Transit(TAddition::MOVE, false, 0)) moved = true;
        }
    }
    if (moved) return;

    bool acted = false;
    // The loop does not stop at the first handler that acts, so all of them get to process the
    // move.
    for (VerminHandler* handler : vermins)
        if (handler->ProcessMove(level->moveId)) acted = true;
    if (acted) return;

    if (const TutorialManager* tutorials = Tutorials(); tutorials && tutorials->HasModalTutorial()) return;
    // A report that started nothing after the move had settled brings nothing new to settle.
    if (!inTransition && settledMoveId == level->moveId) return;
    // Both fields are set before the event, so listeners find the move settled. TryLevelEnd comes
    // last, after they have run.
    inTransition = false;
    settledMoveId = level->moveId;
    OnTransitionsCompleted.Raise();
    if (game) game->SetTimeFactor(1);
    model->TryLevelEnd();
}

} // namespace brindlemoor
