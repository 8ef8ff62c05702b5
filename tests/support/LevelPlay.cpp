/*
 * Drives one level through the player's input and reads its state straight from the live game
 * objects. A level is reached either by opening the scene for an id or by loading a definition
 * into a scene that is already open, and both paths end in the same wait until the level is
 * playable. From there a caller lists the moves, makes one, and lets the board settle before
 * listing again, since each list describes the board only as it stood. Nothing of the scene is
 * kept between calls: the game is looked up afresh, so waits and end checks still work once the
 * scene has closed.
 */
#include "LevelPlay.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/Controller.h"
#include "app/Model.h"
#include "app/save/GameSave.h"
#include "board/Board.h"
#include "board/pieces/Piece.h"
#include "board/pieces/PieceTile.h"
#include "board/pieces/Storage.h"
#include "board/tiles/BoardTile.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/system/Resources.h"
#include "foundation/utils/Pool.h"
#include "foundation/utils/Pooler.h"
#include "foundation/utils/PoolerPart.h"
#include "levels/definition/GameData.h"
#include "levels/definition/LevelXml.h"
#include "levels/definition/TAddition.h"
#include "levels/definition/TLevel.h"
#include "levels/play/ControllerGame.h"
#include "levels/play/Game.h"
#include "levels/play/LevelData.h"
#include "presentation/dialogs/DialogView.h"
#include "support/Player.h"

