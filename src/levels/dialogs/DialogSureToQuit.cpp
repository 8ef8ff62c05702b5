/*
 * Asks the player to confirm giving up and, when time or moves ran out, offers to buy more. Init
 * stores the two callbacks and fits the button and badge to the reason. Close button, back press
 * and shade all take the cancel path, while buying has its own; each hides the dialog before
 * running its callback. Destroy drops the callbacks and gives the badges back.
 */
#include "levels/dialogs/DialogSureToQuit.h"

#include <utility>

#include "engine/core/Description.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "foundation/utils/Pooler.h"
#include "foundation/utils/Utilities.h"
#include "levels/dialogs/DialogLoseItem.h"
#include "presentation/localization/Localize.h"
#include "presentation/widgets/ButtonRegular.h"

namespace brindlemoor {

void DialogSureToQuit::Describe(engine::Description<DialogSureToQuit>& type) {
    type.Base<DialogBase>();
    type.Field("buttonBuy", &DialogSureToQuit::buttonBuy);
    type.Field("holder", &DialogSureToQuit::holder);
    type.Operation("OnCloseClick", &DialogSureToQuit::OnCloseClick);
    type.Operation("OnBuyClick", &DialogSureToQuit::OnBuyClick);
}
ENGINE_REGISTER(DialogSureToQuit);

void DialogSureToQuit::Init(std::function<void()> cancel, std::function<void()> buy, LevelEndReason reason,
                            ResourceValue price) {
    callbackCancel = std::move(cancel);
    callbackBuy = std::move(buy);
    engine::LogInfo("{}", price.amount);
    ButtonRegular* button = buttonBuy.Get();
    if (reason == LevelEndReason::LOSE_PLACEMENT) {
        // No badge is spawned for this reason either, so the dialog offers only the way out.
        if (button) button->GetNode().SetActive(false);
    } else if (reason == LevelEndReason::LOSE_TIME || reason == LevelEndReason::LOSE_MOVES) {
        if (button) {
            button->GetNode().SetActive(true);
            if (Localize* label = button->Text())
                label->SetParameters(Harrowfen::Utils::Utilities::ToResourceValue(price.amount));
        }
        // Without a holder the badge is spawned with a null parent. It is listed so that Destroy
        // can return it to the pool.
        if (auto* item = Harrowfen::Utils::Pooler::Spawn<DialogLoseItem>(holder ? &holder->GetNode() : nullptr))
            items.push_back(&item->Init(reason));
    }
    DialogBase::Init();
}

void DialogSureToQuit::OnCloseClick() {
    Hide();
    // Emptying the member before the call means a second click finds nothing to run, and the
    // callback may set up or destroy this dialog without disturbing the function being run.
    if (auto cancel = std::exchange(callbackCancel, nullptr)) cancel();
}

void DialogSureToQuit::OnBuyClick() {
    Hide();
    if (auto buy = std::exchange(callbackBuy, nullptr)) buy();
}

bool DialogSureToQuit::OnBackPress() {
    OnCloseClick();
    return true;
}

void DialogSureToQuit::OnShadeClick() {
    OnCloseClick();
}

void DialogSureToQuit::Destroy() {
    callbackCancel = nullptr;
    callbackBuy = nullptr;
    Harrowfen::Utils::Pooler::DestroyPoolable(&items);
    DialogBase::Destroy();
}

} // namespace brindlemoor
