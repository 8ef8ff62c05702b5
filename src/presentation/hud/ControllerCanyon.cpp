#include "presentation/hud/ControllerCanyon.h"

#include "app/Controller.h"
#include "app/Model.h"
#include "engine/core/Description.h"
#include "presentation/dialogs/DialogView.h"
#include "presentation/hud/HeaderUI.h"

namespace brindlemoor {

void ControllerCanyon::Describe(engine::Description<ControllerCanyon>& type) {
    type.Base<ControllerLocal>();
}
ENGINE_REGISTER(ControllerCanyon);

void ControllerCanyon::Init() {
    Controller* controller = Controller::Instance();
    if (!controller) return;
    controller->FetchWorldSceneData();
    if (Model* model = Controller::Model()) model->WorldLoaded();
    // TODO: AudioManager.InitWorld with the canyon's music, ambience and snapshot emitters and its bank loader
    // (presentation/audio), once the audio front end exists.
    if (HeaderUI* header = Controller::Instance() ? Controller::HeaderUI() : nullptr) header->SetVisiblity(true, false);
    controller->OnBackPress.Add(this, &ControllerCanyon::OnBackPress);
    following = true;
}

void ControllerCanyon::OnBackPress() {
    if (DialogView* view = DialogView::Instance()) view->OnBackPress();
}

void ControllerCanyon::Destroy() {
    if (following)
        if (Controller* controller = Controller::Instance()) controller->OnBackPress.Remove(this, &ControllerCanyon::OnBackPress);
    following = false;
    ControllerLocal::Destroy();
}

} // namespace brindlemoor