namespace brindlemoor::testing {
namespace {

/// A piece waits this long in its slot before it may be taken, as the tray grows in after a load.
constexpr double SLOT_GROWN_SECONDS = 3.5;
constexpr double DRAG_SECONDS = 0.4;
constexpr double AIM_SECONDS = 0.1;
// The first look takes 0.4 s and each later one 0.1 s, so a full drag lasts 0.4 + 3 * 0.1 = 0.7 s.
constexpr int AIMING_LOOKS = 4;

// Null means that no level scene is open. The controller is checked first, so the game is not
// asked for without one.
Game* OpenGame() {
    return ControllerGame::Instance() ? Game::Instance() : nullptr;
}

} // namespace

LevelPlay::LevelPlay(Player& owner) : player(owner) {}

// Each call reads and upgrades a new definition. An unreadable fixture gives null, which Play
// turns into false.
std::shared_ptr<TLevel> LevelPlay::Fixture(std::string_view name) {
    const auto text = engine::resources::ReadText(fmt::format("levels/fixtures/{}.xml", name));
    if (!text) return nullptr;
    auto level = std::make_shared<TLevel>(ReadLevel(*text, name));
    level->Upgrade();
    return level;
}

bool LevelPlay::Open(int id) {
    Controller* controller = Controller::Instance();
    brindlemoor::Model* model = Controller::Model();
    if (!controller || !model || !model->GameSave()) return false;
    // The id is not passed to OpenGame, so it must be in the save before the scene opens, and it
    // stays there afterwards.
    model->GameSave()->currentLevel = id;
    controller->OpenGame(model->CurrentWorld(), LoadingStyle::POSTITS, {});
    if (!player.WaitUntil([] { return OpenGame() && Game::Model() && Game::Model()->Level(); }, 30,
                          "the level scene to open"))
        return false;
    return WaitUntilPlayable();
}

// Needs a level scene that is already open, and replaces the level in it without opening the scene
// again.
bool LevelPlay::Play(std::shared_ptr<TLevel> definition) {
    if (!OpenGame() || !definition) return false;
    Model().LoadLevel(std::move(definition), std::nullopt);
    return WaitUntilPlayable();
}

bool LevelPlay::PlayShipped(int id) {
    brindlemoor::Model* model = Controller::Model();
    if (!model) return false;
    const auto& levels = model->Levels().Levels();
    // An id alone does not settle the choice: an entry with the same id but a nonzero variantUid
    // is passed over.
    const auto level =
        std::ranges::find_if(levels, [id](const auto& each) { return each->id == id && each->variantUid == 0; });
    return level != levels.end() && Play(*level);
}

bool LevelPlay::WaitUntilPlayable(double timeoutSeconds) {
    const Controller* controller = Controller::Instance();
    if (!player.WaitUntil(
            [controller] {
                const Game* game = OpenGame();
                const DialogView* dialogs = DialogView::Instance();
                return game && game->model && game->model->MoveReady() && !controller->IsOpeningScene() &&
                       !(dialogs && dialogs->HasDialogs());
            },
            timeoutSeconds, "the level to be ready"))
        return false;
    // Readiness says nothing of the tray's growth, so this fixed wait comes after it and is not
    // part of the timeout.
    player.Seconds(SLOT_GROWN_SECONDS);
    return Settle();
}

// Gives one move for each slot and cell pair that fits, then the cells that answer a tap. A piece
// in slot 1 that fits at three cells gives three moves with slot 1. The list is empty once the
// level has ended.
std::vector<LevelPlay::Move> LevelPlay::Moves() const {
    std::vector<Move> moves;
    Game& game = GetGame();
    Board& board = GetBoard();
    const LevelData* level = Model().Level();
    if (!level || level->ended) return moves;
    for (std::size_t slot = 0; slot < game.storage.size(); ++slot) {
        Storage* storage = game.storage[slot].Get();
        Piece* piece = storage && storage->IsActivated() ? storage->piece.Get() : nullptr;
        if (!piece || !piece->HasTiles()) continue;
        for (const BoardTile* cell : board.Tiles())
            if (board.CanDrop(cell->tile, *piece, false, false))
                moves.push_back({static_cast<int>(slot), cell->tile.x, cell->tile.y});
    }
    // Taps need no piece, so they carry slot -1 and are listed even when the tray is empty.
    for (const BoardTile* cell : board.Tiles())
        if (cell->State() && cell->State()->HasTransition(TAddition::CLICK, *cell, *level->definition, false))
            moves.push_back({-1, cell->tile.x, cell->tile.y});
    return moves;
}

// Sends the input only: it neither reports whether the board took the move nor waits for the
// result, which is left to Settle. A drag from an empty slot or to a missing cell does nothing,
// while a tap on a missing cell throws.
void LevelPlay::Make(const Move& move) {
    if (move.Tap()) {
        player.TapAt(CellPixel(move.x, move.y));
        return;
    }
    Game& game = GetGame();
    Board& board = GetBoard();
    Storage* slot = game.storage.at(static_cast<std::size_t>(move.slot)).Get();
    Piece* piece = slot ? slot->piece.Get() : nullptr;
    if (!piece) return;
    const BoardTile* cell = board.GetTile(Tile{move.x, move.y});
    if (!cell) return;
    const engine::Camera& camera = *game.cameraWorld;
    const auto pixelOf = [&camera](glm::vec3 world) {
        const glm::vec3 screen = camera.WorldToScreenPoint(world);
        return glm::vec2(screen.x, screen.y);
    };
    // The piece is taken by one of its tiles: between the tiles of a larger piece there is nothing to hold. A
    // lifted piece grows and rides above the finger, so the finger watches where its first cell is and moves
    // until that cell is over the target, as a person's eye guides a hand.
    glm::vec2 finger = pixelOf(piece->Tiles().front()->GetNode().Position());
    const glm::vec2 target = pixelOf(cell->WorldPosition());
    player.Press(finger);
    glm::vec2 aim = target;
    // If the press did not pick the piece up, or the drag ends early, the loop stops and the
    // finger is released where it is.
    for (int look = 0; look < AIMING_LOOKS && piece->IsDragging(); ++look) {
        player.MoveTo(finger, aim, look == 0 ? DRAG_SECONDS : AIM_SECONDS);
        finger = aim;
        // The error is added to the aim, not to the target, so corrections build up. With the
        // target at 300 and the piece riding at 380 under a finger at 300, the aim becomes 220; if
        // the piece then sits at 300, the next correction is 0.
        aim += target - pixelOf(piece->GetPosition());
    }
    player.Release(finger);
}

bool LevelPlay::Settle(double timeoutSeconds) {
    return player.WaitUntil(
        [] {
            const Game* game = OpenGame();
            const Board* board = game ? game->board.Get() : nullptr;
            // A missing board counts as settled, so a move that closes the scene does not hold the
            // wait until its timeout.
            return !board || (!board->InTransition() && !board->HasActiveTransitions());
        },
        timeoutSeconds, "the board to settle");
}

// True also when no scene is open or no level is loaded, so it does not by itself mean a win or a
// loss; without a scene EndReason gives NONE.
bool LevelPlay::Ended() const {
    const LevelData* level = OpenGame() ? Model().Level() : nullptr;
    return !level || level->ended;
}

LevelEndReason LevelPlay::EndReason() const {
    return OpenGame() ? Model().EndReason() : LevelEndReason::NONE;
}

bool LevelPlay::WaitForWorld(double timeoutSeconds) {
    return player.WaitUntil(
        [] {
            const Controller* controller = Controller::Instance();
            // The game may be gone while the next scene is still opening, so both must hold.
            return !OpenGame() && controller && !controller->IsOpeningScene();
        },
        timeoutSeconds, "the world to open again");
}

// Throws instead of returning null, so a test that calls an accessor outside a level fails with a
// message. The accessors below all go through it.
Game& LevelPlay::GetGame() const {
    Game* game = OpenGame();
    if (!game) throw std::runtime_error("no level scene is open");
    return *game;
}

Board& LevelPlay::GetBoard() const {
    return *GetGame().board;
}

GameModel& LevelPlay::Model() const {
    return *GetGame().model;
}

// Needs a loaded level; Ended and Moves test the pointer themselves for that reason.
LevelData& LevelPlay::Level() const {
    return *Model().Level();
}

glm::vec2 LevelPlay::CellPixel(int x, int y) const {
    const BoardTile* cell = GetBoard().GetTile(Tile{x, y});
    if (!cell) throw std::out_of_range(fmt::format("no cell ({},{})", x, y));
    const glm::vec3 screen = GetGame().cameraWorld->WorldToScreenPoint(cell->WorldPosition());
    return {screen.x, screen.y};
}

glm::vec2 LevelPlay::SlotPixel(int slot) const {
    const Storage* storage = GetGame().storage.at(static_cast<std::size_t>(slot)).Get();
    const glm::vec3 screen = GetGame().cameraWorld->WorldToScreenPoint(storage->GetNode().Position());
    return {screen.x, screen.y};
}

// Lists a pool's key once for each object still out, so three objects out of one pool give its key
// three times. Ids that no longer lead to an object, or whose object is back in its pool, are left
// out.
std::vector<std::string> LevelPlay::ObjectsOut() {
    std::vector<std::string> out;
    if (!Harrowfen::Utils::Pooler::Poolers()) return out;
    for (const auto& part : *Harrowfen::Utils::Pooler::Poolers()) {
        if (!part) continue;
        for (const auto& [key, pool] : part->Pools())
            for (const engine::ObjectId id : pool.spawned)
                if (const auto* item = Harrowfen::Utils::FindPoolable(id); item && !item->IsPooled())
                    out.push_back(key);
    }
    return out;
}

} // namespace brindlemoor::testing
