// The level scene's root: it owns the scene's parts (the level flow, the board, the tray and the header), wires
// their events, loads the first level, shows the level's intro, hands out the tray's pieces and turns a committed
// move into the level flow's count. The parts reach it through its single instance.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "board/GameSettings.h"
#include "engine/core/Description.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "foundation/utils/Vect2.h"

namespace engine {
class AudioEmitter;
class Camera;
class Image;
class Node;
} // namespace engine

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

    /// Brings the scene's parts up and loads the save's current level.
    void Init();
    /// Tears the scene's parts down before another scene opens. (The component itself goes with the scene.)
    void Destroy();

    /// The level may be played: the board places the chosen boosters, which the player then no longer holds.
    void GameReady();
    /// A move was committed: the level flow counts it, and the listeners of `OnMove` hear of it.
    virtual void MoveCommited();
    /// A tray slot's piece was used: the tray is refilled as the level's piece spawn says.
    virtual void OnPieceConsumed(Storage& slot);
    /// A tray slot for a piece the game gives: an empty active one, else (unless only empty ones will do) an
    /// active one whose piece holds none of the additions to skip; null when there is none.
    Storage* GetFreeStorage(bool emptyOnly, const std::vector<std::string>* skipAdditions);
    /// The piece of the first active tray slot that is being dragged now, or null.
    Piece* GetDraggingPiece() const;
    /// Every slot hides its piece.
    void HideStorage();
    /// A level has ended.
    void OnGameEnded();
    /// The back key: the dialogs first, then the header's quit.
    void OnBackPress();
    engine::AudioEmitter* GameMusic() const;

    /// The speed factor of the board's timers and animations.
    float TimeFactor() const { return timeFactor; }
    void SetTimeFactor(float value) { timeFactor = value; }

    engine::Event<> OnGameLoadStart;
    engine::Event<> OnGameLoaded;
    engine::Event<> OnGameReady;
    engine::Event<> OnGameEnd;
    engine::Event<> OnMove;
    engine::Event<> OnTileSizeChange;

    GameSettings gameSettings;
    engine::Ref<engine::Camera> cameraWorld;
    engine::Ref<engine::Camera> cameraUI;
    engine::Ref<ScreenShake> cameraScreenShake;
    engine::Ref<GameModel> model;
    engine::Ref<Board> board;
    engine::Ref<GameHeader> header;
    engine::Ref<engine::Node> storagePanel;
    engine::Ref<engine::Image> background;
    /// The tray slots in slot order; an entry may be empty.
    std::vector<engine::Ref<Storage>> storage;
    engine::Ref<engine::Node> view;
    /// The size of one cell in the board's own units.
    glm::vec2 tileSize{DEFAULT_TILE_SIZE, DEFAULT_TILE_SIZE};
    Harrowfen::Utils::Vect2 boardRadius{4, 5};
    engine::Ref<engine::AudioEmitter> gameMusic;
    engine::Ref<engine::AudioEmitter> gameAmbience;

protected:
    void OnCreate() override;
    void Update() override;
    void OnDestroy() override;

private:
    /// Fits the board and the tray to the screen: the tray rests across the bottom, the board fills the width
    /// between it and the header. Where the tray rests is kept in `storageRest`.
    void LayOut();
    void OnLevelLoaded();
    void OnLevelUnload();
    void SendTutorialStepOnce(std::string_view marker, int step);

    float timeFactor = 1;
    /// Where the tray rests once a level has loaded; it waits below, out of view, until then.
    glm::vec3 storageRest{0};
    /// Where it waits: just below the screen.
    glm::vec3 storageHidden{0};
    /// The tray has risen into view for a level of this scene.
    bool storageShown = false;
    /// The slots' places in the tray as the content sets them.
    std::vector<glm::vec3> slotPlaces;
    /// The screen's version that the board and tray were last fitted to.
    std::uint64_t laidOutFor = 0;
    /// The screen's latest version that `Update` has seen.
    std::uint64_t screenSeen = 0;
    bool inited = false;
};

} // namespace brindlemoor
