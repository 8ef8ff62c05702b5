// The level scene's root: it owns the scene's parts (the level flow, the board, the tray and the header) and is
// reached by them through its single instance.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "board/GameSettings.h"
#include "engine/core/Description.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
}

namespace brindlemoor {

class Board;
class GameHeader;
class GameModel;
class Piece;
class ScreenShake;
class Storage;

class Game : public engine::Component {
public:
    static constexpr float DEFAULT_TILE_SIZE = 60;

    static void Describe(engine::Description<Game>& type);

    /// The scene root while a level scene exists, or null.
    static Game* Instance();
    /// The level flow of the open level scene, or null.
    static GameModel* Model();
    /// The board's tuning of the open level scene; the defaults without one.
    static const GameSettings& Settings();

    /// The speed factor of the board's timers and animations.
    float TimeFactor() const { return timeFactor; }
    void SetTimeFactor(float value) { timeFactor = value; }

    /// A move was committed: the level flow counts it, and the listeners of `OnMove` hear of it.
    virtual void MoveCommited();
    /// A tray slot's piece was used.
    virtual void OnPieceConsumed(Storage& slot);
    /// The piece of the first active tray slot that is being dragged now, or null.
    Piece* GetDraggingPiece() const;

    engine::Ref<Board> board;
    engine::Ref<GameModel> model;
    engine::Ref<GameHeader> header;
    /// The tray slots in slot order; an entry may be empty.
    std::vector<engine::Ref<Storage>> storage;
    /// The size of one cell in the board's own units.
    glm::vec2 tileSize{DEFAULT_TILE_SIZE, DEFAULT_TILE_SIZE};
    engine::Ref<engine::Camera> cameraWorld;
    engine::Ref<engine::Camera> cameraUI;
    engine::Ref<ScreenShake> cameraScreenShake;
    GameSettings gameSettings;

    engine::Event<> OnGameReady;
    engine::Event<> OnTileSizeChange;
    engine::Event<> OnMove;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    float timeFactor = 1;
};

} // namespace brindlemoor
