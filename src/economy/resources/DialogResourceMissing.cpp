/*
 * Offers the player a resource that a spend found too little of, and carries the answer back to
 * that spend. Open hands the price and callback to a new dialog, and Init keeps both and fills in
 * the labels and picture. Buying grants the resource and answers true, while cancelling or any
 * other way of closing answers false. All of these go through Answer, which empties the callback,
 * so the first answer is the one that counts.
 */
#include "economy/resources/DialogResourceMissing.h"

#include <fmt/format.h>

#include "app/Controller.h"
#include "app/Model.h"
#include "economy/resources/Resource.h"
#include "economy/resources/ResourceManager.h"
#include "economy/store/ResourceIcons.h"
#include "engine/core/Description.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "presentation/dialogs/DialogView.h"
#include "presentation/localization/Localize.h"

namespace brindlemoor {

void DialogResourceMissing::Describe(engine::Description<DialogResourceMissing>& type) {
    type.Base<DialogBase>();
    type.Field("title", &DialogResourceMissing::title);
    type.Field("buttonBuy", &DialogResourceMissing::buttonBuy);
    type.Field("description", &DialogResourceMissing::description);
    type.Field("icon", &DialogResourceMissing::icon);
    type.Operation("OnBuyClick", &DialogResourceMissing::OnBuyClick);
    type.Operation("OnCancelClick", &DialogResourceMissing::OnCancelClick);
}
ENGINE_REGISTER(DialogResourceMissing);

// On false the caller has to answer the spend itself. ResourceManager::Spend passes a copy of its
// callback and keeps its own for that case.
bool DialogResourceMissing::Open(const ResourceValue& price, Callback callback) {
    DialogView* view = Controller::DialogView();
    if (!view) return false;
    return view->AddDialog<DialogResourceMissing>(
               [&](DialogResourceMissing& dialog) { dialog.Init(price, std::move(callback)); }) != nullptr;
}

void DialogResourceMissing::Init(const ResourceValue& missing, Callback done) {
    // This is the full price, not the shortfall: with 1 held and a price of 3, the dialog names 3.
    resource = missing;
    callback = std::move(done);
    if (Localize* label = title.Get()) label->SetText(747, "Buy");
    // The kind by its picture: its name in the code is no word of any language.
    if (Localize* label = description.Get())
        label->SetParameters(missing.amount, fmt::format("<sprite name={}>", IconText(missing.type)));
    // And large above the line, as the other dialogs show what they are about.
    const Model* model = Controller::Model();
    const ResourceManager* resources = model ? model->GetResourceManager() : nullptr;
    // Without a model, manager or stock object the picture is chosen by the type alone.
    const Resource* kind = resources ? resources->GetResourceObject(missing.type) : nullptr;
    if (engine::Image* picture = icon.Get())
        picture->SetSprite(kind ? ResourceIcon(*kind) : ResourceIcon(missing.type));
    if (engine::Button* buy = buttonBuy.Get())
        if (auto* label = buy->GetNode().GetComponentInChildren<Localize>()) label->SetParameters(SHOWN_PRICE);
    DialogBase::Init();
}

void DialogResourceMissing::Answer(bool paid) {
    // Emptied before the call, so Destroy's later Answer(false) finds nothing left to call after a
    // purchase.
    Callback done = std::exchange(callback, nullptr);
    if (done) done(paid);
}

void DialogResourceMissing::OnBuyClick() {
    // An empty callback means the answer was already given, so a second tap while the dialog
    // closes grants nothing more.
    if (!callback) return;
    if (ResourceManager* resources = Controller::Model()->GetResourceManager()) resources->AddResource(resource);
    Hide();
    Answer(true);
}

void DialogResourceMissing::OnCancelClick() {
    if (!callback) return;
    Hide();
    Answer(false);
}

void DialogResourceMissing::Destroy() {
    // Closed any other way, the spend is not paid.
    Answer(false);
    DialogBase::Destroy();
}

} // namespace brindlemoor
