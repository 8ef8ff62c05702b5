/*
 * Sells one pack of a booster and tells the opener, once, whether it was bought. Init copies what
 * the sale needs and fills in the price and pack size; a tap on the button hands the price to the
 * resource manager, whose answer may come much later, after a shop purchase. OnPaid then adds the
 * pack, reports the sale, answers the opener and hides the dialog. Closing or destroying an
 * unanswered dialog answers false.
 */
#include "economy/store/DialogBuyBooster.h"

#include <algorithm>

#include "app/Controller.h"
#include "app/Model.h"
#include "economy/resources/Resource.h"
#include "economy/resources/ResourceManager.h"
#include "economy/store/ResourceIcons.h"
#include "engine/core/Description.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/dialogs/DialogView.h"
#include "presentation/localization/Localize.h"

namespace brindlemoor {

void DialogBuyBooster::Describe(engine::Description<DialogBuyBooster>& type) {
    type.Base<DialogBase>();
    type.Field("buttonPlay", &DialogBuyBooster::buttonPlay);
    type.Field("boosterIcon", &DialogBuyBooster::boosterIcon);
    type.Field("priceText", &DialogBuyBooster::priceText);
    type.Field("amountHolder", &DialogBuyBooster::amountHolder);
    type.Field("amountText", &DialogBuyBooster::amountText);
    type.Operation("OnPlayClick", &DialogBuyBooster::OnPlayClick);
    type.Operation("OnCloseClick", &DialogBuyBooster::OnCloseClick);
}
ENGINE_REGISTER(DialogBuyBooster);

// Without a dialog view this returns null and the callback is never called.
DialogBuyBooster* DialogBuyBooster::Open(Resource& booster, EconomyTransaction::Context context, Callback callback) {
    DialogView* view = Controller::DialogView();
    if (!view) return nullptr;
    // The lambda holds references to Open's arguments, so AddDialog has to run it before Open
    // returns.
    return view->AddDialog<DialogBuyBooster>(
        [&](DialogBuyBooster& dialog) { dialog.Init(booster, context, std::move(callback)); });
}

void DialogBuyBooster::Init(Resource& booster, EconomyTransaction::Context transactionContext, Callback done) {
    resource = &booster;
    context = transactionContext;
    callback = std::move(done);
    paying = false;
    if (engine::Image* image = boosterIcon.Get()) {
        image->SetSprite(ResourceIcon(booster));
        image->SetPreserveAspect(true);
    }
    if (Localize* label = priceText.Get()) label->SetParameters(booster.Price().amount);
    // The button takes a tap whatever the player holds: short of coins, it leads to the shop.
    amount = std::max(1, booster.Price().data);
    if (engine::Label* label = amountText.Get()) label->SetText(std::to_string(amount));
    // The pack size is the price's data but at least 1: data 3 shows a 3, while data 0 means a
    // single booster and hides the number.
    if (engine::Node* holder = amountHolder.Get()) holder->SetActive(amount > 1);
    DialogBase::Init();
}

void DialogBuyBooster::OnPlayClick() {
    // One tap pays once, even when a second lands before the dialog has begun to close.
    if (!resource || paying || State() != DialogState::OPEN) return;
    // Set before the spend, because OnPaid clears it and may run inside the call; set afterwards,
    // it would stay true and block later taps.
    paying = true;
    Controller::Model()->GetResourceManager()->SpendResource(resource->Price(),
                                                             [self = engine::Ref<DialogBuyBooster>(this)](bool paid) {
                                                                 if (DialogBuyBooster* dialog = self.Get())
                                                                     dialog->OnPaid(paid);
                                                             });
}

// An unpaid answer only lifts the block on taps, leaving the dialog open for another try.
void DialogBuyBooster::OnPaid(bool paid) {
    paying = false;
    if (!paid || !resource) return;
    ResourceManager& resources = *Controller::Model()->GetResourceManager();
    // The pack goes in before the opener is told, so a booster item that selects itself on true
    // has stock behind it.
    resources.AddResource({resource->Type(), amount, 0});
    const std::string kind(ToString(resource->Type()));
    EconomyTransaction::Report(resource->Price(), context, kind, EconomyTransaction::Consumption{kind, amount});
    // Emptying the member before the call keeps Destroy from answering a second time with false.
    if (Callback done = std::exchange(callback, nullptr)) done(true);
    if (AudioManager* audio = Controller::AudioManager())
        audio->PlayOneShot(AudioManager::SoundEventName::spendCoins, GetNode().Position());
    Hide();
}

void DialogBuyBooster::OnCloseClick() {
    if (Callback done = std::exchange(callback, nullptr)) done(false);
    Hide();
}

void DialogBuyBooster::Destroy() {
    if (Callback done = std::exchange(callback, nullptr)) done(false);
    resource = nullptr;
    DialogBase::Destroy();
}

} // namespace brindlemoor
