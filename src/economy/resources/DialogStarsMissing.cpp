#include "economy/resources/DialogStarsMissing.h"

#include "app/Controller.h"
#include "engine/core/Description.h"
#include "presentation/dialogs/DialogView.h"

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
    // TODO: act as the world HUD's Play button (WorldUI.OnPlayClick, world/map: the lives check, then the
    // level-start dialog or the level) once the world HUD exists.
}

void DialogStarsMissing::OnCancelClick() {
    Hide();
}

} // namespace brindlemoor
