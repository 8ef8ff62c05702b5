/*
 * Builds a draggable piece from a matrix of additions and carries it from its slot to the board
 * and back. Init binds it to a slot and fills it with tiles; a press moves it under the board's
 * node, and while it is held both drag events and the per-frame update feed the pointer into one
 * follow path. That path moves the piece first and then asks the board for new drop hints when the
 * tile beneath changes. On release the board either takes the piece, and the slot is told it was
 * used, or the piece flies home and the slot is told it returned. Pieces are pooled, so Init must
 * reset what an earlier use left and Destroy must undo the subscriptions.
 */
#include "board/pieces/Piece.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/Controller.h"
#include "app/Model.h"
#include "board/Board.h"
#include "board/BoardSounds.h"
#include "board/pieces/PieceBorder.h"
#include "board/pieces/PieceTile.h"
#include "board/pieces/Storage.h"
#include "board/tiles/BoardTile.h"
#include "engine/animation/Tween.h"
#include "engine/core/Description.h"
#include "engine/core/Euler.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "foundation/utils/Pooler.h"
#include "foundation/utils/Utilities.h"
#include "levels/definition/TAddition.h"
#include "levels/definition/TLevel.h"
#include "levels/play/ControllerGame.h"
#include "levels/play/Game.h"
#include "levels/play/GameModel.h"
#include "levels/play/LevelData.h"
#include "levels/tutorials/TutorialManager.h"

