/*
 * Keeps one tray slot filled: it spawns a piece from the pool, gives it up when it is used or the
 * level changes, and answers questions about it. Both AddPiece overloads go through the same
 * steps, and only the one without an argument moves the level's spawn count. Whether the slot
 * takes part at all is read afresh from the level definition through IsActivated.
 */
#include "board/pieces/Storage.h"

#include <fmt/format.h>

#include "board/pieces/Piece.h"
#include "engine/animation/Tween.h"
#include "engine/core/Description.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "foundation/utils/Pooler.h"
#include "foundation/utils/Utilities.h"
#include "levels/definition/TLevel.h"
#include "levels/play/Game.h"
#include "levels/play/GameModel.h"
#include "levels/play/LevelData.h"

namespace brindlemoor {

using Harrowfen::Utils::Pooler;

void Storage::Describe(engine::Description<Storage>& type) {
    type.Base<Harrowfen::Utils::BaseBehaviour>();
    type.Field("id", &Storage::id);
}
ENGINE_REGISTER(Storage);

void Storage::Init(std::int32_t slotId, Game& owner) {
    id = slotId;
    game = &owner;
    layer = engine::Layers::DEFAULT;
}

Game* Storage::GetGame() const {
    return game.Get();
}

bool Storage::IsActivated() const {
    const GameModel* model = game ? game->model.Get() : nullptr;
    const LevelData* level = model ? model->Level() : nullptr;
    // With a storageCount of 2, ids 0 and 1 pass and id 2 does not. Without a game, model, level
    // or definition the slot counts as not in use.
    return level && level->definition && level->definition->storageCount >= id + 1;
}

void Storage::ShowSlot(bool shown) {
    // Children that carry a Piece are skipped, so switching the slot's own pictures leaves the
    // piece alone.
    for (const auto& child : GetNode().Children())
        if (!child->GetComponent<Piece>()) child->SetActive(shown);
}

void Storage::LevelLoaded() {
    DestroyPiece();
    ShowSlot(IsActivated());
}

void Storage::LevelUnload() {
    DestroyPiece();
    ShowSlot(IsActivated());
}

void Storage::AddPiece() {
    AddPiece(nullptr);
    // The count moves after the deal, so the new piece runs its Init before the increment.
    if (GameModel* model = game ? game->model.Get() : nullptr)
        if (LevelData* level = model->Level()) ++level->pieceSpawns;
}

void Storage::AddPiece(const TAddition* addition) {
    // The old piece goes first, even if the slot turns out not to be in use or the spawn fails;
    // the slot is then empty.
    ClearPiece();
    if (!IsActivated()) return;
    auto* made = Pooler::Spawn<Piece>(&GetNode());
    if (!made) return;
    piece = made;
    made->Init(*this, addition, layer);
    // A level that can deal no piece at all leaves the slot empty rather than holding one that cannot be played.
    if (!made->HasTiles()) DestroyPiece();
}

void Storage::ClearPiece() {
    Pooler::RemovePoolable(piece);
}

void Storage::DestroyPiece() {
    Pooler::DestroyPoolable(piece);
}

void Storage::OnPieceUsed(Piece& /*used*/) {
    ClearPiece();
}

void Storage::OnPieceReturned(Piece& /*returned*/) {}

bool Storage::ContainsAdditionId(std::string_view additionId) const {
    return piece && piece->ContainsAdditionId(additionId);
}

bool Storage::ContainsAdditionId(const std::vector<std::string>* ids) const {
    return piece && ids && piece->ContainsAdditionId(ids);
}

void Storage::HidePiece() {
    if (piece) piece->Hide();
}

void Storage::SetLayer(int value) {
    // Remembered as well as applied, because AddPiece passes it to pieces made later.
    layer = value;
    Harrowfen::Utils::Utilities::SetLayer(this, layer, true);
}

glm::vec3 Storage::GetBoardPosition() const {
    return GetNode().Position();
}

glm::vec3 Storage::GetBoardRotation() const {
    return GetNode().EulerAngles();
}

void Storage::Destroy() {
    engine::Tween::KillTarget(GetNode());
    DestroyPiece();
    game.Reset();
}

std::string Storage::ToString() const {
    return fmt::format("[Storage name:{} id:{} IsActivated:{}]", Name(), id, IsActivated() ? "True" : "False");
}

} // namespace brindlemoor
