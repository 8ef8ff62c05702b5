// What the player drags from a tray slot onto the board: one to four piece tiles in a matrix of at most 2 x 2
// cells, each carrying one addition.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "board/pieces/PieceType.h"
#include "engine/core/Description.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvent.h"
#include "foundation/utils/PoolableUI.h"
#include "foundation/utils/hex/TileLayout.h"

namespace engine {
class Graphic;
class SpriteRenderer;
} // namespace engine

namespace brindlemoor {

class Board;
class BoardTile;
class PieceBorder;
class PieceTile;
class Storage;
class TAddition;

class Piece : public Harrowfen::Utils::PoolableUI,
              public engine::PointerDownHandler,
              public engine::DragHandler,
              public engine::PointerUpHandler,
              public engine::InitializePotentialDragHandler {
public:
    static void Describe(engine::Description<Piece>& type);
    Piece();
    ~Piece() override;

    /// A given addition forces a one-cell piece; without one the piece takes the level's next matrix.
    Piece* Init(Storage& slot, const TAddition* addition, int layer);
    void SetTiles(const TAddition* forceAddition);
    void ClearTiles();
    void OnTileSizeChange();
    void OnTransitionsCompleted();
    void UpdateRotations();
    void UpdatePosition();
    void ShowHelper();
    void HideHelper();
    void ShowLiftShadow();
    void HideLiftShadow();

    /// The world position of the reference cell, matrix cell (0, 0).
    glm::vec3 GetPosition() const;
    void SetPosition(glm::vec3 world);
    void ScaleTo(float scale, bool animate);
    void Hide() { ScaleTo(0, true); }
    bool ContainsAdditionId(std::string_view id) const;
    bool ContainsAdditionId(const std::vector<std::string>* ids) const;
    /// Fades the piece out tile by tile after a successful drop, then gives it back.
    void Remove() override;
    void Destroy() override;
    std::string ToString() const;

    bool IsDragging() const { return dragging; }
    PieceType Type() const { return type; }
    /// Where the matrix sits on the piece, in cells: its middle is the piece's origin.
    glm::vec2 TilesOffset() const { return tilesOffset; }
    const std::vector<PieceTile*>& Tiles() const { return tiles; }
    bool HasTiles() const { return !tiles.empty(); }
    Storage* Slot() const;
    void SetTouchZoneEnabled(bool enabled);
    void SetBorderShown(bool shown);

    void OnPointerDown(engine::PointerEvent& pointer) override;
    void OnDrag(engine::PointerEvent& pointer) override;
    void OnPointerUp(engine::PointerEvent& pointer) override;
    void OnInitializePotentialDrag(engine::PointerEvent& pointer) override;

protected:
    void Update() override;

private:
    Board* GetBoard() const;
    bool PointerToBoard(glm::vec2 pixel, glm::vec3& local) const;
    void BackToStorage();
    void FollowPointer(glm::vec2 pixel);
    void OnMoveToStorageComplete();
    engine::Routine RemoveRoutine(float delay);
    static int CurrentLevelId();

    // Content
    engine::Ref<engine::Node> helper;
    engine::Ref<engine::SpriteRenderer> helperTouch;
    engine::Ref<engine::SpriteRenderer> helperRange;
    engine::Ref<PieceBorder> border;
    // The shape's shadow on the board, under the piece while the finger holds it.
    engine::Ref<engine::SpriteRenderer> liftShadow;
    engine::Ref<engine::Graphic> touchZone;
    float touchHelperScale = 2.5f;
    float touchOffsetFactor = 1.2f;

    engine::Ref<Storage> storage;
    Harrowfen::Utils::Hex::TileLayout tileLayout{{1, 1}, {0, 0}};
    std::vector<PieceTile*> tiles;
    glm::vec2 tilesOffset{0};
    PieceType type = PieceType::DEFAULT;
    bool showHelper = true;
    bool dragging = false;
    glm::vec3 dragPosition{0};
    engine::Ref<BoardTile> lastTile;
    glm::vec3 fingerOffset{0};
    float fingerTimer = -0.1f;
    float fingerDelay = 0.1f;
    float fingerSpeed = 0.3f;
    int pieceLayer = 0;
    int pointerId = 0;
    glm::vec3 helperTouchScale{0};
    glm::vec2 lastPointer{0};
};

} // namespace brindlemoor
