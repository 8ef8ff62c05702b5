/*
 * Shows the win banner and lets it leave by itself: the end of the show animation calls Hide, as
 * do the close button and a click on the shade. The level given to Init must stay set until
 * OnHideEnd passes it to the board; Destroy lets go of it.
 */
#include "levels/dialogs/DialogLevelCompleted.h"

#include "board/Board.h"
#include "engine/core/Description.h"
#include "engine/ui/RectTransform.h"
#include "levels/play/Game.h"
#include "levels/play/LevelData.h"

namespace brindlemoor {

void DialogLevelCompleted::Describe(engine::Description<DialogLevelCompleted>& type) {
    type.Base<DialogBase>();
    type.Operation("OnCloseClick", &DialogLevelCompleted::OnCloseClick);
}
ENGINE_REGISTER(DialogLevelCompleted);

void DialogLevelCompleted::Init(std::shared_ptr<LevelData> won) {
    level = std::move(won);
    // Anchors from 0 to 1 with no extra width span the parent's width; the vertical values are
    // kept.
    if (engine::RectTransform* rect = rectTransform()) {
        rect->SetAnchors({0, rect->AnchorMin().y}, {1, rect->AnchorMax().y});
        rect->SetSizeDelta({0, rect->SizeDelta().y});
    }
    if (Game* game = Game::Instance()) game->HideStorage();
    DialogBase::Init();
}

void DialogLevelCompleted::OnShowEnd() {
    DialogBase::OnShowEnd();
    Hide();
}

void DialogLevelCompleted::Hide() {
    DialogBase::Hide();
}

void DialogLevelCompleted::OnCloseClick() {
    Hide();
}

void DialogLevelCompleted::OnShadeClick() {
    Hide();
}

void DialogLevelCompleted::OnHideEnd() {
    if (Game* game = Game::Instance(); game && game->board && level) game->board->WinExplosions(*level);
    DialogBase::OnHideEnd();
}

void DialogLevelCompleted::Destroy() {
    level.reset();
    DialogBase::Destroy();
}

} // namespace brindlemoor
