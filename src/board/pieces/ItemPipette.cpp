/*
 * Runs a header slot that lends the player a piece for one drag. A press builds the piece, puts it
 * on the board's plane under the slot and hands it the same press; later drag and release events
 * are forwarded to it. The piece then reports back through OnPieceUsed, which takes one unit from
 * the stock, or OnPieceReturned, which takes none. The resource's change signal keeps the counter
 * and the buy mark up to date, so Init has to run before the slot can answer a press.
 */
#include "board/pieces/ItemPipette.h"

#include <fmt/format.h>

#include "app/Controller.h"
#include "app/Model.h"
#include "board/Board.h"
#include "board/pieces/Piece.h"
#include "economy/resources/EconomyTransaction.h"
#include "economy/resources/Resource.h"
#include "economy/resources/ResourceManager.h"
#include "economy/store/DialogBuyBooster.h"
#include "engine/animation/Tween.h"
#include "engine/core/Description.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "levels/definition/GameData.h"
#include "levels/play/ControllerGame.h"
#include "levels/play/Game.h"
#include "levels/play/GameModel.h"
#include "levels/tutorials/TutorialManager.h"

namespace brindlemoor {
namespace {

constexpr float FADE_SECONDS = 0.1f;
constexpr float ICON_PRESSED = 0.5f;
constexpr float ICON_BACK_SECONDS = 0.4f;
const glm::vec3 BOARD_ROTATION{40, 0, 0};

// With no controller or no tutorial manager this answers false, so a missing manager does not
// block presses.
bool TutorialShowing() {
    const ControllerGame* controller = ControllerGame::Instance();
    const TutorialManager* tutorials = controller ? controller->tutorialManager.Get() : nullptr;
    return tutorials && tutorials->HasTutorial();
}

} // namespace

void ItemPipette::Describe(engine::Description<ItemPipette>& type) {
    type.Base<Storage>();
    type.Field("textCount", &ItemPipette::textCount);
    type.Field("iconCount", &ItemPipette::iconCount);
    type.Field("iconBuy", &ItemPipette::iconBuy);
    type.Field("icon", &ItemPipette::icon);
    type.Field("button", &ItemPipette::button);
    type.Operation("OnBuyClick", &ItemPipette::OnBuyClick);
}
ENGINE_REGISTER(ItemPipette);

ItemPipette* ItemPipette::Init(Game& owner, bool usePipette) {
    engine::LogInfo("INIT PIPETTE");
    if (!usePipette) {
        GetNode().SetActive(false);
        return this;
    }
    GetNode().SetActive(true);
    // Init may run again on the same slot; without this removal the old subscription would stay
    // next to the new one and refresh the labels twice per change.
    if (resource) resource->OnChange.RemoveAll(this);
    const Model* model = Controller::Model();
    resource = model && model->GetResourceManager()
                   ? model->GetResourceManager()->GetResourceObject(ResourceType::BOOST_PIPETTE)
                   : nullptr;
    if (resource) resource->OnChange.Add(this, std::function<void()>([this] { OnResourceChange(); }));
    // The subscription reports later changes, so the first amount has to be shown by hand.
    OnResourceChange();
    game = &owner;
    id = PIPETTE_SLOT;
    layer = engine::Layers::DEFAULT;
    return this;
}

// Shows either the count or the buy mark: an amount of 3 writes "3" and hides the mark, an amount
// of 0 hides the count and shows the mark.
void ItemPipette::OnResourceChange() {
    const int amount = resource ? resource->Amount() : 0;
    if (textCount) {
        textCount->SetText(fmt::format("{}", amount));
        textCount->GetNode().SetActive(amount > 0);
    }
    if (iconCount) iconCount->SetActive(amount > 0);
    if (iconBuy) iconBuy->SetActive(amount == 0);
}

void ItemPipette::OnBuyClick() {
    if (!resource || resource->Amount() != 0) return;
    DialogBuyBooster::Open(*resource, EconomyTransaction::Context::BOOSTER_BUY_GAMEPLAY, [](bool) {});
}

void ItemPipette::OnPointerDown(engine::PointerEvent& pointer) {
    if (TutorialShowing() || !game) return;
    // Nothing to take from an empty stock: the buy control answers instead.
    if (!resource || resource->Amount() <= 0) return;
    const GameModel* model = game->model.Get();
    const GameData* rules = model ? model->Data().get() : nullptr;
    Storage::AddPiece(rules ? rules->GetAddition(TAddition::PIPETTE) : nullptr);
    Piece* made = piece.Get();
    if (!made) return;
    // The slot received the press and forwards what follows, so the piece's own touch zone stays
    // off.
    made->SetTouchZoneEnabled(false);
    // The position must be set before the press is passed on, because the piece reads its board
    // tile from it while handling the press.
    made->SetPosition(GetBoardPosition());
    made->OnPointerDown(pointer);
    if (!made->IsDragging()) {
        // The piece refused the press (the board is not ready for a move): nothing is taken out of the slot.
        DestroyPiece();
        return;
    }
    if (button) {
        button->SetBlocksRaycasts(false);
        button->SetInteractable(false);
        engine::Tween::KillTarget(*button);
        engine::Tween::Fade(*button, 0, FADE_SECONDS);
    }
    if (icon) engine::Tween::Scale(icon->GetNode(), ICON_PRESSED, FADE_SECONDS);
}

void ItemPipette::OnDrag(engine::PointerEvent& pointer) {
    if (piece) piece->OnDrag(pointer);
}

void ItemPipette::OnPointerUp(engine::PointerEvent& pointer) {
    if (!piece) return;
    // The release can run OnPieceUsed, and so ClearPiece, before it returns; this reference keeps
    // hold of the piece independently of the slot's field.
    engine::Ref<Piece> held = piece;
    held->OnPointerUp(pointer);
    // A refused piece turns its border back on as it starts home; the pipette's piece flies back
    // without one.
    if (held && !held->IsPooled()) held->SetBorderShown(false);
}

void ItemPipette::Restore() {
    if (button) {
        // A quick release can come within the 0.1 second fade, which would otherwise go on pulling
        // the alpha down after it is set to 1.
        engine::Tween::KillTarget(*button);
        button->SetAlpha(1);
        button->SetBlocksRaycasts(true);
        button->SetInteractable(true);
    }
    if (icon) engine::Tween::Scale(icon->GetNode(), 1.0f, ICON_BACK_SECONDS).Ease(engine::Ease::OUT_BACK);
}

// Stock is charged here and not at the press, so a refused drop costs nothing.
void ItemPipette::OnPieceUsed(Piece& /*used*/) {
    if (resource) resource->Remove(1);
    ClearPiece();
    Restore();
}

// Reached when the flight home ends; until then the button stays faded and deaf to presses.
void ItemPipette::OnPieceReturned(Piece& /*returned*/) {
    Restore();
    DestroyPiece();
}

void ItemPipette::ClearPiece() {
    if (icon) icon->SetEnabled(true);
    if (button) {
        button->SetInteractable(true);
        button->SetAlpha(1);
    }
    Storage::ClearPiece();
}

glm::vec3 ItemPipette::GetBoardRotation() const {
    return BOARD_ROTATION;
}

// Gives the point on the board's plane that appears behind the slot on screen. It serves both as
// the start of a drag and as the end of a refused piece's flight. If the canvas, the board or the
// projection is missing, the slot's own world position is used.
glm::vec3 ItemPipette::GetBoardPosition() const {
    // From the interface to the screen, and from the screen onto the board's plane through the world camera.
    const engine::Canvas* canvas = engine::Canvas::RootOf(GetNode());
    const Game* owner = game.Get();
    const Board* board = owner ? owner->board.Get() : nullptr;
    auto* boardRect = board ? const_cast<Board*>(board)->rectTransform() : nullptr;
    if (!canvas || !board || !boardRect) return GetNode().Position();
    const glm::vec2 pixel = canvas->WorldToScreen(GetNode().Position());
    glm::vec2 local{0};
    if (!boardRect->ScreenPointToLocal(pixel, local)) return GetNode().Position();
    return board->GetNode().TransformPoint({local, 0});
}

void ItemPipette::Destroy() {
    // The subscribed callback captures this slot, so it must be gone before the slot is.
    if (resource) resource->OnChange.RemoveAll(this);
    resource = nullptr;
    Storage::Destroy();
}

} // namespace brindlemoor
