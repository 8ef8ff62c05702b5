#include "levels/play/Game.h"

#include "board/Board.h"
#include "board/ScreenShake.h"
#include "board/pieces/Piece.h"
#include "board/pieces/Storage.h"
#include "engine/core/Description.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "levels/play/GameModel.h"
#include "presentation/hud/GameHeader.h"

namespace brindlemoor {
namespace {

engine::Ref<Game> instance;

} // namespace

void Game::Describe(engine::Description<Game>& type) {
    type.Field("board", &Game::board);
    type.Field("model", &Game::model);
    type.Field("header", &Game::header);
    type.Field("storage", &Game::storage);
    type.Field("tileSize", &Game::tileSize);
    type.Field("cameraWorld", &Game::cameraWorld);
    type.Field("cameraUI", &Game::cameraUI);
    type.Field("cameraScreenShake", &Game::cameraScreenShake);
    type.Field("gameSettings", &Game::gameSettings);
}
ENGINE_REGISTER(Game);

Game* Game::Instance() {
    return instance.Get();
}

GameModel* Game::Model() {
    return instance ? instance->model.Get() : nullptr;
}

const GameSettings& Game::Settings() {
    static const GameSettings defaults;
    return instance ? instance->gameSettings : defaults;
}

void Game::MoveCommited() {
    // TODO: the level flow counts the move here (AddMove of the game model) before the listeners hear of it.
    OnMove.Raise();
}

void Game::OnPieceConsumed(Storage& /*slot*/) {
    // TODO: the level flow refills the tray here, as the level's piece spawn says.
}

Piece* Game::GetDraggingPiece() const {
    for (const auto& slot : storage)
        if (slot && slot->IsActivated() && slot->piece && slot->piece->IsDragging()) return slot->piece.Get();
    return nullptr;
}

void Game::OnCreate() {
    instance = this;
}

void Game::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

} // namespace brindlemoor
