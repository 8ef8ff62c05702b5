// One cell of a piece: the addition it carries onto the board, and the marker that says whether the cell under
// it would take it.
#pragma once

#include <cstdint>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Description.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/utils/PoolableUI.h"
#include "foundation/utils/hex/Tile.h"

namespace engine {
class ClipPlayer;
class SpriteRenderer;
} // namespace engine

namespace brindlemoor {

class Piece;
class TAddition;

enum class PieceTileState : std::int32_t {
    NONE = 0,
    /// In the tray, or released.
    STORAGE = 1,
    /// Over a cell that accepts it.
    VALID = 2,
    /// Over a cell that refuses it.
    INVALID = 3,
    /// Off the board or over a hole, right after leaving the tray.
    INVALID_FIRST = 4,
    /// Refused because the board is still settling.
    INVALID_TRANSITION = 5,
};

class PieceTile : public Harrowfen::Utils::PoolableUI {
public:
    static void Describe(engine::Description<PieceTile>& type);

    PieceTile* Init(Piece& owner, Harrowfen::Utils::Hex::Tile cell, glm::vec2 offset, const TAddition& carried);
    void UpdateTileSize();
    void UpdateRotation();
    PieceTileState state() const { return _valid; }
    void SetState(PieceTileState value);
    /// Plays the removal after a successful drop and gives the seconds it takes.
    float RemoveAndReturnDelay();
    void Destroy() override;
    std::string ToString() const;

    const TAddition* Addition() const { return addition; }
    /// The cell of the piece matrix: x the first index, y the second.
    Harrowfen::Utils::Hex::Tile tile;
    /// The drop did not change the cell under it.
    bool Wasted = false;

private:
    engine::Routine DestroyAfter(float seconds);

    engine::Ref<Piece> piece;
    engine::Ref<engine::Node> holder;
    engine::Ref<engine::SpriteRenderer> image;
    engine::Ref<engine::SpriteRenderer> shadow;
    engine::Ref<engine::ClipPlayer> _animation;
    engine::Ref<engine::Node> illegal;
    engine::Ref<engine::SpriteRenderer> illegalCross;
    engine::Ref<engine::SpriteRenderer> illegalGlow;
    engine::Ref<engine::ClipPlayer> illegalIdle;
    glm::vec2 offset{0};
    PieceTileState _valid = PieceTileState::NONE;
    const TAddition* addition = nullptr;
    float holderAlpha = 1;
};

} // namespace brindlemoor
