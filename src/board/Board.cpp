/*
 * Builds the grid of cells for a level, answers lookups on it and takes it down again. BuildTiles
 * first unloads the old board, then spawns and links the cells and fills them either from saved
 * board data or from the level definition. The same cells sit in two containers: `tiles` finds one
 * by the hash of its position, and `tileOrder` gives a fixed order for loops. The game, its model
 * and its level are reached through accessors that return null when a link is absent. While the
 * board idles, Update regularly makes the goal cells flash.
 */
#include "board/Board.h"

#include <algorithm>
#include <cmath>

#include "board/BoardBorder.h"
#include "board/BoardPictures.h"
#include "board/VerminHandler.h"
#include "board/tiles/BoardTile.h"
#include "engine/core/Description.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "foundation/utils/ListPool.h"
#include "foundation/utils/Pooler.h"
#include "foundation/utils/Utilities.h"
#include "levels/definition/GameData.h"
#include "levels/definition/TLevel.h"
#include "levels/play/ControllerGame.h"
#include "levels/play/Game.h"
#include "levels/play/GameModel.h"
#include "levels/play/LevelData.h"
#include "levels/tutorials/TutorialManager.h"

namespace brindlemoor {
namespace {

using Harrowfen::Utils::ListPool;
using Harrowfen::Utils::Pooler;
using Harrowfen::Utils::Utilities;
using Harrowfen::Utils::Hex::TileFractional;
using Harrowfen::Utils::Hex::TileLayout;

constexpr float FLASH_DURATION = 0.5f;
constexpr float FLASH_INTENSITY = 0.1f;
constexpr float PUNCH_STRENGTH = 0.2f;
constexpr int PUNCH_VIBRATO = 5;
constexpr float PUNCH_ELASTICITY = 0.8f;
constexpr float SWEEP_SECONDS_PER_DIAGONAL = 0.1f;
constexpr int SWEEP_OFFSET = 5;

// Null when there is no game controller, so callers test the result before they subscribe or
// unsubscribe.
TutorialManager* Tutorials() {
    ControllerGame* controller = ControllerGame::Instance();
    return controller ? controller->tutorialManager.Get() : nullptr;
}

} // namespace

void Board::Describe(engine::Description<Board>& type) {
    type.Base<Harrowfen::Utils::BaseBehaviour>();
    type.Field("border", &Board::border);
}
ENGINE_REGISTER(Board);

Board::Board() {
    _finishedTilesList.reserve(8);
    _comboList.reserve(8);
    highlightedTiles.reserve(4);
}

Board::~Board() = default;

Board::SettleHold::SettleHold(Board& board) : board(board) {
    ++board.settleHolds;
}

// Holds can be nested: with two alive, the end of the first brings the count to 1 and runs
// nothing, and the end of the second runs the settling if one was noted meanwhile. The board must
// outlive its holds.
Board::SettleHold::~SettleHold() {
    if (--board.settleHolds == 0 && board.settleNoted) board.RunNotedSettling();
}

// The subscriptions made here are the ones that Destroy removes; a new one needs its counterpart
// there.
void Board::Init(Game& owner) {
    engine::LogInfo("#HexBoard#Init()");
    game = &owner;
    tileLayout = TileLayout(owner.tileSize, {0, 0});
    owner.OnTileSizeChange.Add(this, &Board::OnTileSizeChange);
    owner.OnGameReady.Add(this, &Board::OnGameReady);
    inTransition = false;
    settledMoveId = -1;
    IdleTimer = 0;
    if (TutorialManager* tutorials = Tutorials()) tutorials->OnTutorialClose.Add(this, &Board::OnTutorialClose);
}

void Board::LevelLoaded() {
    BuildTiles(true, true);
}

// Builds the board anew from the level rather than picking single states out, so changes made to
// the cells since the last build are lost.
void Board::RemoveRandomStates() {
    LevelUnload();
    BuildTiles(false, false);
}

void Board::StopBoardRoutines() {
    StopAllRoutines();
    timedHolds = 0;
    // The handle would otherwise still refer to a routine that has been stopped.
    finalRoutine = {};
}

void Board::ReleaseVermins() {
    // The member is emptied before the loop, so code that runs during a Destroy finds no handlers
    // and cannot alter the list being walked.
    const auto handlers = std::exchange(vermins, {});
    for (VerminHandler* handler : handlers)
        if (handler) handler->Destroy();
}

// Both cell containers are emptied before the first cell is destroyed, so a lookup made meanwhile
// finds nothing. The working lists follow, so that they do not carry entries over to the next
// board.
void Board::DestroyTiles() {
    const auto cells = std::exchange(tileOrder, {});
    tiles.clear();
    for (BoardTile* cell : cells) cell->Destroy();
    comboCandidates.clear();
    highlightedTiles.clear();
    _finishedTilesList.clear();
    _comboList.clear();
    bombTriggers.clear();
    reportedTiles.clear();
    // A SettleHold that ends after this must not settle a board that is gone.
    settleNoted = false;
    // The level's move counter starts again with the next board, so no move of it has settled yet.
    settledMoveId = -1;
}

// Routines stop first, so that none of them resumes on a destroyed cell.
void Board::LevelUnload() {
    StopBoardRoutines();
    ReleaseVermins();
    DestroyTiles();
}

void Board::Destroy() {
    if (TutorialManager* tutorials = Tutorials()) tutorials->OnTutorialClose.Remove(this, &Board::OnTutorialClose);
    IdleTimer = 0;
    OnPiecePick.RemoveAll();
    OnPieceDrop.RemoveAll();
    OnPieceMove.RemoveAll();
    OnTransitionsCompleted.RemoveAll();
    if (border) border->Destroy();
    StopBoardRoutines();
    // The game may already be gone, in which case there is nothing to unsubscribe from.
    if (Game* owner = game.Get()) {
        owner->OnGameReady.Remove(this, &Board::OnGameReady);
        owner->OnTileSizeChange.Remove(this, &Board::OnTileSizeChange);
    }
    ReleaseVermins();
    DestroyTiles();
    // Let go of last, so GetGame still works while the handlers and cells are being destroyed.
    game.Reset();
}

void Board::OnDestroy() {
    // The scene went without a teardown: the cells go with it, so nothing may point at them any more.
    tiles.clear();
    tileOrder.clear();
    vermins.clear();
}

void Board::OnTileSizeChange() {
    if (!game) return;
    // The layout takes the new size before the cells are told, so a cell that reads it in that
    // call sees the new value.
    tileLayout.size = game->tileSize;
    for (BoardTile* cell : tileOrder) cell->UpdateTileSize();
}

std::shared_ptr<engine::Sprite> Board::GetBackgroundSprite(Tile tile) const {
    const GameData* rules = Rules();
    if (!rules) return nullptr;
    // A checkerboard: (0, 0) has sum 0 and is light, (1, 0) has sum 1 and is dark. The picture is
    // drawn at random from the set, so two calls for one tile can differ.
    const auto& pictures = (tile.x + tile.y) % 2 != 0 ? rules->grassDark : rules->grassLight;
    if (pictures.empty()) return nullptr;
    return BoardPicture(Utilities::GetRandom(pictures));
}

void Board::RebuildBorder() {
    if (border) border->RebuildMesh();
}

// Copies the state data of the cells. BuildTiles puts the records back by their hash, not by their
// place in the list.
BoardData Board::GetBoardData() const {
    BoardData data;
    data.tiles.reserve(tileOrder.size());
    for (const BoardTile* cell : tileOrder) data.tiles.push_back(cell->stateData);
    return data;
}

BoardTile* Board::GetTile(Tile tile) const {
    const auto found = tiles.find(tile.GetHash());
    return found == tiles.end() ? nullptr : found->second;
}

// Goes from world space to the board's own space, then to a fractional tile that is rounded. The
// result may lie off the board, for which GetTile returns null.
Tile Board::WorldToTile(glm::vec3 worldPos) const {
    const glm::vec3 local = GetNode().InverseTransformPoint(worldPos);
    return TileFractional::TileRound(TileLayout::PixelToHex(tileLayout, {local.x, local.y}));
}

BoardTile* Board::GetTile(glm::vec3 worldPos) const {
    return GetTile(WorldToTile(worldPos));
}

glm::vec3 Board::LocalToWorld(glm::vec2 local) const {
    return GetNode().TransformPoint({local, 0});
}

glm::vec3 Board::WorldToInterface(glm::vec3 world, const engine::Node& interfaceNode) const {
    const engine::Camera* camera = game ? game->cameraWorld.Get() : nullptr;
    const engine::Canvas* canvas = engine::Canvas::RootOf(interfaceNode);
    // Without a world camera or a canvas the point comes back unchanged.
    if (!camera || !canvas) return world;
    const glm::vec3 screen = camera->WorldToScreenPoint(world);
    // The interface camera is preferred; the canvas converts the screen point only when there is
    // none.
    if (const engine::Camera* ui = game->cameraUI.Get()) return ui->ScreenToWorldPoint(screen);
    return canvas->ScreenToWorld({screen.x, screen.y});
}

std::int32_t Board::GetTileCountByState(std::string_view stateId) const {
    return static_cast<std::int32_t>(std::ranges::count_if(
        tileOrder, [&](const BoardTile* cell) { return cell->State() && cell->State()->id == stateId; }));
}

std::int32_t Board::GetTileCountByChain(std::string_view chainId) const {
    return static_cast<std::int32_t>(std::ranges::count_if(
        tileOrder, [&](const BoardTile* cell) { return cell->State() && cell->State()->chainId == chainId; }));
}

Game* Board::GetGame() const {
    return game.Get();
}

GameModel* Board::LevelModel() const {
    return game ? game->model.Get() : nullptr;
}

LevelData* Board::Level() const {
    GameModel* model = LevelModel();
    return model ? model->Level() : nullptr;
}

const GameData* Board::Rules() const {
    GameModel* model = LevelModel();
    return model ? model->Data().get() : nullptr;
}

float Board::TimeFactor() const {
    return game ? game->TimeFactor() : 1.0f;
}

// The one place that fills both containers; they have to hold the same cells.
void Board::AddTile(BoardTile& cell) {
    tiles[cell.tile.GetHash()] = &cell;
    tileOrder.push_back(&cell);
}

void Board::BuildTiles(bool withRandom, bool /*withBoosters*/) {
    LevelUnload();
    LevelData* level = Level();
    const GameData* rules = Rules();
    // The old board is already gone here, so with anything lacking the board stays empty. No
    // pooled list has been taken yet that would need releasing.
    if (!level || !level->definition || !rules || !game) return;
    const TLevel& definition = *level->definition;
    const int width = definition.boardSize.x;
    const int height = definition.boardSize.y;

    const glm::vec2 size = game->tileSize;
    // Moves the origin back by half the distance between the first and last cell, to centre the
    // grid: 9 columns of width 1 give an x of -4.
    tileLayout = TileLayout(size, {-size.x * float(width - 1) / 2, -size.y * float(height - 1) / 2});

    // Borrowed from a pool and handed back after filling; a return added in between would have to
    // release them too. One tracks cells still open for a state, the other those open for a random
    // treasure.
    auto& freeStates = ListPool<BoardTile*>::Get();
    auto& freeTreasures = ListPool<BoardTile*>::Get();
    for (int y = height - 1; y >= 0; --y)
        for (int x = 0; x < width; ++x) {
            auto* cell = Pooler::Spawn<BoardTile>(&GetNode());
            if (!cell) continue;
            cell->Init(*this, {x, y});
            AddTile(*cell);
            freeStates.push_back(cell);
            freeTreasures.push_back(cell);
        }

    // A second pass, because a neighbour can only be found once the cells are all in `tiles`.
    // Missing neighbours are left out, so an index in the list does not tell the direction.
    for (BoardTile* cell : tileOrder) {
        std::vector<BoardTile*> around;
        around.reserve(8);
        for (int direction = 0; direction < 8; ++direction)
            if (BoardTile* neighbour = GetTile(Tile::Neighbor(cell->tile, direction))) around.push_back(neighbour);
        cell->SetNeighbours(std::move(around));
    }

    const auto take = [](std::vector<BoardTile*>& list, BoardTile* cell) { std::erase(list, cell); };
    const auto place = [&](BoardTile& cell, const TState& placed) {
        cell.SetState(&placed, 0);
        cell.ShowTileIcons(&placed, 0, false);
    };

    // Saved data wins over the definition: neither fixed nor random states and treasures are
    // placed then.
    if (level->boardData) {
        // Records without a cell are passed over. Testing with contains first keeps the subscript
        // from adding a null entry.
        for (const BoardTileStateData& record : level->boardData->tiles)
            if (BoardTile* cell = tiles.contains(record.hash) ? tiles[record.hash] : nullptr)
                cell->SetStateData(record);
        // Used once, so that a later build of this level starts from its definition.
        level->boardData.reset();
    } else {
        if (!definition.states.empty()) {
            for (const TileState& entry : definition.states) {
                if (entry.x == -1) continue;
                const TState* placed = rules->GetState(entry.id);
                if (!placed || entry.y >= height || entry.x >= width) continue;
                BoardTile* cell = GetTile(Tile{entry.x, entry.y});
                // A cell leaves the free list with its first state, so of two entries for one cell
                // the first wins.
                if (!cell || std::ranges::find(freeStates, cell) == freeStates.end()) continue;
                // A blank cell is also withheld from the random treasures.
                if (placed->id == TState::BLANK) take(freeTreasures, cell);
                // Set before the state is placed, so that the data is there when SetState runs;
                // empty text is stored as no data.
                cell->stateData.stateData = entry.data.empty() ? std::nullopt : std::optional(entry.data);
                place(*cell, *placed);
                take(freeStates, cell);
            }
        }
        if (withRandom) {
            // After the shuffle, taking from the front is a random draw without repeats.
            Utilities::Shuffle(freeStates);
            for (const Tupple& entry : definition.randomStates) {
                if (entry.value <= 0) continue;
                const TState* placed = rules->GetState(entry.id);
                if (!placed) continue;
                // Stops early when cells run out: a value of 5 with 3 free cells places 3, and
                // later entries get none.
                for (int done = 0; done < entry.value && !freeStates.empty(); ++done) {
                    place(*freeStates.front(), *placed);
                    freeStates.erase(freeStates.begin());
                }
            }
        }
        for (const TileState& entry : definition.treasures) {
            if (entry.x == -1) continue;
            const TTreasure* treasure = rules->GetTreasure(entry.id);
            if (!treasure) {
                engine::LogWarning("Cannot find treasure");
            } else if (entry.x < width && entry.y < height) {
                if (BoardTile* cell = GetTile(Tile{entry.x, entry.y})) cell->AddTreasure(*treasure);
            } else {
                engine::LogWarning("treasure out of bounds");
            }
        }
        if (withRandom) {
            Utilities::Shuffle(freeTreasures);
            for (const Tupple& entry : definition.randomTreasures) {
                if (entry.value <= 0) continue;
                const TTreasure* treasure = rules->GetTreasure(entry.id);
                if (!treasure) continue;
                int left = entry.value;
                // A cell is used up even when it refuses the treasure, so the loop always ends.
                // With a value of 2 and four cells of which the first refuses, the second and
                // third take it and the fourth stays for the next entry.
                while (left > 0 && !freeTreasures.empty()) {
                    BoardTile* cell = freeTreasures.front();
                    freeTreasures.erase(freeTreasures.begin());
                    if (cell->AddTreasure(*treasure)) --left;
                }
            }
        }
    }
    ListPool<BoardTile*>::Release(&freeStates);
    ListPool<BoardTile*>::Release(&freeTreasures);

    // Runs for a restored board as well as a fresh one, and after the cells exist, since a handler
    // is given the board at once.
    for (const Vermin& vermin : definition.vermins) {
        auto* handler = Pooler::Spawn<VerminHandler>("Vermin", &GetNode());
        if (!handler) continue;
        handler->Init(*this, vermin);
        vermins.push_back(handler);
    }

    bombTriggers.clear();
    if (border) border->Init(*this);
    inTransition = false;
}

// Picks a random grass cell that can transit. If there is none, `emptyOnly` gives null; otherwise
// some random cell is returned whatever its state, and null only for an empty board.
BoardTile* Board::GetRandomTile(bool emptyOnly) {
    auto& shuffled = ListPool<BoardTile*>::Get();
    shuffled.assign(tileOrder.begin(), tileOrder.end());
    Utilities::Shuffle(shuffled);
    BoardTile* found = nullptr;
    for (BoardTile* cell : shuffled)
        if (cell->CanTransit() && cell->State() && cell->State()->id == TState::GRASS) {
            found = cell;
            break;
        }
    if (!found && !emptyOnly && !shuffled.empty()) found = shuffled.front();
    ListPool<BoardTile*>::Release(&shuffled);
    return found;
}

// The timer grows with frame time and starts again after a flash, so the hint repeats for as long
// as nothing else resets it.
void Board::Update() {
    IdleTimer += engine::Time::DeltaTime();
    if (IdleTimer > IDLE_EVERY_SECONDS) {
        FlashGoals();
        IdleTimer = 0;
    }
}

void Board::FlashGoals() {
    for (BoardTile* cell : tileOrder) {
        if (!cell->IsRewardedState()) continue;
        // Cells with the same x - y flash together, which makes a sweep across the diagonals: (0,
        // 5) starts at once, (0, 0) after 0.5 seconds and (3, 1) after 0.7.
        const float delay = float(cell->tile.x - cell->tile.y + SWEEP_OFFSET) * SWEEP_SECONDS_PER_DIAGONAL;
        cell->FlashItem(FLASH_DURATION, delay, FLASH_INTENSITY);
        cell->DoPunchScale(PUNCH_STRENGTH, FLASH_DURATION, PUNCH_VIBRATO, PUNCH_ELASTICITY, delay);
    }
}

} // namespace brindlemoor
