/*
 * Registers the tuning fields under their names for the engine's description system and picks a
 * piece's tray scale by its type.
 */
#include "board/GameSettings.h"

#include "board/pieces/PieceType.h"
#include "engine/core/Description.h"
#include "engine/scene/Node.h"

namespace brindlemoor {

void GameSettings::Describe(engine::Description<GameSettings>& type) {
    type.Field("missileAutoCollect", &GameSettings::missileAutoCollect);
    type.Field("pieceStorageScale", &GameSettings::pieceStorageScale);
    type.Field("upgradePieceStorageScale", &GameSettings::upgradePieceStorageScale);
    type.Field("pipetteStorageScale", &GameSettings::pipetteStorageScale);
    type.Field("validMoveRetries", &GameSettings::validMoveRetries);
}

// MISSILE uses the upgrade scale. Types without a case of their own, including ones added later,
// get the general piece scale.
float GameSettings::PieceStorageScale(PieceType type) const {
    switch (type) {
        case PieceType::PIPETTE: return pipetteStorageScale;
        case PieceType::MISSILE: return upgradePieceStorageScale;
        default: return pieceStorageScale;
    }
}

} // namespace brindlemoor
