/*
 * Init stores the caller's callback, and it stays there until OnConfirmClick takes it out and runs
 * it or Destroy drops it.
 */
#include "levels/dialogs/DialogLevelQuit.h"

#include <utility>

#include "app/Controller.h"
#include "app/Model.h"
#include "engine/core/Description.h"
#include "engine/scene/Node.h"
#include "levels/dialogs/LevelDialogs.h"
#include "presentation/localization/Localize.h"

namespace brindlemoor {

void DialogLevelQuit::Describe(engine::Description<DialogLevelQuit>& type) {
    type.Base<DialogBase>();
    type.Field("text", &DialogLevelQuit::text);
    type.Operation("OnConfirmClick", &DialogLevelQuit::OnConfirmClick);
}
ENGINE_REGISTER(DialogLevelQuit);

void DialogLevelQuit::Init(std::function<void()> confirm) {
    const Model* model = Controller::Model();
    if (Localize* question = text.Get()) {
        if (model && model->HasInvincibility())
            question->SetText(325, "Are you sure you want to quit?");
        else
            question->SetText(41, "Are you sure you want to quit? \nYou will lose 1 <sprite name=\"life\">");
    }
    callbackConfirm = std::move(confirm);
    DialogBase::Init();
}

void DialogLevelQuit::OnConfirmClick() {
    // Taking the callback out before Hide leaves the member empty, so a second click runs nothing,
    // and the local copy outlives the member should hiding lead to Destroy.
    auto confirm = std::exchange(callbackConfirm, nullptr);
    Hide();
    if (confirm) confirm();
    LevelDialogs::PlayTap();
}

void DialogLevelQuit::Destroy() {
    // A dialog closed without confirming still holds the callback, so it is dropped here along
    // with whatever it captured.
    callbackConfirm = nullptr;
    DialogBase::Destroy();
}

} // namespace brindlemoor
