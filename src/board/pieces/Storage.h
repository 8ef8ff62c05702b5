// A slot of the piece tray below the board: it holds at most one piece.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Description.h"
#include "engine/core/Ref.h"
#include "foundation/utils/BaseBehaviour.h"

namespace brindlemoor {

class Game;
class Piece;
class TAddition;

class Storage : public Harrowfen::Utils::BaseBehaviour {
public:
    static void Describe(engine::Description<Storage>& type);

    void Init(std::int32_t slotId, Game& owner);
    /// Slots 0 .. storageCount - 1 of the level are in use.
    virtual bool IsActivated() const;
    void LevelLoaded();
    void LevelUnload();
    /// Deals the level's next piece into the slot and counts it as a spawn.
    void AddPiece();
    /// A piece forced to an addition, or the level's next one for none; not counted as a spawn.
    void AddPiece(const TAddition* addition);
    /// Deals again without counting, to replace an unplayable piece.
    void ReloadPiece() { AddPiece(nullptr); }
    virtual void ClearPiece();
    void DestroyPiece();
    virtual void OnPieceUsed(Piece& used);
    virtual void OnPieceReturned(Piece& returned);
    bool ContainsAdditionId(std::string_view id) const;
    bool ContainsAdditionId(const std::vector<std::string>* ids) const;
    void HidePiece();
    int Layer() const { return layer; }
    void SetLayer(int value);
    virtual glm::vec3 GetBoardPosition() const;
    virtual glm::vec3 GetBoardRotation() const;
    virtual void Destroy();
    std::string ToString() const;

    std::int32_t SlotId() const { return id; }
    Game* GetGame() const;

    engine::Ref<Piece> piece;

protected:
    void ShowSlot(bool shown);

    engine::Ref<Game> game;
    std::int32_t id = 0;
    int layer = 0;
};

} // namespace brindlemoor
