#include "economy/resources/DialogStarsMissing.h"

#include "app/Controller.h"
#include "engine/core/Description.h"
#include "presentation/dialogs/DialogView.h"
#include "world/map/WorldUI.h"

namespace brindlemoor {

void DialogStarsMissing::Describe(engine::Description<DialogStarsMissing>& type) {
    type.Base<DialogBase>();
    type.Operation("OnPlayClick", &DialogStarsMissing::OnPlayClick);
    type.Operation("OnCancelClick", &DialogStarsMissing::OnCancelClick);
}
ENGINE_REGISTER(DialogStarsMissing);

void DialogStarsMissing::Init(const ResourceValue& /*missing*/) {
    DialogBase::Init();
}

void DialogStarsMissing::OnPlayClick() {
    if (State() != DialogState::OPEN) return;
    if (DialogView* view = Controller::DialogView()) view->Clear(false);
    // The way is clear: on the world map this is the HUD's own Play button.
    if (WorldUI* hud = WorldUI::Current()) hud->OnPlayClick();
}

void DialogStarsMissing::OnCancelClick() {
    Hide();
}

} // namespace brindlemoor
