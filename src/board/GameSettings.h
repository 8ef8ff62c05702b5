// Tuning values of the board and its pieces, set where the level scene's game object is set up.
#pragma once

#include <cstdint>

#include "engine/core/Description.h"

namespace engine {
template <typename T>
class Description;
}

namespace brindlemoor {

enum class PieceType : std::int32_t;

struct GameSettings {
    static void Describe(engine::Description<GameSettings>& type);

    /// The level header's special goal hands out its missile by itself once the goal is full.
    bool missileAutoCollect = true;
    /// Scales of a piece waiting in a tray slot, by kind.
    float pieceStorageScale = 0.6f;
    float upgradePieceStorageScale = 1;
    float pipetteStorageScale = 1;
    /// How often the tray is dealt again when a new level has no valid move.
    std::int32_t validMoveRetries = 10;

    float PieceStorageScale(PieceType type) const;
};

} // namespace brindlemoor