namespace brindlemoor {
namespace {

using Harrowfen::Utils::Pooler;

constexpr float SCALE_SECONDS = 0.3f;
constexpr float MISSILE_PUNCH = 0.4f;
constexpr float MISSILE_PUNCH_SECONDS = 0.75f;
constexpr int MISSILE_PUNCH_VIBRATO = 4;
constexpr float MISSILE_PUNCH_ELASTICITY = 0.75f;
constexpr float APPEAR_SECONDS = 0.2f;
constexpr float APPEAR_DELAY = 0.15f;
// Side of the touch zone in tiles, as seen at the ordinary tray scale; OnTileSizeChange corrects
// it for other scales.
constexpr float TOUCH_TILES = 2.2f;
// Heights on the board's plane that govern the lift above the finger: whole up to 200, half at 700
// and gone from 1200, which is 200 plus the span of 1000.
constexpr float LIFT_FROM = 200;
constexpr float LIFT_FADE = 1000;
// Share of the lift gained per level after the first: none at level 1, half at level 3, the whole
// from level 5.
constexpr float LIFT_LEVEL_STEP = 0.25f;
constexpr float LIFT_DEPTH = -20;
constexpr float ROTATE_SECONDS = 0.3f;
constexpr float ROTATE_DELAY = 0.1f;
constexpr float RETURN_SECONDS = 0.3f;
constexpr int HELPER_LAST_LEVEL = 2;
// A held piece's shadow falls this far below it, in tile heights of the piece's own size, and a share of the lift
// further: the higher the piece rides above the finger, the further its shadow lies beneath.
constexpr float SHADOW_DROP = 0.4f;
constexpr float SHADOW_LIFT_SHARE = 0.2f;
// A piece growing in from nothing has no size to divide by yet.
constexpr float MIN_SCALE = 0.05f;
// What the piece says to the finger: lifted from the tray, set down on the board, or refused and sent home.
constexpr std::string_view SOUND_PICK = "event:/Pieces/Pick";
constexpr std::string_view SOUND_PLACE = "event:/Pieces/Place";
constexpr std::string_view SOUND_REFUSED = "event:/Pieces/Refused";

TutorialManager* Tutorials() {
    ControllerGame* controller = ControllerGame::Instance();
    return controller ? controller->tutorialManager.Get() : nullptr;
}

} // namespace

void Piece::Describe(engine::Description<Piece>& type) {
    type.Base<Harrowfen::Utils::PoolableUI>();
    type.Field("helper", &Piece::helper);
    type.Field("helperTouch", &Piece::helperTouch);
    type.Field("liftShadow", &Piece::liftShadow);
    type.Field("helperRange", &Piece::helperRange);
    type.Field("border", &Piece::border);
    type.Field("touchZone", &Piece::touchZone);
    type.Field("touchHelperScale", &Piece::touchHelperScale);
    type.Field("touchOffsetFactor", &Piece::touchOffsetFactor);
}
ENGINE_REGISTER(Piece);

Piece::Piece() = default;
Piece::~Piece() = default;

int Piece::CurrentLevelId() {
    const Model* model = Controller::Model();
    return model ? model->CurrentLevelId() : 0;
}

Storage* Piece::Slot() const {
    return storage.Get();
}

// Without a slot the running game's board is used, so the lookup also works for a piece not bound
// yet.
Board* Piece::GetBoard() const {
    const Game* game = storage ? storage->GetGame() : Game::Instance();
    return game ? game->board.Get() : nullptr;
}

// Prepares a piece that may have been used before. The slot is stored before the board is looked
// up through it, and the type is chosen before OnTileSizeChange and SetTiles, since both read it.
Piece* Piece::Init(Storage& slot, const TAddition* addition, int layer) {
    showHelper = CurrentLevelId() <= HELPER_LAST_LEVEL;
    SetTouchZoneEnabled(true);
    storage = &slot;
    const Game* game = slot.GetGame();
    tileLayout = {game ? game->tileSize : glm::vec2(Game::DEFAULT_TILE_SIZE), {0, 0}};
    fingerTimer = -fingerDelay;
    fingerDelay = 0.1f;
    fingerSpeed = 0.3f;
    dragging = false;
    type = PieceType::DEFAULT;
    if (addition && addition->id == TAddition::PIPETTE) type = PieceType::PIPETTE;
    if (addition && addition->id == TAddition::UPGRADE) type = PieceType::MISSILE;

    if (Game* owner = slot.GetGame()) {
        // Removing before adding leaves one subscription however often a piece is initialised.
        owner->OnTileSizeChange.Remove(this, &Piece::OnTileSizeChange);
        owner->OnTileSizeChange.Add(this, &Piece::OnTileSizeChange);
    }
    if (Board* board = GetBoard()) {
        board->OnTransitionsCompleted.Remove(this, &Piece::OnTransitionsCompleted);
        board->OnTransitionsCompleted.Add(this, &Piece::OnTransitionsCompleted);
    }
    OnTileSizeChange();
    SetTiles(addition);
    // Ends tweens left on the node, which would otherwise fight the starting scale set below.
    engine::Tween::KillTarget(GetNode());

    const float trayScale = Game::Settings().PieceStorageScale(type);
    switch (type) {
        case PieceType::MISSILE:
            GetNode().SetLocalScale(glm::vec3(trayScale));
            engine::Tween::PunchScale(GetNode(), glm::vec3(MISSILE_PUNCH), MISSILE_PUNCH_SECONDS, MISSILE_PUNCH_VIBRATO,
                                      MISSILE_PUNCH_ELASTICITY);
            break;
        case PieceType::PIPETTE: GetNode().SetLocalScale(glm::vec3(trayScale)); break;
        case PieceType::DEFAULT:
            // An ordinary piece starts at nothing and grows to its tray scale, reaching it after
            // 0.15 + 0.2 = 0.35 seconds.
            GetNode().SetLocalScale(glm::vec3(0));
            engine::Tween::Scale(GetNode(), trayScale, APPEAR_SECONDS).Delay(APPEAR_DELAY);
            break;
    }
    if (helper) helper->SetActive(false);
    pieceLayer = layer;
    Harrowfen::Utils::Utilities::SetLayer(this, layer, true);
    return this;
}

void Piece::OnTileSizeChange() {
    const Game* game = storage ? storage->GetGame() : nullptr;
    const glm::vec2 size = game ? game->tileSize : glm::vec2(Game::DEFAULT_TILE_SIZE);
    tileLayout.size = size;
    for (PieceTile* tile : tiles) tile->UpdateTileSize();
    const float ordinary = Game::Settings().pieceStorageScale;
    const float own = Game::Settings().PieceStorageScale(type);
    // The rectangle is scaled along with the node, so dividing by the type's own scale gives all
    // types the same zone in the tray. With an ordinary scale of 0.5, an own scale of 0.5 gives
    // 2.2 tiles and an own scale of 1 gives 1.1; both come out as 1.1 tiles after scaling. An own
    // scale of zero or less is treated as 1.
    if (auto* rect = rectTransform()) rect->SetSizeDelta(size * (ordinary * TOUCH_TILES / (own > 0 ? own : 1)));
}

// Replaces the tiles. A forced addition becomes a 1 x 1 matrix and leaves the level's deal
// untouched; otherwise the level supplies the matrix. With neither, the piece ends up without
// tiles.
void Piece::SetTiles(const TAddition* forceAddition) {
    GetNode().SetLocalRotation(glm::quat(1, 0, 0, 0));
    GetNode().SetLocalPosition(glm::vec3(0));
    if (auto* rect = rectTransform()) rect->SetAnchoredPosition({0, 0});
    ClearTiles();
    const auto build = [this](const PieceMatrix& matrix) {
        if (border) border->SetMatrix(matrix, type == PieceType::MISSILE);
        // The matrix is indexed column first, as matrix[x][y], and the first column sets the
        // number of rows; cells missing from a shorter column count as empty.
        const std::size_t columns = matrix.size();
        const std::size_t rows = columns ? matrix.front().size() : 0;
        // Centres the matrix on the piece's origin: 2 columns and 1 row give (-0.5, 0), so the two
        // cells sit half a tile to either side.
        tilesOffset = {(1 - float(columns)) * 0.5f, (1 - float(rows)) * 0.5f};
        for (std::size_t y = 0; y < rows; ++y)
            for (std::size_t x = 0; x < columns; ++x) {
                const TAddition* addition = y < matrix[x].size() ? matrix[x][y] : nullptr;
                if (!addition) continue;
                auto* tile = Pooler::Spawn<PieceTile>(&GetNode());
                if (!tile) continue;
                tile->Init(*this, {int(x), int(y)}, tilesOffset, *addition);
                tiles.push_back(tile);
            }
    };
    LevelData* level = nullptr;
    if (const Game* game = storage ? storage->GetGame() : nullptr; game && game->model) level = game->model->Level();
    if (forceAddition) {
        build({{forceAddition}});
    } else if (level) {
        build(level->GetPieceTileMatrix());
        if (tiles.empty()) {
            // A piece without a single cell could never be played: another, at random, takes its place.
            engine::LogWarning("#HexBoard# The level dealt a piece without cells; a random one is dealt instead");
            build(level->GetRandomPieceTileMatrix());
        }
    }
    for (PieceTile* tile : tiles) tile->SetState(PieceTileState::STORAGE);
    // The tiles were just spawned under the same node, so the border is moved behind them in the
    // child order.
    if (border) border->GetNode().SetAsLastSibling();
}

void Piece::ClearTiles() {
    // The list is emptied before the tiles are destroyed, so nothing that runs during their
    // destruction can see or change a half-cleared list.
    const auto old = std::exchange(tiles, {});
    for (PieceTile* tile : old) tile->Destroy();
}

void Piece::SetTouchZoneEnabled(bool enabled) {
    if (touchZone) touchZone->SetRaycastTarget(enabled);
}

void Piece::SetBorderShown(bool shown) {
    if (border) border->GetNode().SetActive(shown);
}

// This is where the board is asked which tile lies beneath, so it must follow the matrix offset:
// for 2 columns and 1 row of 100-unit tiles the offset adds (-50, 0) before the node's scale and
// rotation apply.
glm::vec3 Piece::GetPosition() const {
    const glm::vec2 reference =
        Harrowfen::Utils::Hex::TileLayout::TileToPixel(tileLayout, {0, 0}) + tilesOffset * tileLayout.size;
    return GetNode().TransformPoint({reference, 0});
}

// Places the piece's origin, which is not the reference cell when the matrix has more than one
// column or row.
void Piece::SetPosition(glm::vec3 world) {
    GetNode().SetPosition(world);
}

// Stops the tweens running on the node, moves and rotations included, so callers must start those
// after this call and not before.
void Piece::ScaleTo(float scale, bool animate) {
    engine::Tween::KillTarget(GetNode());
    if (animate)
        engine::Tween::Scale(GetNode(), scale, SCALE_SECONDS);
    else
        GetNode().SetLocalScale(glm::vec3(scale));
}

bool Piece::ContainsAdditionId(std::string_view id) const {
    return std::ranges::any_of(tiles,
                               [&](const PieceTile* tile) { return tile->Addition() && tile->Addition()->id == id; });
}

// True if the piece carries at least one of the ids; a null or empty list gives false.
bool Piece::ContainsAdditionId(const std::vector<std::string>* ids) const {
    if (!ids) return false;
    return std::ranges::any_of(*ids, [&](const std::string& id) { return ContainsAdditionId(id); });
}

void Piece::UpdateRotations() {
    for (PieceTile* tile : tiles) tile->UpdateRotation();
}

// Projects a screen pixel onto the board's plane, in the board's local space. On failure it
// returns false and leaves the output as it was.
bool Piece::PointerToBoard(glm::vec2 pixel, glm::vec3& local) const {
    Board* board = GetBoard();
    auto* rect = board ? board->rectTransform() : nullptr;
    glm::vec2 point{0};
    if (!rect || !rect->ScreenPointToLocal(pixel, point)) return false;
    local = {point, 0};
    return true;
}

void Piece::OnInitializePotentialDrag(engine::PointerEvent& /*pointer*/) {
    // The drag follows the finger from its first movement: the piece tracks the pointer itself while pressed.
}

// Starts a drag if the board is ready for a move, the level still runs and any tutorial allows
// this piece's layer. The dragging flag is set only once the press has been projected onto the
// board, so a caller can read IsDragging afterwards to learn whether the press was taken.
void Piece::OnPointerDown(engine::PointerEvent& pointer) {
    Board* board = GetBoard();
    GameModel* model = Game::Model();
    const LevelData* level = model ? model->Level() : nullptr;
    if (dragging || !storage || !board || !model || !model->MoveReady() || !IsActiveAndEnabled() || !level ||
        level->ended)
        return;
    if (const TutorialManager* tutorials = Tutorials();
        tutorials && tutorials->HasTutorial() && !tutorials->IsInTutorialLayer(GetNode().Layer()))
        return;
    fingerTimer = -fingerDelay;
    const int levelId = CurrentLevelId();
    // The held size shrinks over the first levels: 2 at level 1, 1.5 at level 2 and 1 from level
    // 3. The call also stops a flight home still under way, and it comes before the rotation
    // below, which it would otherwise cancel.
    ScaleTo(levelId >= 3 ? 1.0f : levelId == 2 ? 1.5f : 2.0f, true);
    ShowLiftShadow();
    SetBorderShown(false);
    // From here local positions are in the board's space, the same space PointerToBoard answers
    // in; the world placement is kept, so the piece does not jump.
    GetNode().SetParent(&board->GetNode(), true);
    glm::vec3 press{0};
    if (!PointerToBoard(pointer.position, press)) return;
    pointerId = pointer.id;
    lastPointer = pointer.position;
    fingerOffset = GetNode().LocalPosition() - press;
    lastTile = board->GetTile(GetPosition());
    board->PiecePick(*this);
    BoardSounds::PlaySoundByName(SOUND_PICK);
    board->PieceMove(*this);
    board->CanDrop(*this, true, true);
    dragging = true;
    // The offset was measured from the press point, so subtracting it gives that point again as
    // long as the board's calls have not moved the piece. The piece therefore settles on the
    // finger at once, and the lift is added later.
    dragPosition = GetNode().LocalPosition() - fingerOffset;
    fingerOffset = glm::vec3(0);
    // Tilts the piece to match the game's own node.
    const float tilt = storage->GetGame() ? storage->GetGame()->GetNode().LocalEulerAngles().x : 0;
    // The tween may outlast the piece, so its callback holds a checked reference and not a bare
    // pointer.
    engine::Ref<Piece> self(this);
    engine::Tween::Rotate(GetNode(), {tilt, 0, 0}, ROTATE_SECONDS).Delay(ROTATE_DELAY).OnStep([self] {
        if (self) self->UpdateRotations();
    });
    UpdatePosition();
    ShowHelper();
}

// Reads the pointer itself while the piece is held. Comparing with lastPointer skips a position
// OnDrag has already handled.
void Piece::Update() {
    if (!dragging) return;
    // The timer starts below zero and stops at fingerSpeed: the negative part is the wait before
    // the lift, the positive part its progress.
    fingerTimer = std::min(fingerSpeed, fingerTimer + engine::Time::DeltaTime());
    if (const engine::EventSystem* events = engine::EventSystem::Current())
        if (const engine::PointerEvent* pointer = events->Pointer(pointerId);
            pointer && pointer->pressed && pointer->position != lastPointer)
            FollowPointer(pointer->position);
    // The lift keeps growing under a finger that rests, so the position is refreshed even without
    // movement.
    if (fingerTimer >= 0) UpdatePosition();
}

// Places the piece at the drag point plus a lift that keeps it visible above the finger, then lays
// out the guide and the shadow to match. While the timer is negative there is no lift.
void Piece::UpdatePosition() {
    glm::vec3 lift{0};
    if (fingerTimer >= 0) {
        const Game* game = storage ? storage->GetGame() : nullptr;
        const float tileHeight = game ? game->tileSize.y : Game::DEFAULT_TILE_SIZE;
        const float levelWeight =
            touchOffsetFactor * std::clamp(float(CurrentLevelId() - 1) * LIFT_LEVEL_STEP, 0.0f, 1.0f);
        const float heightWeight = std::clamp((dragPosition.y - LIFT_FROM) / LIFT_FADE, 0.0f, 1.0f);
        // With a tile height of 100, a touchOffsetFactor of 1.2, level 5 and a drag height of 700,
        // the target is 100 * 1.2 * 0.5 = 60 units.
        const glm::vec3 target(0, tileHeight * levelWeight * (1 - heightWeight), 0);
        // Closes a share of the remaining gap: with a fingerSpeed of 0.3, a timer of 0.15 covers
        // half of it and a timer of 0.3 lands on the target. A speed of zero goes there at once
        // and avoids the division.
        fingerOffset = fingerOffset + (target - fingerOffset) * (fingerSpeed > 0 ? fingerTimer / fingerSpeed : 1.0f);
        lift = fingerOffset;
    } else {
        fingerOffset = glm::vec3(0);
    }
    // The range strip fills what the lift leaves above its own position, and the floor of zero
    // keeps its size from going negative early in the lift.
    if (helperRange) helperRange->SetSize({36, std::max(0.0f, lift.y - helperRange->GetNode().LocalPosition().y)});
    if (helper) helper->SetLocalPosition({0, -lift.y, 0});
    if (liftShadow && border) {
        const Game* game = storage ? storage->GetGame() : nullptr;
        const float tileHeight = game ? game->tileSize.y : Game::DEFAULT_TILE_SIZE;
        const float scale = std::max(GetNode().LocalScale().y, MIN_SCALE);
        // The lift is in board units and the shadow moves in the piece's own, hence the division
        // by scale: a tile height of 100, a lift of 60 and a scale of 2 give 40 + 6 = 46.
        const float drop = tileHeight * SHADOW_DROP + lift.y * SHADOW_LIFT_SHARE / scale;
        liftShadow->GetNode().SetLocalPosition(border->GetNode().LocalPosition() - glm::vec3(0, drop, 0));
    }
    GetNode().SetLocalPosition(dragPosition + lift + glm::vec3(0, 0, LIFT_DEPTH));
}

// The shared path for pointer movement. The piece is moved before the tile lookup, because
// GetPosition reads the node and must see the new place, lift included.
void Piece::FollowPointer(glm::vec2 pixel) {
    lastPointer = pixel;
    glm::vec3 local{0};
    if (!PointerToBoard(pixel, local)) return;
    dragPosition = local;
    UpdatePosition();
    UpdateRotations();
    Board* board = GetBoard();
    if (!board) return;
    BoardTile* under = board->GetTile(GetPosition());
    // The board is asked for new hints when the tile changes, and not for each pixel moved within
    // one tile.
    if (under != lastTile.Get()) {
        board->PieceMove(*this);
        board->CanDrop(*this, true, true);
    }
    lastTile = under;
}

void Piece::OnDrag(engine::PointerEvent& pointer) {
    if (!dragging || pointer.id != pointerId || !storage || !IsActiveAndEnabled()) return;
    FollowPointer(pointer.position);
}

void Piece::OnPointerUp(engine::PointerEvent& pointer) {
    if (!dragging || pointer.id != pointerId || !storage) return;
    // The piece goes where the finger lifted, even when no movement was heard on the way there.
    if (pointer.position != lastPointer) FollowPointer(pointer.position);
    Board* board = GetBoard();
    Storage* slot = storage.Get();
    bool used = false;
    // Let go over the board and refused, it says so; let go beside the board, it just goes home.
    const bool overBoard = board && board->GetTile(GetPosition());
    if (board) {
        board->PieceDrop(*this);
        used = board->Drop(*this);
    }
    for (PieceTile* tile : tiles) tile->SetState(PieceTileState::STORAGE);
    lastTile.Reset();
    dragging = false;
    HideHelper();
    HideLiftShadow();
    if (used || overBoard) BoardSounds::PlaySoundByName(used ? SOUND_PLACE : SOUND_REFUSED);
    if (used) {
        // The game is fetched before the slot is told, since handling the use may clear the slot's
        // state.
        Game* game = slot->GetGame();
        slot->OnPieceUsed(*this);
        if (game) game->OnPieceConsumed(*slot);
    } else {
        BackToStorage();
    }
}

void Piece::BackToStorage() {
    Storage* slot = storage.Get();
    if (!slot) return;
    // Must come before the two tweens below, because it stops the ones already on the node.
    ScaleTo(Game::Settings().PieceStorageScale(type), true);
    SetBorderShown(true);
    engine::Ref<Piece> self(this);
    // Turned and moved in the world, from where it is now to where the slot receives it on the board's plane: a
    // tray slot's own place, or under the pipette's slot on the interface.
    const engine::Node* parent = GetNode().Parent();
    // Turns the slot's world rotation into one relative to the parent: under a parent tilted 30
    // degrees about x, a slot at 40 needs a local turn of 10.
    const glm::quat turn = glm::inverse(parent ? parent->Rotation() : glm::quat(1, 0, 0, 0)) *
                           engine::QuatFromEuler(slot->GetBoardRotation());
    engine::Tween::Rotate(GetNode(), engine::EulerFromQuat(turn), RETURN_SECONDS).OnStep([self] {
        if (self) self->UpdateRotations();
    });
    engine::Tween::Move(GetNode(), slot->GetBoardPosition(), RETURN_SECONDS).OnComplete([self] {
        if (self) self->OnMoveToStorageComplete();
    });
}

// Ends the flight by going back under the slot's node. The world position is kept, while rotation
// and scale are set outright to remove what the change of parent leaves over. The slot is told
// last, as it may destroy the piece in answer.
void Piece::OnMoveToStorageComplete() {
    Storage* slot = storage.Get();
    if (!slot) return;
    GetNode().SetParent(&slot->GetNode(), true);
    GetNode().SetLocalRotation(glm::quat(1, 0, 0, 0));
    UpdateRotations();
    ScaleTo(Game::Settings().PieceStorageScale(type), false);
    slot->OnPieceReturned(*this);
}

// The board can change beneath a finger that has not moved, so the drop hints are worked out again
// even though the tile is the same.
void Piece::OnTransitionsCompleted() {
    if (!dragging) return;
    if (Board* board = GetBoard()) board->CanDrop(*this, true, true);
}

void Piece::ShowHelper() {
    if (!showHelper || !helper) return;
    helper->SetActive(true);
    if (helperTouch) {
        // The ring's own scale fits its picture to the board; the guide grows it from nothing to a few times that.
        if (helperTouchScale == glm::vec3(0)) helperTouchScale = helperTouch->GetNode().LocalScale();
        helperTouch->GetNode().SetLocalScale(glm::vec3(0));
        engine::Tween::Scale(helperTouch->GetNode(), helperTouchScale * touchHelperScale, fingerSpeed)
            .Ease(engine::Ease::OUT_BACK);
    }
}

void Piece::ShowLiftShadow() {
    engine::SpriteRenderer* shadow = liftShadow.Get();
    // If the border has no shadow to paint, the sprite is left as it is.
    if (!shadow || !border || !border->PaintShadow(*shadow)) return;
    shadow->GetNode().SetActive(true);
    engine::Color color = shadow->GetColor();
    // Starts fully transparent so that the fade to 1 runs over the same time as the lift.
    color.a = 0;
    shadow->SetColor(color);
    engine::Tween::Fade(*shadow, 1, fingerSpeed);
}

void Piece::HideLiftShadow() {
    if (!liftShadow) return;
    // Stops a fade-in still running when the piece is let go early.
    engine::Tween::KillTarget(*liftShadow);
    liftShadow->GetNode().SetActive(false);
}

void Piece::HideHelper() {
    if (showHelper && helper) helper->SetActive(false);
}

void Piece::Remove() {
    SetTouchZoneEnabled(false);
    float longest = 0;
    // Tiles report how long each takes to go, and the piece waits for the slowest: delays of 0.1,
    // 0.3 and 0.2 give a wait of 0.3 seconds.
    for (PieceTile* tile : tiles) longest = std::max(longest, tile->RemoveAndReturnDelay());
    // The tiles are already leaving by themselves; dropping them from the list keeps Destroy from
    // destroying them a second time.
    tiles.clear();
    // An inactive piece does not wait for the delay and is given back at once.
    if (IsActiveAndEnabled())
        StartRoutine(RemoveRoutine(longest));
    else
        Destroy();
}

engine::Routine Piece::RemoveRoutine(float delay) {
    co_await engine::Seconds{delay};
    Destroy();
}

// Returns the piece to the pool with nothing attached. The subscriptions are removed while the
// slot is still known, because both the game and the board are reached through it, and the base
// class's Destroy comes last.
void Piece::Destroy() {
    if (border) border->Destroy();
    HideLiftShadow();
    StopAllRoutines();
    engine::Tween::KillTarget(GetNode());
    if (Game* game = storage ? storage->GetGame() : Game::Instance())
        game->OnTileSizeChange.Remove(this, &Piece::OnTileSizeChange);
    if (Board* board = GetBoard()) board->OnTransitionsCompleted.Remove(this, &Piece::OnTransitionsCompleted);
    ClearTiles();
    storage.Reset();
    GetNode().SetLocalPosition(glm::vec3(0));
    dragging = false;
    lastTile.Reset();
    PoolableUI::Destroy();
}

std::string Piece::ToString() const {
    std::string list = "[";
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        if (i) list += "\n\t";
        list += tiles[i] ? tiles[i]->ToString() : "NULL";
    }
    list += "\n]";
    return fmt::format("[Piece name: {} tiles: {} ]", Name(), list);
}

} // namespace brindlemoor
