/*
 * Starts the world scene and passes the back key on to the dialogs. Init fetches the scene's data,
 * tells the model that the world has loaded, hands the scene's audio to the audio manager, shows
 * the header and then subscribes to the back key. Destroy undoes that subscription.
 */
#include "presentation/hud/ControllerCanyon.h"

#include "app/Controller.h"
#include "app/Model.h"
#include "engine/audio/AudioBankLoader.h"
#include "engine/audio/AudioEmitter.h"
#include "engine/core/Description.h"
#include "engine/scene/Node.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/dialogs/DialogView.h"
#include "presentation/hud/HeaderUI.h"

namespace brindlemoor {

void ControllerCanyon::Describe(engine::Description<ControllerCanyon>& type) {
    type.Base<ControllerLocal>();
    type.Field("music", &ControllerCanyon::music);
    type.Field("ambience", &ControllerCanyon::ambience);
    type.Field("snapshot", &ControllerCanyon::snapshot);
    type.Field("banks", &ControllerCanyon::banks);
}
ENGINE_REGISTER(ControllerCanyon);

void ControllerCanyon::Init() {
    Controller* controller = Controller::Instance();
    // Without a controller nothing is started and following stays false.
    if (!controller) return;
    controller->FetchWorldSceneData();
    if (Model* model = Controller::Model()) model->WorldLoaded();
    if (AudioManager* audio = Controller::AudioManager())
        audio->InitWorld(music.Get(), ambience.Get(), snapshot.Get(), banks.Get());
    if (HeaderUI* header = Controller::Instance() ? Controller::HeaderUI() : nullptr) header->SetVisiblity(true, false);
    controller->OnBackPress.Add(this, &ControllerCanyon::OnBackPress);
    following = true;
}

void ControllerCanyon::OnBackPress() {
    if (DialogView* view = DialogView::Instance()) view->OnBackPress();
}

// The flag records that Init got as far as subscribing, so the handler is removed only if it was
// added. Clearing it makes a second Destroy skip the removal.
void ControllerCanyon::Destroy() {
    if (following)
        if (Controller* controller = Controller::Instance())
            controller->OnBackPress.Remove(this, &ControllerCanyon::OnBackPress);
    following = false;
    ControllerLocal::Destroy();
}

} // namespace brindlemoor
