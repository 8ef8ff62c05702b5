/*
 * Shows one purchase of the practice store and carries the player's answer back to it. The store
 * calls Init when it opens the sheet; a click then goes through Answer to the store's
 * OnSheetAnswer, which calls ShowPaying after a yes or destroys the sheet's node after a no. The
 * sheet never closes itself.
 */
#include "services/PracticeStoreSheet.h"

#include "engine/core/Description.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "services/StoreService.h"

namespace services {

void PracticeStoreSheet::Describe(engine::Description<PracticeStoreSheet>& type) {
    type.Field("productTitle", &PracticeStoreSheet::productTitle);
    type.Field("productPrice", &PracticeStoreSheet::productPrice);
    type.Field("buttons", &PracticeStoreSheet::buttons);
    type.Field("paying", &PracticeStoreSheet::paying);
    type.Field("canvasGroup", &PracticeStoreSheet::canvasGroup);
    type.Operation("OnConfirmClick", &PracticeStoreSheet::OnConfirmClick);
    type.Operation("OnCancelClick", &PracticeStoreSheet::OnCancelClick);
}
ENGINE_REGISTER(PracticeStoreSheet);

// Must run before a click can count, since Answer does nothing without a store. The store is held
// as a bare pointer and has to outlive the sheet; its destructor destroys a sheet that is still
// open. Parts missing from the template are skipped.
void PracticeStoreSheet::Init(LocalStoreService& owner, const std::string& title, const std::string& price) {
    store = &owner;
    answered = false;
    if (auto* label = productTitle.Get()) label->SetText(title);
    if (auto* label = productPrice.Get()) label->SetText(price);
    if (auto* node = buttons.Get()) node->SetActive(true);
    if (auto* node = paying.Get()) node->SetActive(false);
}

void PracticeStoreSheet::ShowPaying() {
    if (auto* node = buttons.Get()) node->SetActive(false);
    if (auto* node = paying.Get()) node->SetActive(true);
}

void PracticeStoreSheet::OnConfirmClick() {
    Answer(true);
}

void PracticeStoreSheet::OnCancelClick() {
    Answer(false);
}

void PracticeStoreSheet::Answer(bool confirmed) {
    // A second tap before the sheet goes pays nothing more.
    if (answered || !store) return;
    // Set before the store is called, because a cancel makes the store destroy this sheet's node.
    // For the same reason nothing may touch the sheet after OnSheetAnswer.
    answered = true;
    if (auto* group = canvasGroup.Get()) group->SetInteractable(false);
    store->OnSheetAnswer(confirmed);
}

} // namespace services
